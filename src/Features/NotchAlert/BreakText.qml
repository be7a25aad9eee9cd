import QtQuick
import Zorvik

// The two lines that replace the card's detail while a break runs: the step
// of the exercise in progress (or the detail) and the time left.
Column {
    id: root

    required property BreakCountdown countdown
    // The caption's lines at most: the card gives it the detail's two, or one
    // where a notice above takes the room of the second.
    property int maximumLineCount: 2

    spacing: 3

    Text {
        objectName: "caption"
        width: root.width
        text: root.countdown.caption
        font.pixelSize: 13
        color: Qt.rgba(1, 1, 1, 0.62)
        // A detail shown in place of an exercise step ("Time for a 5 min
        // break. Step away from the screen.") is a sentence or two, wider than
        // the card's text column: it wraps onto a second line, as the detail
        // does outside a break, rather than being cut.
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        maximumLineCount: root.maximumLineCount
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
