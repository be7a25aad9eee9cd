import QtQuick
import Zorvik

// The card look around any content: the card fill with a soft shadow behind,
// a hairline edge in front that turns into an accent edge while hovered. The
// content keeps its own size; the card adds no padding.
Item {
    id: root

    property real cornerRadius: 10
    property bool isHovered: false
    // How far the hover look has come, 0 to 1. The card does not animate it
    // itself: a caller that wants a transition puts a Behavior on it.
    property real hoverAmount: isHovered ? 1 : 0
    property ThemePalette colors: Theme.colors
    default property alias content: holder.data

    // The first content item sets the card's size.
    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    readonly property real shadowOffset: 3 + 3 * hoverAmount
    readonly property real shadowBlur: 6 + 4 * hoverAmount
    readonly property color shadowColor: Qt.rgba(colors.textPrimary.r, colors.textPrimary.g, colors.textPrimary.b,
                                                 0.08 + 0.08 * hoverAmount)

    implicitWidth: contentItem ? (contentItem.implicitWidth > 0 ? contentItem.implicitWidth : contentItem.width) : 0
    implicitHeight: contentItem ? (contentItem.implicitHeight > 0 ? contentItem.implicitHeight : contentItem.height) : 0

    CardShadow {
        anchors.fill: parent
        hollow: true
        cornerRadius: root.cornerRadius
        verticalOffset: root.shadowOffset
        blur: root.shadowBlur
        color: root.shadowColor
    }

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: root.colors.card
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: "transparent"
        border.width: 0.5 + 0.5 * root.hoverAmount
        // Laid over the opaque card fill beforehand: the edge lies on it, and
        // Qt's software renderer fills a translucent strip as tall as a card
        // through its thread pool, at every frame that repaints the card.
        border.color: Qt.tint(root.colors.card,
                              Qt.tint(root.colors.cardEdge,
                                      Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b,
                                              root.hoverAmount)))
    }
}
