import QtQuick
import Zorvik

// A number that counts: each character that changes rolls out while its new
// value rolls in, the others stand still. A value going down rolls its digits
// downwards (the new one comes from above), one going up rolls them upwards.
// Set `value` where the text alone does not say which way it went (a clock
// counting down does: it goes down). With reduced motion the text just
// changes.
Item {
    id: root

    property string text
    // The number the text shows, to tell the direction; NaN reads the text as
    // counting down.
    property real value: NaN
    property font font
    property color color: Theme.colors.textPrimary
    property bool reducesMotion: Appearance.reducesMotion
    property int horizontalAlignment: Text.AlignHCenter

    // +1 while the last change went up, -1 while it went down.
    property int direction: -1
    property real previousValue: NaN
    onValueChanged: {
        if (!isNaN(previousValue) && !isNaN(value) && value !== previousValue)
            direction = value > previousValue ? 1 : -1
        previousValue = value
    }

    implicitWidth: row.implicitWidth
    implicitHeight: metrics.height

    FontMetrics {
        id: metrics
        font: root.font
    }

    Row {
        id: row
        x: root.horizontalAlignment === Text.AlignLeft ? 0
           : root.horizontalAlignment === Text.AlignRight ? root.width - width
           : (root.width - width) / 2
        height: root.height

        Repeater {
            model: root.text.length

            Item {
                id: cell
                required property int index
                readonly property string character: root.text.charAt(index)
                property string previous: character
                // 0 at rest; runs from 1 to 0 while a change rolls.
                property real roll: 0

                width: shown.implicitWidth
                height: root.height
                clip: roll > 0

                onCharacterChanged: {
                    if (root.reducesMotion || previous === character) {
                        previous = character
                        return
                    }
                    leaving.text = previous
                    previous = character
                    rolling.restart()
                }

                NumberAnimation {
                    id: rolling
                    target: cell
                    property: "roll"
                    from: 1
                    to: 0
                    duration: FocusMotion.controlsDuration
                    easing: FocusMotion.controlsEasing
                }

                Text {
                    id: shown
                    text: cell.character
                    textFormat: Text.PlainText
                    font: root.font
                    color: root.color
                    y: root.direction * cell.roll * root.height * 0.6
                    opacity: 1 - cell.roll
                }
                Text {
                    id: leaving
                    visible: cell.roll > 0
                    textFormat: Text.PlainText
                    font: root.font
                    color: root.color
                    y: -root.direction * (1 - cell.roll) * root.height * 0.6
                    opacity: cell.roll
                }
            }
        }
    }
}
