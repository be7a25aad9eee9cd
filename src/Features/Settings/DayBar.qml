import QtQuick
import Zorvik

// The 24-hour bar of the Working Hours pane: the hatched day, the working
// span, the now marker and the two handles, with hour labels below. Without
// valid hours it shows no span, and no handles unless `keepsHandles` asks for
// them where nothing else on screen could drag the hours right again.
Column {
    id: root

    required property WorkingHoursPresentation hours
    property ThemePalette colors: Theme.colors
    property bool keepsHandles: false
    readonly property bool showsHandles: hours.showsWork || keepsHandles

    spacing: 6

    Item {
        id: bar
        objectName: "bar"
        width: root.width
        height: 24

        function xOf(minutes) {
            return width * minutes / 1440
        }
        function fraction(barX) {
            return barX / Math.max(width, 1)
        }

        Rectangle {
            objectName: "track"
            anchors.fill: parent
            radius: 6
            color: Qt.rgba(root.colors.track.r, root.colors.track.g, root.colors.track.b, 0.35)
            Hatch {
                anchors.fill: parent
                cornerRadius: parent.radius
                colors: root.colors
            }
        }

        Rectangle {
            objectName: "span"
            visible: root.hours.showsWork
            x: bar.xOf(root.hours.startMinutes)
            width: Math.max(0, bar.xOf(root.hours.endMinutes) - bar.xOf(root.hours.startMinutes))
            height: parent.height
            color: Theme.mint
        }

        Rectangle {
            objectName: "nowMarker"
            x: bar.width * root.hours.nowFraction - 1
            y: -4
            width: 2
            height: 32
            radius: 1
            color: root.colors.now
        }

        // Handles closer than their times are wide keep both times readable.
        DayBarLabels {
            id: labels
            barWidth: bar.width
            startCentre: bar.xOf(root.hours.startMinutes)
            endCentre: bar.xOf(root.hours.endMinutes)
            startWidth: startHandle.labelWidth
            endWidth: endHandle.labelWidth
        }

        DayBarHandle {
            id: startHandle
            objectName: "startHandle"
            visible: root.showsHandles
            x: bar.xOf(root.hours.startMinutes) - 5
            y: -5
            label: qsTr("Work starts")
            timeText: root.hours.startText
            labelX: labels.startX
            colors: root.colors
            onDraggedTo: barX => root.hours.dragStart(bar.fraction(barX))
            onStepped: delta => root.hours.stepStart(delta)
        }

        DayBarHandle {
            id: endHandle
            objectName: "endHandle"
            visible: root.showsHandles
            x: bar.xOf(root.hours.endMinutes) - 5
            y: -5
            label: qsTr("Work ends")
            timeText: root.hours.endText
            labelX: labels.endX
            colors: root.colors
            onDraggedTo: barX => root.hours.dragEnd(bar.fraction(barX))
            onStepped: delta => root.hours.stepEnd(delta)
        }
    }

    Item {
        width: root.width
        height: 14

        Repeater {
            model: 9
            Text {
                required property int index
                readonly property string hourText: String(index * 3).padStart(2, "0")
                x: index === 0 ? 0 : (index === 8 ? parent.width - width : parent.width * index / 8 - width / 2)
                text: hourText
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: root.colors.textTertiary
            }
        }
    }
}
