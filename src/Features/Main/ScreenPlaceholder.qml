import QtQuick
import Zorvik

// Stands in for a screen or window that is not built yet: only its title.
Item {
    id: root

    property string title
    property ThemePalette colors: Theme.colors

    implicitWidth: 520
    implicitHeight: 360

    Text {
        anchors.centerIn: parent
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 24
        font.bold: true
        color: root.colors.textPrimary
    }
}
