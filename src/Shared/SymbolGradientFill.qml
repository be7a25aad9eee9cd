import QtQuick
import Qt5Compat.GraphicalEffects

// A symbol's glyph (`source`) filled with `gradient` from its top-leading to
// its bottom-trailing corner. A file of its own, so that the effects module is
// loaded only when a symbol with a gradient is shown.
LinearGradient {
    start: Qt.point(0, 0)
    end: Qt.point(width, height)
}
