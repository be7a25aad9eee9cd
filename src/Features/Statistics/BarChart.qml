import QtQuick
import QtQuick.Shapes
import Zorvik

// Bars side by side, one slot per bucket, with the axis labels below, the
// y values on the trailing side over dashed grid lines, and the hover tip.
// The chart model decides every value; this only lays them out.
Item {
    id: root

    required property StatsChartModel model
    // "alerts": done and missed stacked, with good-day dots; "focus": minutes.
    property string kind: "alerts"
    readonly property bool alerts: kind === "alerts"
    readonly property var ticks: alerts ? model.alertTicks : model.focusTicks
    readonly property int scale: alerts ? model.alertScale : model.focusScale
    readonly property int hovered: alerts ? model.hoveredAlerts : model.hoveredFocus
    readonly property real axisWidth: 28
    readonly property real labelHeight: 18
    readonly property real plotWidth: width - axisWidth
    readonly property real plotHeight: height - labelHeight
    readonly property int count: model.bars.length
    readonly property real slotWidth: count > 0 ? plotWidth / count : plotWidth

    function heightOf(value) {
        return scale > 0 ? plotHeight * value / scale : 0
    }

    Repeater {
        model: root.ticks
        Item {
            required property int modelData
            y: root.plotHeight - root.heightOf(modelData)
            width: root.width
            Shape {
                width: root.plotWidth
                height: 1
                ShapePath {
                    strokeColor: Theme.colors.track
                    strokeWidth: 1
                    strokeStyle: ShapePath.DashLine
                    dashPattern: [2, 3]
                    startX: 0; startY: 0
                    PathLine { x: root.plotWidth; y: 0 }
                }
            }
            Text {
                x: root.plotWidth + 5
                anchors.verticalCenter: parent.top
                text: Number(modelData).toLocaleString(Qt.locale(), "f", 0)
                font.pixelSize: 10
                color: Theme.colors.textTertiary
            }
        }
    }

    Repeater {
        model: root.model.bars
        Item {
            id: slot
            required property int index
            required property var modelData
            readonly property real barWidth: Math.max(2, root.slotWidth * 0.62)
            x: index * root.slotWidth
            width: root.slotWidth
            height: root.height
            opacity: root.hovered < 0 || root.hovered === index ? 1 : 0.45

            Rectangle {
                id: doneBar
                visible: root.alerts
                x: (slot.width - slot.barWidth) / 2
                width: slot.barWidth
                height: root.heightOf(modelData.done)
                y: root.plotHeight - height
                color: Theme.colors.accent
            }
            Rectangle {
                id: missedBar
                visible: root.alerts
                x: doneBar.x
                width: slot.barWidth
                height: root.heightOf(modelData.missed)
                y: doneBar.y - height
                color: Theme.colors.track
            }
            Rectangle {
                objectName: "goodDayDot"
                visible: root.alerts && modelData.goodDay
                width: 5
                height: 5
                radius: 2.5
                x: (slot.width - width) / 2
                y: missedBar.y - 3 - height
                color: Theme.colors.accent
            }
            Rectangle {
                visible: !root.alerts
                x: (slot.width - slot.barWidth) / 2
                width: slot.barWidth
                height: root.heightOf(modelData.focusMinutes)
                y: root.plotHeight - height
                radius: Math.min(3, width / 2, height / 2)
                color: Theme.colors.skyAccent
            }
            Text {
                visible: modelData.label !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                y: root.plotHeight + 4
                text: modelData.label
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: Theme.colors.textSecondary
            }
        }
    }

    MouseArea {
        width: root.plotWidth
        height: root.plotHeight
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onPositionChanged: mouse => root.hover(mouse.x / width)
        onExited: root.hover(-1)
    }

    function hover(fraction) {
        if (alerts)
            model.hoverAlerts(fraction)
        else
            model.hoverFocus(fraction)
    }

    ChartTip {
        objectName: "chartTip"
        visible: root.hovered >= 0
        title: root.alerts ? root.model.alertsTipTitle : root.model.focusTipTitle
        rows: root.alerts ? root.model.alertsTipRows
                          : [{ "tone": "sky", "text": root.model.focusTipText }]
        z: 5
        x: Math.max(0, Math.min(root.plotWidth - width, (root.hovered + 0.5) * root.slotWidth - width / 2))
        y: 0
    }
}
