import QtQuick
import Zorvik

// The hover tip of a chart: the bucket's title over one line per row, each
// with a swatch of its colour.
ThemeCard {
    id: root

    property string title
    // Maps of text and tone: "accent", "track" or "sky".
    property var rows: []

    cornerRadius: 9

    Column {
        padding: 0
        leftPadding: 10
        rightPadding: 10
        topPadding: 7
        bottomPadding: 7
        spacing: 3
        Text {
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Theme.colors.textSecondary
        }
        Repeater {
            model: root.rows
            Row {
                required property var modelData
                spacing: 5
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 2
                    color: modelData.tone === "accent" ? Theme.colors.accent
                         : modelData.tone === "sky" ? Theme.colors.skyAccent : Theme.colors.track
                }
                Text {
                    text: modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Theme.colors.textPrimary
                }
            }
        }
    }
}
