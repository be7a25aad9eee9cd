import QtQuick
import QtQuick.Controls
import Zorvik

// The reminder editor over the dimmed screen. It grows out of the card or
// tile it was opened from (`presentation.source`) and holds the editor given
// as `editor` in its slot. The editor component receives `reminderId` (0 for
// a new reminder) and `kindRaw`, and reports through `dirty`, `saved()`,
// `saveFailed(reason)`, `cancelled()` and `deleteRequested()`.
Item {
    id: root

    required property RemindersScreenPresentation presentation
    property Component editor
    property ThemePalette colors: Theme.colors
    property bool reducesMotion: Appearance.reducesMotion
    readonly property Item editorItem: slot.item

    visible: presentation.editorOpen

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.28)
        TapHandler { onTapped: root.presentation.cancelEditing() }
    }

    Item {
        id: card
        readonly property real finalWidth: Math.min(520, root.width - 40)
        readonly property real finalHeight: Math.min(Math.max(slot.item ? slot.item.implicitHeight : 520, 200), root.height - 40)
        readonly property bool hasSource: root.presentation.source.width > 0
        property bool grown: false
        width: grown || !hasSource || root.reducesMotion ? finalWidth : root.presentation.source.width
        height: grown || !hasSource || root.reducesMotion ? finalHeight : root.presentation.source.height
        x: grown || !hasSource || root.reducesMotion ? (root.width - width) / 2 : root.presentation.source.x
        y: grown || !hasSource || root.reducesMotion ? (root.height - height) / 2 : root.presentation.source.y
        opacity: grown || root.reducesMotion ? 1 : 0
        Behavior on x { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Behavior on y { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Behavior on width { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Behavior on height { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 160 } }

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: root.colors.card
            border.color: root.colors.cardEdge
        }
        Loader {
            id: slot
            anchors.fill: parent
            active: root.presentation.editorOpen
            sourceComponent: root.editor
            onLoaded: {
                item.reminderId = root.presentation.editingId
                item.kindRaw = root.presentation.kindRaw
            }
        }
        Connections {
            target: slot.item
            ignoreUnknownSignals: true
            function onDirtyChanged() { root.presentation.editorDirty = slot.item.dirty }
            function onSaved() { root.presentation.editorSaved() }
            function onSaveFailed(reason) { root.presentation.editorSaveFailed(reason) }
            function onCancelled() { root.presentation.cancelEditing() }
            function onDeleteRequested() { root.presentation.requestDelete(root.presentation.editingId) }
        }
        Text {
            visible: root.presentation.errorText.length > 0
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottomMargin: 8
            width: parent.width - 32
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: root.presentation.errorText
            textFormat: Text.PlainText
            color: "#d33"
        }
    }

    Connections {
        target: root.presentation
        function onEditorChanged() { card.grown = root.presentation.editorOpen }
    }
    Component.onCompleted: card.grown = root.presentation.editorOpen

    Shortcut {
        enabled: root.presentation.editorOpen && !root.presentation.isConfirmingDiscard
        sequence: "Escape"
        onActivated: root.presentation.cancelEditing()
    }
    Shortcut {
        enabled: root.presentation.editorOpen && !root.presentation.isConfirmingDiscard
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        onActivated: if (slot.item && typeof slot.item.save === "function") slot.item.save()
    }
}
