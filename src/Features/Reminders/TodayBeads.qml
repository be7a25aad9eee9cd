import QtQuick
import Zorvik

// One small bead per alert of today, in time order, in rows inside a strip
// 17 high: done filled in the accent, missed a thin ring, coming a faint
// fill. Beads shrink when two rows of full-size beads would not hold them.
// Purely decorative: hidden from accessibility.
Item {
    id: root

    // "done", "missed" or "coming" per alert. A list of strings all the way
    // to the canvas: a grid that reuses a card for another reminder sets it
    // without making a script array each time.
    property alias beads: canvas.beads
    property ThemePalette colors: Theme.colors

    implicitHeight: 17
    height: 17
    Accessible.ignored: true

    // Rows run from the top and may extend below the strip when very many
    // beads meet a narrow strip; the strip does not clip them.
    TodayBeadsCanvas {
        id: canvas
        width: root.width
        height: Math.max(root.height, rowsHeight)
        doneColor: root.colors.accent
        comingColor: root.colors.track
        missedColor: root.colors.textTertiary
    }
}
