import QtQuick
import QtQuick.Shapes

// A rounded rectangle outline drawn with a dashed line inside its bounds.
Shape {
    id: root

    property real radius: 14
    property real lineWidth: 1.5
    property real dash: 5
    property real gap: 4
    property color color: "gray"

    readonly property real inset: lineWidth / 2
    readonly property real r: Math.max(0, Math.min(radius - inset, (width - lineWidth) / 2, (height - lineWidth) / 2))

    layer.enabled: true
    layer.samples: 4

    ShapePath {
        strokeWidth: root.lineWidth
        strokeColor: root.color
        fillColor: "transparent"
        strokeStyle: ShapePath.DashLine
        // Dash lengths are in units of the line width.
        dashPattern: [root.dash / root.lineWidth, root.gap / root.lineWidth]
        startX: root.inset + root.r
        startY: root.inset
        PathLine { x: root.width - root.inset - root.r; y: root.inset }
        PathArc { x: root.width - root.inset; y: root.inset + root.r; radiusX: root.r; radiusY: root.r }
        PathLine { x: root.width - root.inset; y: root.height - root.inset - root.r }
        PathArc { x: root.width - root.inset - root.r; y: root.height - root.inset; radiusX: root.r; radiusY: root.r }
        PathLine { x: root.inset + root.r; y: root.height - root.inset }
        PathArc { x: root.inset; y: root.height - root.inset - root.r; radiusX: root.r; radiusY: root.r }
        PathLine { x: root.inset; y: root.inset + root.r }
        PathArc { x: root.inset + root.r; y: root.inset; radiusX: root.r; radiusY: root.r }
    }
}
