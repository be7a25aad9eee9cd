import QtQuick
import Qt5Compat.GraphicalEffects

// The highlight band of a shimmer: a horizontal accent gradient, clear at
// both ends, `band` wide from `offset`, through the opaque pixels of
// `source`. A file of its own, so that the effects module is loaded only when
// a shimmer first runs.
LinearGradient {
    id: root

    property color accent
    property real band
    property real offset

    start: Qt.point(offset, 0)
    end: Qt.point(offset + band, 0)
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0) }
        GradientStop { position: 0.5; color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.9) }
        GradientStop { position: 1; color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0) }
    }
}
