import QtQuick
import Zorvik

// One setting: a title and its explanation on the left, the control on the
// right, and an optional extra view below the explanation. A disabled row
// dims and takes no input. Rows after the first draw a hairline above.
Item {
    id: root

    property string title
    property string explanation
    property bool showsSeparator: true
    property ThemePalette colors: Theme.colors
    property alias control: controlHolder.data
    property alias extra: extraHolder.data

    width: parent ? parent.width : 400
    implicitHeight: Math.max(texts.implicitHeight, controlHolder.childrenRect.height) + 24
    opacity: enabled ? 1 : Theme.disabledOpacity

    Rectangle {
        visible: root.showsSeparator
        x: 16
        width: root.width - 32
        height: 0.5
        color: root.colors.cardEdge
    }

    Column {
        id: texts
        x: 16
        y: 12
        width: root.width - 48 - controlHolder.childrenRect.width
        spacing: 3

        Text {
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: root.colors.textPrimary
        }
        Text {
            width: parent.width
            text: root.explanation
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: root.colors.textSecondary
        }
        Item {
            id: extraHolder
            width: parent.width
            height: childrenRect.height
        }
    }

    Item {
        id: controlHolder
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
