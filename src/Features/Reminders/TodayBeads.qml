import QtQuick
import Zorvik

// One small bead per alert of today, in time order, in rows inside a strip
// 17 high: done filled in the accent, missed a thin ring, coming a faint
// fill. Beads shrink when two rows of full-size beads would not hold them.
// Purely decorative: hidden from accessibility.
Item {
    id: root

    // "done", "missed" or "coming" per alert.
    property var beads: []
    property ThemePalette colors: Theme.colors

    TodayBeadsLayout {
        id: layout
        width: root.width
        count: root.beads.length
    }

    implicitHeight: 17
    height: 17
    Accessible.ignored: true

    // Rows run from the top and may extend below the strip when very many
    // beads meet a narrow strip; the strip does not clip them.
    Repeater {
        model: root.beads
        Rectangle {
            required property string modelData
            required property int index
            x: (index % layout.perRow) * (layout.diameter + layout.spacing)
            y: Math.floor(index / layout.perRow) * (layout.diameter + layout.spacing)
            width: layout.diameter
            height: layout.diameter
            radius: layout.diameter / 2
            color: modelData === "done" ? root.colors.accent
                 : modelData === "coming" ? root.colors.track : "transparent"
            border.width: modelData === "missed" ? 1.5 : 0
            border.color: root.colors.textTertiary
        }
    }
}
