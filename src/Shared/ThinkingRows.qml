import QtQuick
import Zorvik

// A skeleton list standing in for a checklist of planned reminders: `count`
// rows that fade out downwards, each with a box, a dot and two bars whose
// lengths take `widths` in turn. Reads as "Planning" to assistive technology.
Column {
    id: root

    property int count: 3
    property real cornerRadius: 9
    property var widths: [0.55, 0.42, 0.62, 0.48]
    property bool reducesMotion: Appearance.reducesMotion
    property ThemePalette colors: Theme.colors

    spacing: 6
    width: parent ? parent.width : 320
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Planning")

    Repeater {
        model: ThinkingGeometry.rowCount(root.count)

        Rectangle {
            id: row
            required property int index
            readonly property real innerWidth: Math.max(0, width - 24)
            readonly property real fraction: ThinkingGeometry.rowFraction(index, root.widths)

            width: root.width
            height: 40
            radius: root.cornerRadius
            color: root.colors.placeholder
            opacity: ThinkingGeometry.rowOpacity(index)
            visible: opacity > 0
            clip: true

            Row {
                x: 12
                y: 5
                height: 30
                spacing: 10

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 13
                    height: 13
                    radius: 3
                    color: Qt.rgba(root.colors.textSecondary.r, root.colors.textSecondary.g,
                                   root.colors.textSecondary.b, 0.18)
                }

                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 16
                    Rectangle {
                        x: 3
                        width: 16
                        height: 16
                        radius: 8
                        color: Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, 0.25)
                    }
                }

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    ThinkingBar {
                        barWidth: row.innerWidth * row.fraction
                        barHeight: 9
                        reducesMotion: root.reducesMotion
                        colors: root.colors
                    }
                    ThinkingBar {
                        barWidth: row.innerWidth * row.fraction * 0.7
                        barHeight: 7
                        reducesMotion: root.reducesMotion
                        colors: root.colors
                    }
                }
            }
        }
    }
}
