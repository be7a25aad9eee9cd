import QtQuick
import Zorvik

// The two lines that replace the card's detail while a break runs: the step
// of the exercise in progress (or the detail) and the time left.
Column {
    id: root

    required property BreakCountdown countdown

    spacing: 3

    Text {
        objectName: "caption"
        width: root.width
        text: root.countdown.caption
        font.pixelSize: 13
        color: Qt.rgba(1, 1, 1, 0.62)
        elide: Text.ElideRight
        maximumLineCount: 1
        // The reminder's detail is shown as written, never as markup.
        textFormat: Text.PlainText
    }

    Text {
        objectName: "clock"
        text: root.countdown.clockText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: "white"
        Accessible.name: root.countdown.secondsLeftLabel
    }
}
