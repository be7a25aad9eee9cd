import QtQuick
import QtQuick.Templates as T
import Zorvik

// A popover on a card: the theme's card fill, hairline edge and a soft
// shadow, with room around its content. Escape or a click outside closes it.
T.Popup {
    id: root

    property ThemePalette colors: Theme.colors
    property real cornerRadius: 10
    // Items drawn on the card itself, outside the content's layout (a note
    // in the bottom padding, say).
    property alias decorations: card.data

    padding: 14
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding)
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    background: Item {
        // Painted, so that OpenGL draws the same soft edge as the software
        // renderer; only its ring, as the card in front is opaque.
        CardShadow {
            anchors.fill: parent
            hollow: true
            cornerRadius: root.cornerRadius
            verticalOffset: 3
            blur: 8
            color: Qt.rgba(0, 0, 0, root.colors.isDark ? 0.5 : 0.18)
        }
        Rectangle {
            id: card
            anchors.fill: parent
            radius: root.cornerRadius
            color: root.colors.card
            border.width: 0.5
            border.color: root.colors.isDark ? Qt.rgba(1, 1, 1, 0.14) : root.colors.cardEdge
        }
    }

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, root.colors.isDark ? 0.4 : 0.2) }
    T.Overlay.modeless: Item {}
}
