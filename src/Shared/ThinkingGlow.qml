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
    // The sweep's phase: the seconds it has run on the animation timer.
    readonly property real seconds: sweep.seconds
    readonly property bool turning: active && !reducesMotion

    enabled: false
    opacity: active ? 1 : 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
    }

    ThinkingTime {
        id: sweep
        running: root.turning && root.visible
    }

    Rectangle {
        id: outline
        anchors.fill: parent
        radius: root.cornerRadius
        color: "transparent"
        border.width: 1.5
        border.color: Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, 0.8)
        visible: !root.turning
    }

    // The turning border is painted, once a frame while it turns: OpenGL and
    // the software renderer (which draws no shader effects) show the same
    // picture. Around the box from `angle`, clockwise: the accent faint, full
    // at a quarter turn, sky at half, faint again from three quarters. The
    // turn is measured as if the box were square, so that the bright part
    // reaches along the long sides as much as the short ones.
    Canvas {
        id: painted
        anchors.fill: parent
        visible: root.turning
        readonly property real angle: ThinkingGeometry.glowAngle(root.seconds)
        // Each stop: where, red, green, blue, alpha.
        readonly property var stops: {
            const accent = root.colors.accent
            const sky = Theme.sky
            return [[0, accent.r, accent.g, accent.b, 0.15], [0.25, accent.r, accent.g, accent.b, 1],
                    [0.5, sky.r, sky.g, sky.b, 0.8], [0.75, accent.r, accent.g, accent.b, 0.15],
                    [1, accent.r, accent.g, accent.b, 0.15]]
        }
        onAngleChanged: if (visible) requestPaint()
        onStopsChanged: requestPaint()
        onVisibleChanged: if (visible) requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        // The colour a share `t` of the way round.
        function colorAt(t) {
            let i = 1
            while (i < stops.length - 1 && stops[i][0] < t)
                ++i
            const from = stops[i - 1]
            const to = stops[i]
            const f = (t - from[0]) / (to[0] - from[0])
            const mix = c => from[c] + (to[c] - from[c]) * f
            return "rgba(" + Math.round(mix(1) * 255) + "," + Math.round(mix(2) * 255) + "," + Math.round(mix(3) * 255)
                    + "," + mix(4) + ")"
        }

        onPaint: {
            const context = getContext("2d")
            context.reset()
            if (!visible || width <= 0 || height <= 0)
                return
            // The painter's conical gradient turns evenly around the centre
            // in pixels, counter-clockwise from three o'clock: each step of
            // the square turn becomes a stop where its direction meets the
            // box, in reverse.
            const steps = 48
            const degrees = 180 / Math.PI
            let first = 0
            let previous = 0
            const placed = []
            for (let k = 0; k <= steps; ++k) {
                const square = (angle - 90 + 360 * k / steps) / degrees
                let turned = Math.atan2(height * Math.sin(square), width * Math.cos(square)) * degrees
                if (k === 0)
                    first = previous = turned
                while (turned < previous)
                    turned += 360
                previous = turned
                placed.push({ at: Math.max(0, Math.min(1, 1 - (turned - first) / 360)), color: colorAt(k / steps) })
            }
            const gradient = context.createConicalGradient(width / 2, height / 2, -first / degrees)
            for (const stop of placed)
                gradient.addColorStop(stop.at, stop.color)
            context.strokeStyle = gradient
            context.lineWidth = outline.border.width
            const inset = outline.border.width / 2
            context.beginPath()
            context.roundedRect(inset, inset, width - 2 * inset, height - 2 * inset,
                                Math.max(0, root.cornerRadius - inset), Math.max(0, root.cornerRadius - inset))
            context.stroke()
        }
    }
}
