import QtQuick
import QtQuick.Shapes
import Zorvik

// The main window's background: the window colour with a soft glow from above
// the top edge. Fills whatever it is given, title and tool bars included.
Rectangle {
    id: root

    property ThemePalette colors: Theme.colors

    color: colors.windowBackground

    // The glow fades out at its radius: the shape covers only the part of
    // the background within it, so the rest is not shaded for nothing.
    readonly property real glowX: width * 0.7
    readonly property real glowY: -height * 0.25
    readonly property real glowRadius: 620
    readonly property rect glowBounds: {
        const left = Math.max(0, glowX - glowRadius)
        const top = Math.max(0, glowY - glowRadius)
        const right = Math.min(width, glowX + glowRadius)
        const bottom = Math.min(height, glowY + glowRadius)
        return Qt.rect(left, top, Math.max(0, right - left), Math.max(0, bottom - top))
    }

    Shape {
        anchors.fill: parent
        visible: root.glowBounds.width > 0 && root.glowBounds.height > 0
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: root.glowX
                centerY: root.glowY
                centerRadius: root.glowRadius
                focalX: centerX
                focalY: centerY
                focalRadius: 0
                GradientStop { position: 0; color: root.colors.glow }
                GradientStop { position: 1; color: Qt.rgba(root.colors.glow.r, root.colors.glow.g, root.colors.glow.b, 0) }
            }
            startX: root.glowBounds.x
            startY: root.glowBounds.y
            PathLine { x: root.glowBounds.x + root.glowBounds.width; y: root.glowBounds.y }
            PathLine { x: root.glowBounds.x + root.glowBounds.width; y: root.glowBounds.y + root.glowBounds.height }
            PathLine { x: root.glowBounds.x; y: root.glowBounds.y + root.glowBounds.height }
            PathLine { x: root.glowBounds.x; y: root.glowBounds.y }
        }
    }
}
