import QtQuick
import Zorvik

// A soft shadow behind a rounded box of this item's size for the software
// scene graph, which draws no shader effects (no blur): a few translucent
// rounded layers, each a little wider than the last, fade out over `blur`
// pixels the way a blurred shadow does. Visible only under that renderer,
// so it can sit beside the shader-drawn shadow it stands in for.
Item {
    id: root

    property real cornerRadius: 0
    property real verticalOffset: 0
    // The blurred shadow's radius: how far beyond the box it fades out.
    property real blur: 6
    property color color: Qt.rgba(0, 0, 0, 0.1)
    readonly property int layers: 4
    readonly property bool drawn: root.GraphicsInfo.api === GraphicsInfo.Software

    visible: drawn
    enabled: false
    Accessible.ignored: true

    // The layers are made only where they are drawn: a window of cards on
    // OpenGL would make four hidden rectangles per card.
    Repeater {
        model: root.drawn ? root.layers : 0
        Rectangle {
            required property int index
            // From the box's own edge out to three quarters of the blur: the
            // shadow is darkest at the edge, where every layer overlaps.
            readonly property real spread: root.blur * index / root.layers
            x: -spread
            y: -spread + root.verticalOffset
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: Math.max(0, root.cornerRadius + spread)
            // Overlapping layers add up to more than a blur puts at the edge.
            color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.6 * root.color.a / root.layers)
        }
    }
}
