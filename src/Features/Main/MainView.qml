import QtQuick
import QtQuick.Templates as T
import Zorvik

// The main window's content: the sidebar beside the chosen screen, and the
// question before unsaved reminder edits are discarded.
Item {
    id: root

    required property MainWindowModel model
    property bool appearsActive: true
    // The screens' presentations; a placeholder stands in without one.
    property RemindersScreenPresentation workReminders
    property RemindersScreenPresentation privateReminders
    property FocusScreenPresentation focusScreen
    property StatsPresentation stats
    property UpdatePresentation updates
    property LibraryScreenPresentation libraryScreen
    property ThemePalette colors: Theme.colors

    implicitWidth: 200 + 967
    implicitHeight: 751

    ThemeBackground {
        anchors.fill: parent
        colors: root.colors
    }

    ThemeSplitView {
        anchors.fill: parent

        SidebarView {
            T.SplitView.minimumWidth: 200
            T.SplitView.preferredWidth: 200
            T.SplitView.maximumWidth: 300
            model: root.model
            appearsActive: root.appearsActive
            updates: root.updates
            colors: root.colors
        }

        Item {
            id: detail
            T.SplitView.fillWidth: true
            T.SplitView.minimumWidth: 400

            // Each screen joins here by replacing its placeholder.
            Component { id: placeholder; ScreenPlaceholder { colors: root.colors } }
            Component { id: workReminders; RemindersScreen { presentation: root.workReminders; colors: root.colors } }
            Component { id: privateReminders; RemindersScreen { presentation: root.privateReminders; colors: root.colors } }
            Component { id: focus; FocusScreen { presentation: root.focusScreen } }
            Component { id: stats; StatisticsScreen { presentation: root.stats } }
            Component { id: library; LibraryScreen { presentation: root.libraryScreen; colors: root.colors } }
            Component { id: nothing; NothingSelected { colors: root.colors } }

            // Told while answers cannot be saved (a full disk).
            Rectangle {
                id: storeNotice
                objectName: "storeNotice"
                anchors { left: parent.left; right: parent.right; top: parent.top }
                visible: root.model.storeNotice !== ""
                height: visible ? noticeRow.implicitHeight + 16 : 0
                color: root.colors.card
                Accessible.role: Accessible.AlertMessage
                Accessible.name: root.model.storeNotice

                Row {
                    id: noticeRow
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32
                    spacing: 8
                    SymbolIcon { name: "exclamationmark.triangle.fill"; color: root.colors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        width: parent.width - 28
                        text: root.model.storeNotice
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: root.colors.textPrimary
                    }
                }
            }

            Loader {
                objectName: "screenLoader"
                anchors { left: parent.left; right: parent.right; top: storeNotice.bottom; bottom: parent.bottom }
                onLoaded: if (item.title !== undefined && item.title === "") item.title = root.model.selection
                sourceComponent: {
                    switch (root.model.selection) {
                    case "Work Reminders": return root.workReminders ? workReminders : placeholder
                    case "Private Reminders": return root.privateReminders ? privateReminders : placeholder
                    case "Focus": return root.focusScreen ? focus : placeholder
                    case "Stats": return root.stats ? stats : placeholder
                    case "Library": return root.libraryScreen ? library : placeholder
                    }
                    return nothing
                }
            }
        }
    }

    // Asked before a choice, a request from elsewhere or closing the window
    // would drop the editor's unsaved changes. Made when first asked, then
    // kept for its closing.
    Loader {
        anchors.fill: parent
        readonly property bool wanted: root.model.isConfirmingDiscard
        active: false
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        sourceComponent: Item {
            QuestionDialog {
                id: discard
                objectName: "discardDialog"
                colors: root.colors
                title: qsTr("Discard changes?")
                keepText: qsTr("Keep Editing")
                actText: qsTr("Discard Changes")
                visible: root.model.isConfirmingDiscard
                onKept: root.model.keepEditing()
                onActed: root.model.discardChanges()
                onClosed: root.model.keepEditing()
            }
        }
    }
}
