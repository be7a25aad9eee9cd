import QtQuick
import Zorvik

// One summary tile: a caption and the value under it, on the card look.
ThemeCard {
    id: root

    property string title
    default property alias value: holder.data

    cornerRadius: 14
    implicitHeight: 16 + caption.implicitHeight + 12 + 60 + 16

    Text {
        id: caption
        x: 16
        y: 16
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.colors.textSecondary
    }
    Item {
        id: holder
        x: 16
        y: caption.y + caption.implicitHeight + 12
        width: root.width - 32
        height: 60
    }
}
