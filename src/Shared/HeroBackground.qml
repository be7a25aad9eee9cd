import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects as GE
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

    GE.LinearGradient {
        anchors.fill: parent
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        gradient: Gradient {
            GradientStop { position: 0; color: root.topColor }
            GradientStop { position: 1; color: root.bottomColor }
        }
    }

    // The software scene graph (offscreen renders, machines without OpenGL)
    // draws no shader effects. The panel's texts are light on dark in either
    // appearance, so the band must stay dark there too: a plain top-to-bottom
    // gradient stands in for the diagonal one.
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
