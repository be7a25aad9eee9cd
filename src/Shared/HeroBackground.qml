import QtQuick
import QtQuick.Shapes
import Zorvik

// The hero panel's backdrop: a dark diagonal gradient with three soft glows
// whose radii follow the width.
Item {
    id: root

    component Glow: Shape {
        id: glow
        property color tint
        property real unitX
        property real unitY
        property real radius
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: glow.width * glow.unitX
                centerY: glow.height * glow.unitY
                centerRadius: glow.radius
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: glow.tint }
                GradientStop { position: 1; color: Qt.rgba(glow.tint.r, glow.tint.g, glow.tint.b, 0) }
            }
            PathLine { x: glow.width; y: 0 }
            PathLine { x: glow.width; y: glow.height }
            PathLine { x: 0; y: glow.height }
            PathLine { x: 0; y: 0 }
        }
    }

    Accessible.ignored: true
    clip: true

    readonly property color topColor: Qt.rgba(0.05, 0.07, 0.13, 1)
    readonly property color bottomColor: Qt.rgba(0.09, 0.13, 0.23, 1)

    // The diagonal gradient: its colours change along a 45 degree line from
    // the top-leading corner and take the length of the panel's diagonal to
    // go from the top colour to the bottom one, whatever the panel's shape.
    // A shape rather than a shader effect: the panel is on the main window's
    // first frame, and shapes need no shaders compiled at run time.
    Shape {
        anchors.fill: parent
        visible: root.GraphicsInfo.api !== GraphicsInfo.Software
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                readonly property real reach: Math.sqrt((root.width * root.width + root.height * root.height) / 2)
                x1: 0
                y1: 0
                x2: reach
                y2: reach
                GradientStop { position: 0; color: root.topColor }
                GradientStop { position: 1; color: root.bottomColor }
            }
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }

    // The software scene graph (offscreen renders, machines without OpenGL)
    // keeps the stand-in it has always drawn: a plain top-to-bottom gradient
    // instead of the diagonal one. The panel's texts are light on dark in
    // either appearance, so the band stays dark there too.
    Rectangle {
        anchors.fill: parent
        visible: root.GraphicsInfo.api === GraphicsInfo.Software
        gradient: Gradient {
            GradientStop { position: 0; color: root.topColor }
            GradientStop { position: 1; color: root.bottomColor }
        }
    }

    Glow { tint: Qt.rgba(Theme.mint.r, Theme.mint.g, Theme.mint.b, 0.3); unitX: 0.82; unitY: -0.02; radius: 0.42 * root.width }
    Glow { tint: Qt.rgba(Theme.sky.r, Theme.sky.g, Theme.sky.b, 0.2); unitX: 0.07; unitY: 0.92; radius: 0.38 * root.width }
    Glow { tint: Qt.rgba(Theme.mint.r, Theme.mint.g, Theme.mint.b, 0.1); unitX: 0.5; unitY: 0.82; radius: 0.3 * root.width }
}
