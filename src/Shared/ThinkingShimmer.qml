import QtQuick
import Qt5Compat.GraphicalEffects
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
    // The sweep's phase: seconds the render loop has animated it, no wall clock.
    readonly property real seconds: frames.elapsedTime

    x: target ? target.x : 0
    y: target ? target.y : 0
    width: target ? target.width : 0
    height: target ? target.height : 0
    visible: running
    enabled: false

    FrameAnimation {
        id: frames
        running: root.running
    }

    LinearGradient {
        anchors.fill: parent
        source: root.running ? root.target : null
        readonly property real band: ThinkingGeometry.shimmerBand(root.width)
        readonly property real offset: ThinkingGeometry.shimmerOffset(root.seconds, root.width)
        start: Qt.point(offset, 0)
        end: Qt.point(offset + band, 0)
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, 0) }
            GradientStop { position: 0.5; color: Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, 0.9) }
            GradientStop { position: 1; color: Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, 0) }
        }
    }
}
