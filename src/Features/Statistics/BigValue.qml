import QtQuick
import Zorvik

// A large value with a small caption; the muted look while there is nothing
// to show yet.
Column {
    id: root

    property string value
    property string caption
    property bool isEmpty: false

    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    width: parent ? parent.width : implicitWidth
    spacing: 2

    Text {
        width: root.width
        text: root.value
        textFormat: Text.PlainText
        font.pixelSize: root.isEmpty ? 17 : 26
        font.weight: Font.DemiBold
        color: root.isEmpty ? Theme.colors.textSecondary : Theme.colors.textPrimary
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.round(font.pixelSize * 0.7)
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        text: root.caption
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: Theme.colors.textSecondary
    }
}
