import QtQuick
import QtQuick.Controls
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

    SplitView {
        anchors.fill: parent

        SidebarView {
            SplitView.minimumWidth: 200
            SplitView.preferredWidth: 200
            SplitView.maximumWidth: 300
            model: root.model
            appearsActive: root.appearsActive
            updates: root.updates
            colors: root.colors
        }

        Item {
            id: detail
            SplitView.fillWidth: true
            SplitView.minimumWidth: 400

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
    // would drop the editor's unsaved changes.
    Popup {
        id: discard
        objectName: "discardDialog"
        anchors.centerIn: parent
        modal: true
        padding: 0
        visible: root.model.isConfirmingDiscard
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: root.model.keepEditing()

        Overlay.modal: Rectangle {
            color: Qt.rgba(0, 0, 0, Appearance.isDark ? 0.4 : 0.2)
        }
        background: Item {}

        contentItem: ThemeCard {
            cornerRadius: 14
            colors: root.colors
            Accessible.role: Accessible.Dialog
            Accessible.name: qsTr("Discard changes?")

            Rectangle {
                implicitWidth: Math.max(300, buttons.implicitWidth + 48)
                implicitHeight: column.implicitHeight + 48
                radius: 14
                // Drawn here as well: the card's own fill is an effect that the
                // software renderer leaves out.
                color: root.colors.card

                Column {
                    id: column
                    anchors.fill: parent
                    anchors.margins: 24
                    spacing: 20

                    Text {
                        width: parent.width
                        text: qsTr("Discard changes?")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: root.colors.textPrimary
                    }

                    Row {
                        id: buttons
                        anchors.right: parent.right
                        spacing: 10

                        CapsuleButton {
                            objectName: "keepEditing"
                            text: qsTr("Keep Editing")
                            colors: root.colors
                            onClicked: root.model.keepEditing()
                        }
                        CapsuleButton {
                            objectName: "discardChanges"
                            text: qsTr("Discard Changes")
                            kind: CapsuleButton.Destructive
                            colors: root.colors
                            onClicked: root.model.discardChanges()
                        }
                    }
                }
            }
        }
    }
}
