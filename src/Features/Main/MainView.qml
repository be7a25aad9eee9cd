import QtQuick
import QtQuick.Controls
import Zorvik

// The main window's content: the sidebar beside the chosen screen, and the
// question before unsaved reminder edits are discarded.
Item {
    id: root

    required property MainWindowModel model
    property bool appearsActive: true
    // The two reminder screens' presentations; a placeholder stands in without one.
    property RemindersScreenPresentation workReminders
    property RemindersScreenPresentation privateReminders
    property LibraryScreenPresentation libraryScreen
    property Component reminderEditor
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
            Component { id: focus; ScreenPlaceholder { title: "Focus"; colors: root.colors } }
            Component { id: stats; ScreenPlaceholder { title: "Stats"; colors: root.colors } }
            Component { id: library; LibraryScreen { presentation: root.libraryScreen; colors: root.colors } }
            Component { id: nothing; NothingSelected { colors: root.colors } }

            Loader {
                anchors.fill: parent
                onLoaded: if (item.title !== undefined && item.title === "") item.title = root.model.selection
                sourceComponent: {
                    switch (root.model.selection) {
                    case "Work Reminders": return root.workReminders ? workReminders : placeholder
                    case "Private Reminders": return root.privateReminders ? privateReminders : placeholder
                    case "Focus": return focus
                    case "Stats": return stats
                    case "Library": return root.libraryScreen ? library : placeholder
                    }
                    return nothing
                }
            }
        }
    }

    Dialog {
        id: discard
        anchors.centerIn: parent
        modal: true
        title: qsTr("Discard changes?")
        visible: root.model.isConfirmingDiscard
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: root.model.keepEditing()

        footer: DialogButtonBox {
            Button {
                text: qsTr("Discard Changes")
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                onClicked: root.model.discardChanges()
            }
            Button {
                text: qsTr("Keep Editing")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: root.model.keepEditing()
            }
        }
    }
}
