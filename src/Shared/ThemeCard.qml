import QtQuick
import Qt5Compat.GraphicalEffects
import Zorvik

// The card look around any content: the card fill with a soft shadow behind,
// a hairline edge in front that turns into an accent edge while hovered. The
// content keeps its own size; the card adds no padding.
Item {
    id: root

    property real cornerRadius: 10
    property bool isHovered: false
    property ThemePalette colors: Theme.colors
    default property alias content: holder.data

    // The first content item sets the card's size.
    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: contentItem ? (contentItem.implicitWidth > 0 ? contentItem.implicitWidth : contentItem.width) : 0
    implicitHeight: contentItem ? (contentItem.implicitHeight > 0 ? contentItem.implicitHeight : contentItem.height) : 0

    Rectangle {
        id: fill
        anchors.fill: parent
        radius: root.cornerRadius
        color: root.colors.card
        visible: false
    }

    DropShadow {
        anchors.fill: fill
        source: fill
        transparentBorder: true
        horizontalOffset: 0
        verticalOffset: root.isHovered ? 6 : 3
        radius: root.isHovered ? 10 : 6
        samples: 2 * radius + 1
        color: Qt.rgba(root.colors.textPrimary.r, root.colors.textPrimary.g, root.colors.textPrimary.b,
                       root.isHovered ? 0.16 : 0.08)
    }

    // The software scene graph (offscreen renders, machines without OpenGL)
    // draws no shader effects, so neither the shadow above nor the fill it
    // carries: plain stand-ins draw them there.
    SoftwareShadow {
        anchors.fill: parent
        cornerRadius: root.cornerRadius
        verticalOffset: root.isHovered ? 6 : 3
        blur: root.isHovered ? 10 : 6
        color: Qt.rgba(root.colors.textPrimary.r, root.colors.textPrimary.g, root.colors.textPrimary.b,
                       root.isHovered ? 0.16 : 0.08)
    }

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: fill.color
        visible: root.GraphicsInfo.api === GraphicsInfo.Software
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: "transparent"
        border.width: root.isHovered ? 1 : 0.5
        border.color: root.isHovered ? root.colors.accent : root.colors.cardEdge
    }
}
