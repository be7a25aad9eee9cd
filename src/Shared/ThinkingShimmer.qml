import QtQuick
import Zorvik

// Sweeps a highlight band across the opaque pixels of `target` (the glyphs of
// a text, the shape of a bar) while active. Lies over the target and never
// takes clicks. With reduced motion, or inactive, it draws and runs nothing.
Item {
    id: root

    property Item target: null
    property bool active: true
    property bool reducesMotion: Appearance.reducesMotion
    property ThemePalette colors: Theme.colors
    readonly property bool running: active && !reducesMotion && target !== null && target.visible
    // The sweep's phase: the seconds it has run on the animation timer.
    readonly property real seconds: sweep.seconds

    x: target ? target.x : 0
    y: target ? target.y : 0
    width: target ? target.width : 0
    height: target ? target.height : 0
    visible: running
    enabled: false

    ThinkingTime {
        id: sweep
        running: root.running
    }

    // The software scene graph (offscreen renders, machines without OpenGL)
    // draws no shader effects, so not the masked gradient below: there the band
    // is a row of narrow strips, each showing an accent copy of the target (its
    // text, or its rounded box) at the strength of the gradient at that strip,
    // through the target's own opacity as the gradient's mask takes it.
    Item {
        id: strips
        readonly property int count: 16
        readonly property real band: ThinkingGeometry.shimmerBand(root.width)
        readonly property real offset: ThinkingGeometry.shimmerOffset(root.seconds, root.width)
        anchors.fill: parent
        clip: true
        visible: root.running && root.GraphicsInfo.api === GraphicsInfo.Software

        Repeater {
            model: strips.visible ? strips.count : 0
            Item {
                id: strip
                required property int index
                // On whole pixels, each strip ending where the next begins:
                // fractional edges left seams that the gradient does not have.
                x: Math.round(strips.offset + index * strips.band / strips.count)
                width: Math.round(strips.offset + (index + 1) * strips.band / strips.count) - x
                height: strips.height
                clip: true
                // The gradient's stops: clear, 0.9 in the middle, clear.
                opacity: 0.9 * (1 - Math.abs(2 * (index + 0.5) / strips.count - 1))

                Loader {
                    x: -strip.x
                    width: strips.width
                    height: strips.height
                    sourceComponent: root.target && root.target.text !== undefined ? textCopy : boxCopy
                }
            }
        }

        Component {
            id: textCopy
            Text {
                text: root.target.text
                font: root.target.font
                horizontalAlignment: root.target.horizontalAlignment
                verticalAlignment: root.target.verticalAlignment
                wrapMode: root.target.wrapMode
                elide: root.target.elide
                maximumLineCount: root.target.maximumLineCount
                color: Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, root.target.color.a)
            }
        }

        Component {
            id: boxCopy
            Rectangle {
                radius: root.target.radius !== undefined ? root.target.radius : 0
                color: Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, root.target.color.a)
            }
        }
    }

    Loader {
        id: highlight
        anchors.fill: parent
        active: root.running
        source: "ThinkingShimmerBand.qml"
    }
    Binding { target: highlight.item; property: "source"; value: root.target }
    Binding { target: highlight.item; property: "band"; value: ThinkingGeometry.shimmerBand(root.width) }
    Binding { target: highlight.item; property: "offset"; value: ThinkingGeometry.shimmerOffset(root.seconds, root.width) }
    Binding { target: highlight.item; property: "accent"; value: root.colors.accent }
}
