import QtQuick
import Zorvik

// The main window with no screen chosen.
Column {
    property ThemePalette colors: Theme.colors

    spacing: 8

    SymbolIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "sidebar.left"
        pointSize: 36
        color: parent.colors.textTertiary
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Nothing Selected")
        font.pixelSize: 17
        font.bold: true
        color: parent.colors.textSecondary
    }
}
