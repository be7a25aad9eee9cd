import QtQuick
import Zorvik

// A capsule filled with the accent gradient, top-leading to bottom-trailing.
// Painted rather than drawn by a shader effect, which the software renderer
// leaves out: there the main button would show its dark title on nothing.
GradientBox {
    // Clamped to half the shorter side: a capsule.
    radius: height / 2
    firstColor: AlertViewRules.accentFirst
    lastColor: AlertViewRules.accentLast
}
