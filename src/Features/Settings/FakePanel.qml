import QtQuick
import Zorvik

// The top panel of a miniature desktop: the focused application's name on
// the left, then the tray items and the clock on the right. Its top corners
// round as the desktop's do.
Item {
    id: root

    property color color: Qt.rgba(1, 1, 1, 0.7)
    property real topRadius: 8
    property real fontSize: 11
    property real opacityOfText: 0.85
    property string clock
    // The tray items, placed left of the clock.
    default property alias tray: trayRow.data

    width: parent ? parent.width : 400

    Item {
        anchors.fill: parent
        clip: true
        Rectangle {
            width: parent.width
            height: parent.height + root.topRadius
            radius: root.topRadius
            color: root.color
        }
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        x: 10
        text: qsTr("Files")
        textFormat: Text.PlainText
        font.pixelSize: root.fontSize
        font.bold: true
        color: Qt.rgba(0, 0, 0, root.opacityOfText)
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Row {
            id: trayRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
        }
        Text {
            objectName: "panelClock"
            anchors.verticalCenter: parent.verticalCenter
            text: root.clock
            textFormat: Text.PlainText
            font.pixelSize: root.fontSize
            color: Qt.rgba(0, 0, 0, root.opacityOfText)
        }
    }
}
