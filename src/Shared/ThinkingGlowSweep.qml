import QtQuick
import Qt5Compat.GraphicalEffects
import Zorvik

// The turning part of a thinking glow: a conical gradient in the accent and
// sky colours through the opaque pixels of `source` (the border), its start
// at `angle`. A file of its own, so that the effects module is loaded only
// when a glow first turns.
ConicalGradient {
    id: root

    property color accent

    gradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.15) }
        GradientStop { position: 0.25; color: root.accent }
        GradientStop { position: 0.5; color: Qt.rgba(Theme.sky.r, Theme.sky.g, Theme.sky.b, 0.8) }
        GradientStop { position: 0.75; color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.15) }
        GradientStop { position: 1.0; color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.15) }
    }
}
