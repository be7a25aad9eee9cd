import QtQuick
import Zorvik

// The open live card: ring, titles and the large time, then the buttons.
Item {
    id: root

    required property NotchLivePresentation presentation
    required property color tint
    readonly property NotchLivePresentation p: presentation

    width: 400
    height: column.y + column.implicitHeight

    Column {
        id: column
        x: 30
        y: root.p.notchHeight + 10
        width: root.width - 60
        spacing: 12

        Row {
            width: parent.width
            spacing: 12

            LiveRing {
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                height: 34
                lineWidth: 3
                progress: root.p.progress
                tint: root.tint
                symbol: root.p.systemImage
            }

            Item {
                id: titles
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 34 - 24 - time.width
                height: titleColumn.implicitHeight

                Column {
                    id: titleColumn
                    width: parent.width
                    spacing: 2

                    Text {
                        width: parent.width
                        text: root.p.title
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                    Text {
                        width: parent.width
                        visible: root.p.subtitle.length > 0
                        text: root.p.subtitle
                        elide: Text.ElideRight
                        font.pixelSize: 11
                        color: Qt.rgba(1, 1, 1, 0.5)
                    }
                }

                MouseArea {
                    objectName: "liveCardTitles"
                    anchors.fill: parent
                    enabled: root.p.opensOnClick
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: root.p.open()
                }
            }

            Text {
                id: time
                objectName: "liveCardTime"
                anchors.verticalCenter: parent.verticalCenter
                text: root.p.fullTime
                font.pixelSize: 26
                font.weight: Font.Light
                color: "white"
            }
        }

        Row {
            spacing: 6

            Repeater {
                model: root.p.controls
                delegate: LiveButton {
                    required property var modelData
                    objectName: "liveButton" + modelData.control
                    title: modelData.title
                    symbol: modelData.symbol
                    prominent: modelData.prominent
                    iconOnly: modelData.iconOnly
                    onClicked: root.p.press(modelData.control)
                }
            }
        }
    }
}
