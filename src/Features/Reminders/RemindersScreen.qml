import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Zorvik

// The Work or Private reminders screen: the today header above the grid of
// cards, or above the empty state while the kind has none, and the editor
// overlay with its discard and delete questions.
Item {
    id: root

    required property RemindersScreenPresentation presentation
    property ThemePalette colors: Theme.colors
    property real topInset: 0

    implicitWidth: 967
    implicitHeight: 751

    Binding { target: root.presentation; property: "active"; value: root.visible }

    Item {
        id: content
        anchors.fill: parent
        enabled: !root.presentation.editorOpen
        // Blurred behind the editor, not hidden; the blur comes and goes
        // with the editor.
        layer.enabled: overlay.visible
        layer.effect: FastBlur { radius: 6 }

        // Made only while shown: its today header would be a second one.
        Loader {
            active: !root.presentation.hasReminders
            visible: active
            width: parent.width
            sourceComponent: Column {
                TodayHeader {
                    width: parent.width
                    presentation: root.presentation
                    topInset: root.topInset
                }
                RemindersEmptyView {
                    width: parent.width
                    presentation: root.presentation.empty
                    colors: root.colors
                }
            }
        }

        RemindersGrid {
            id: grid
            visible: root.presentation.hasReminders
            anchors.fill: parent
            scrolls: true
            presentation: root.presentation.grid
            coordinateSpace: root
            colors: root.colors
            sideMargin: 28
            topMargin: 22
            bottomMargin: 16
            header: TodayHeader {
                presentation: root.presentation
                topInset: root.topInset
            }
        }
    }

    // A delete the store refused while no editor was open: the card stays.
    Rectangle {
        objectName: "deleteError"
        visible: root.presentation.errorText !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 56, errorLabel.implicitWidth + 24)
        height: errorLabel.implicitHeight + 12
        radius: 8
        color: root.colors.card
        border.color: root.colors.now
        Text {
            id: errorLabel
            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.width - 80)
            wrapMode: Text.Wrap
            text: root.presentation.errorText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.colors.textPrimary
        }
        TapHandler { onTapped: root.presentation.clearError() }
    }

    ReminderEditorOverlay {
        id: overlay
        anchors.fill: parent
        presentation: root.presentation
        colors: root.colors
    }

    Shortcut {
        enabled: root.visible && !root.presentation.editorOpen
        sequence: "Ctrl+N"
        onActivated: root.presentation.openNew()
    }

    // Made when first asked for, then kept for its closing.
    Loader {
        id: discardHolder
        anchors.fill: parent
        readonly property bool wanted: root.presentation.isConfirmingDiscard
        active: false
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        sourceComponent: Item {
            Dialog {
                id: discard
                palette.window: root.colors.card
                palette.windowText: root.colors.textPrimary
                palette.text: root.colors.textPrimary
                padding: 16
                background: Rectangle {
                    radius: 12
                    color: root.colors.card
                    border.width: 0.5
                    border.color: root.colors.cardEdge
                }
                objectName: "discardDialog"
                anchors.centerIn: parent
                modal: true
                title: qsTr("Discard changes?")
                visible: root.presentation.isConfirmingDiscard
                closePolicy: Popup.CloseOnEscape
                onClosed: root.presentation.keepEditing()
                footer: DialogButtonBox {
                    Button {
                        text: qsTr("Discard Changes")
                        DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                        onClicked: root.presentation.discardChanges()
                    }
                    Button {
                        text: qsTr("Keep Editing")
                        DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                        onClicked: root.presentation.keepEditing()
                    }
                }
            }
        }
    }

    // Made when first asked for, then kept for its closing.
    Loader {
        id: deletionHolder
        anchors.fill: parent
        readonly property bool wanted: root.presentation.isConfirmingDelete
        active: false
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        sourceComponent: Item {
            Dialog {
                id: deletion
                palette.window: root.colors.card
                palette.windowText: root.colors.textPrimary
                palette.text: root.colors.textPrimary
                padding: 16
                background: Rectangle {
                    radius: 12
                    color: root.colors.card
                    border.width: 0.5
                    border.color: root.colors.cardEdge
                }
                objectName: "deleteDialog"
                anchors.centerIn: parent
                modal: true
                title: qsTr("Delete “%1”?").arg(root.presentation.pendingDeletionTitle)
                visible: root.presentation.isConfirmingDelete
                closePolicy: Popup.CloseOnEscape
                onClosed: root.presentation.cancelDelete()
                Label { text: qsTr("Its history stays in Stats."); color: root.colors.textSecondary }
                footer: DialogButtonBox {
                    Button {
                        text: qsTr("Delete")
                        DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                        onClicked: root.presentation.confirmDelete()
                    }
                    Button {
                        text: qsTr("Cancel")
                        DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                        onClicked: root.presentation.cancelDelete()
                    }
                }
            }
        }
    }
}
