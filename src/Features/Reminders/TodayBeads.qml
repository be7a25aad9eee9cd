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

    readonly property real spacing: 3
    readonly property int perRowFull: Math.max(1, Math.floor((width + spacing) / (7 + spacing)))
    readonly property real diameter: beads.length <= 2 * perRowFull ? 7
        : Math.max(2, Math.floor((width + spacing) / Math.ceil(beads.length / 2)) - spacing)
    readonly property int perRow: Math.max(1, Math.floor((width + spacing) / (diameter + spacing)))

    implicitHeight: 17
    height: 17
    Accessible.ignored: true

    Flow {
        anchors.fill: parent
        spacing: root.spacing
        Repeater {
            model: root.beads
            Rectangle {
                required property string modelData
                width: root.diameter
                height: root.diameter
                radius: root.diameter / 2
                color: modelData === "done" ? root.colors.accent
                     : modelData === "coming" ? root.colors.track : "transparent"
                border.width: modelData === "missed" ? 1.5 : 0
                border.color: root.colors.textTertiary
            }
        }
    }
}
