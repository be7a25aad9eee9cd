import QtQuick
import Zorvik

// One chart card: the title and legend over the chart, on the card look.
ThemeCard {
    id: root

    property string title
    // Maps of title, color, isDot and help.
    property var legend: []
    default property alias chart: chartHolder.data
    property real chartHeight: 170

    cornerRadius: 14
    // The card's own natural width: the header's content follows the card's
    // width, so taking the card's width from the header would feed it back.
    implicitWidth: 16 + heading.implicitWidth + 12 + legendRow.implicitWidth + 16
    implicitHeight: 16 + header.height + 14 + chartHeight + 16

    Item {
        id: header
        x: 16
        y: 16
        width: root.width - 32
        height: Math.max(heading.implicitHeight, legendRow.implicitHeight)
        SectionTitle {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            title: root.title
        }
        Row {
            id: legendRow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Repeater {
                model: root.legend
                Row {
                    required property var modelData
                    spacing: 5
                    Item {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 9
                        height: 9
                        Rectangle {
                            anchors.centerIn: parent
                            width: modelData.isDot ? 5 : 9
                            height: width
                            radius: modelData.isDot ? 2.5 : 2.5
                            color: modelData.color
                        }
                    }
                    Text {
                        text: modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: Theme.colors.textSecondary
                    }
                    HoverHandler { id: legendHover }
                    ThemeToolTip { visible: legendHover.hovered && (modelData.help || "") !== ""; text: modelData.help || "" }
                }
            }
        }
    }
    Item {
        id: chartHolder
        x: 16
        y: header.y + header.height + 14
        width: root.width - 32
        height: root.chartHeight
    }
}
