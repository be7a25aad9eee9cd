import QtQuick
import Zorvik

// The header of a preview card: a small capital title on the left and a
// trailing view (usually a text) on the right.
Item {
    id: root

    property string title
    property ThemePalette colors: Theme.colors
    property alias trailing: trailingHolder.data

    width: parent ? parent.width : 400
    implicitHeight: Math.max(titleText.implicitHeight, trailingHolder.childrenRect.height)

    Text {
        id: titleText
        anchors.verticalCenter: parent.verticalCenter
        text: root.title.toUpperCase()
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.letterSpacing: 0.6
        color: root.colors.textTertiary
    }
    Item {
        id: trailingHolder
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
