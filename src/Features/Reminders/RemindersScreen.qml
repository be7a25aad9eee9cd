import QtQuick
import QtQuick.Templates as T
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
        // with the editor. The software scene graph draws no shader effects
        // (a layer with one would come out blank): there the screen stays
        // sharp under a frosted veil instead.
        layer.enabled: overlay.visible && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: layer.enabled ? Qt.createComponent("EditorBackdropBlur.qml") : null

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

    // The blur's stand-in under the software scene graph.
    Rectangle {
        objectName: "frostStandIn"
        anchors.fill: parent
        visible: overlay.visible && GraphicsInfo.api === GraphicsInfo.Software
        color: root.colors.windowBackground
        opacity: 0.35 * overlay.shownFraction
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
        anchors.fill: parent
        readonly property bool wanted: root.presentation.isConfirmingDiscard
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
                visible: root.presentation.isConfirmingDiscard
                onKept: root.presentation.keepEditing()
                onActed: root.presentation.discardChanges()
                onClosed: root.presentation.keepEditing()
            }
        }
    }

    // Made when first asked for, then kept for its closing.
    Loader {
        anchors.fill: parent
        readonly property bool wanted: root.presentation.isConfirmingDelete
        active: false
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        sourceComponent: Item {
            QuestionDialog {
                id: deletion
                objectName: "deleteDialog"
                colors: root.colors
                title: qsTr("Delete “%1”?").arg(root.presentation.pendingDeletionTitle)
                message: qsTr("Its history stays in Stats.")
                keepText: qsTr("Cancel")
                actText: qsTr("Delete")
                visible: root.presentation.isConfirmingDelete
                onKept: root.presentation.cancelDelete()
                onActed: root.presentation.confirmDelete()
                onClosed: root.presentation.cancelDelete()
            }
        }
    }
}
