import QtQuick
import Zorvik

// A border that turns around a box in the accent and sky colours while the
// language model works on the box's content; it fades in and out over 0.3 s.
// With reduced motion it is a still accent border. Place it over the box with
// the box's corner radius; it never takes clicks.
Item {
    id: root

    property bool active: false
    property real cornerRadius: 8
    property bool reducesMotion: Appearance.reducesMotion
    property ThemePalette colors: Theme.colors
    // The sweep's phase: seconds the render loop has animated it, no wall clock.
    readonly property real seconds: frames.elapsedTime
    readonly property bool turning: active && !reducesMotion

    enabled: false
    opacity: active ? 1 : 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
    }

    FrameAnimation {
        id: frames
        running: root.turning && root.visible
    }

    Rectangle {
        id: outline
        anchors.fill: parent
        radius: root.cornerRadius
        color: "transparent"
        border.width: 1.5
        // While turning, the outline is only the gradient's mask: opaque, so that
        // the gradient keeps its own opacities.
        border.color: root.turning ? "white"
                                   : Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, 0.8)
        visible: !root.turning
    }

    // The software scene graph (offscreen renders, machines without OpenGL)
    // draws no shader effects: there the turning border is painted instead,
    // once a frame while it turns and only under that renderer.
    Canvas {
        id: painted
        anchors.fill: parent
        visible: root.turning && root.GraphicsInfo.api === GraphicsInfo.Software
        readonly property real angle: ThinkingGeometry.glowAngle(root.seconds)
        onAngleChanged: if (visible) requestPaint()
        onVisibleChanged: if (visible) requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        function css(c, alpha) {
            return "rgba(" + Math.round(c.r * 255) + "," + Math.round(c.g * 255) + "," + Math.round(c.b * 255)
                    + "," + alpha + ")"
        }

        onPaint: {
            const context = getContext("2d")
            context.reset()
            if (!visible || width <= 0 || height <= 0)
                return
            const accent = root.colors.accent
            // The painter's conical gradient runs counter-clockwise, the
            // effect's clockwise: its stops go in reverse from the mirrored angle.
            const gradient = context.createConicalGradient(width / 2, height / 2, -angle * Math.PI / 180)
            gradient.addColorStop(0.0, css(accent, 0.15))
            gradient.addColorStop(0.25, css(accent, 0.15))
            gradient.addColorStop(0.5, css(Theme.sky, 0.8))
            gradient.addColorStop(0.75, css(accent, 1))
            gradient.addColorStop(1.0, css(accent, 0.15))
            context.strokeStyle = gradient
            context.lineWidth = outline.border.width
            const inset = outline.border.width / 2
            context.beginPath()
            context.roundedRect(inset, inset, width - 2 * inset, height - 2 * inset,
                                Math.max(0, root.cornerRadius - inset), Math.max(0, root.cornerRadius - inset))
            context.stroke()
        }
    }

    Loader {
        id: sweep
        anchors.fill: parent
        active: root.turning
        source: "ThinkingGlowSweep.qml"
    }
    Binding { target: sweep.item; property: "source"; value: outline }
    Binding { target: sweep.item; property: "angle"; value: ThinkingGeometry.glowAngle(root.seconds) }
    Binding { target: sweep.item; property: "accent"; value: root.colors.accent }
}
