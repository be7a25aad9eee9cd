import QtQuick
import QtQuick.Templates as T
import Zorvik

// A time with "Earlier" and "Later" buttons and a field to type a time, in
// the locale's time format. It keeps nothing: it follows the rules of the
// editor's time stepper (quarter-hour steps that wrap round midnight, typed
// times in 24- or 12-hour form) and hands each new time to the owner through
// `edited`, which stores it and shows the result through `hour` and `minute`.
Row {
    id: root

    property int hour
    property int minute
    property string label
    property ThemePalette colors: Theme.colors
    readonly property string text: stepper.text

    signal edited(int hour, int minute)

    spacing: 4
    Accessible.name: label

    TimeStepperPresentation {
        id: stepper
        hour: root.hour
        minute: root.minute
        onEdited: (hour, minute) => root.edited(hour, minute)
    }

    component StepButton: T.Button {
        id: button
        FocusOutline { colors: root.colors }
        property int minutes
        implicitWidth: 26
        implicitHeight: 24
        hoverEnabled: true
        contentItem: Text {
            text: button.minutes < 0 ? "\u2039" : "\u203A"
            font.pixelSize: 16
            color: root.colors.textPrimary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 6
            color: button.hovered ? root.colors.accentTint : root.colors.track
        }
        Accessible.name: text
        onClicked: stepper.step(minutes)
    }

    StepButton {
        objectName: "earlier"
        text: qsTr("Earlier")
        minutes: -15
    }

    T.TextField {
        id: field
        objectName: "timeField"
        implicitWidth: Math.max(64, contentWidth + 16)
        implicitHeight: 24
        text: stepper.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: root.colors.textPrimary
        selectByMouse: true
        inputMethodHints: Qt.ImhTime
        Accessible.name: qsTr("Type a time")
        // Reached by Tab or by a click, the field takes the keyboard with its
        // time selected, so that a typed time replaces it. The press that
        // brings the keyboard places the cursor, so its release selects
        // again, unless the pointer chose some text itself; a click in the
        // field that has the keyboard places the cursor as usual.
        property bool selectsOnRelease: false
        onActiveFocusChanged: if (activeFocus) selectAll()
        onPressed: selectsOnRelease = !activeFocus
        onReleased: {
            if (selectsOnRelease && selectedText.length === 0)
                selectAll()
            selectsOnRelease = false
        }
        FocusOutline {
            shown: field.activeFocus && (field.focusReason === Qt.TabFocusReason || field.focusReason === Qt.BacktabFocusReason)
            cornerRadius: 6
            colors: root.colors
        }
        background: Rectangle {
            radius: 6
            color: root.colors.card
            border.width: field.activeFocus ? 1.5 : 0.5
            border.color: field.activeFocus ? root.colors.accent : root.colors.cardEdge
        }
        // A time that does not read as one changes nothing; either way the
        // field shows the time that stands.
        onEditingFinished: {
            stepper.type(text)
            text = Qt.binding(() => stepper.text)
        }
    }

    StepButton {
        objectName: "later"
        text: qsTr("Later")
        minutes: 15
    }
}
