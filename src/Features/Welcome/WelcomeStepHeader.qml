import QtQuick
import Zorvik

// The title and subtitle at the top of every step but the first.
Column {
    id: root

    property string title
    property string subtitle
    property ThemePalette colors: Theme.dark

    spacing: 6
    width: parent ? parent.width : 480

    Text {
        objectName: "title"
        width: root.width
        text: root.title
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: root.colors.textPrimary
    }
    Text {
        objectName: "subtitle"
        width: root.width
        text: root.subtitle
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 13
        lineHeight: 1.15
        color: root.colors.textSecondary
    }
}
