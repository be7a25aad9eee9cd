import QtQuick
import QtQuick.Templates as T
import Zorvik

// A question on a card over the dimmed window: a title, an optional line of
// detail and two answers, the one that keeps things as they are first and
// the one that acts (destructive by default) last, at the trailing edge.
// Every question of the application has this one order. `visible` is the
// owner's; Escape and a click outside count as the first answer.
T.Popup {
    id: root

    property string title
    property string message
    property string keepText: qsTr("Cancel")
    property string actText
    property bool actIsDestructive: true
    property ThemePalette colors: Theme.colors
    readonly property alias keepButton: keepButton
    readonly property alias actButton: actButton

    signal kept
    signal acted

    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 24
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    implicitWidth: Math.min(420, Math.max(320, buttons.implicitWidth + leftPadding + rightPadding))
    implicitHeight: column.implicitHeight + topPadding + bottomPadding
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, root.colors.isDark ? 0.4 : 0.2) }

    background: Item {
        // Painted, so that OpenGL draws the same soft edge as the software
        // renderer; only its ring, as the card in front is opaque.
        CardShadow {
            anchors.fill: parent
            hollow: true
            cornerRadius: 14
            verticalOffset: 4
            blur: 12
            color: Qt.rgba(0, 0, 0, root.colors.isDark ? 0.5 : 0.2)
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: root.colors.card
            border.width: 0.5
            border.color: root.colors.isDark ? Qt.rgba(1, 1, 1, 0.14) : root.colors.cardEdge
        }
    }

    contentItem: Column {
        id: column
        spacing: 8
        Accessible.role: Accessible.Dialog
        Accessible.name: root.title

        Text {
            objectName: "questionTitle"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: root.colors.textPrimary
        }
        Text {
            objectName: "questionMessage"
            visible: root.message !== ""
            width: parent.width
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: root.colors.textSecondary
        }
        Item { width: 1; height: 12 }
        Row {
            id: buttons
            anchors.right: parent.right
            spacing: 10

            CapsuleButton {
                id: keepButton
                objectName: "keepButton"
                text: root.keepText
                colors: root.colors
                focus: true
                onClicked: root.kept()
            }
            CapsuleButton {
                id: actButton
                objectName: "actButton"
                text: root.actText
                kind: root.actIsDestructive ? CapsuleButton.Destructive : CapsuleButton.Prominent
                colors: root.colors
                onClicked: root.acted()
            }
        }
    }
}
