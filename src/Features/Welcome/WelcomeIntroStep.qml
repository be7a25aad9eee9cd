import QtQuick
import Zorvik

// The first step: the wordmark, the tagline and what Zorvik does.
Column {
    id: root

    property ThemePalette colors: Theme.dark

    spacing: 20

    ImageResourceItem {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "Wordmark"
        width: 220
        height: 220 / 4.2
        dark: true
        Accessible.role: Accessible.Graphic
        Accessible.name: "Zorvik"
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Rest is part of the work.")
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: root.colors.textPrimary
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(380, root.width)
        text: qsTr("Zorvik reminds you to look away, move and drink water while you work, right from the top of your screen. Setting it up takes a minute.")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 13
        lineHeight: 1.15
        color: root.colors.textSecondary
    }
}
