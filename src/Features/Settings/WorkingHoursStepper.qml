import QtQuick
import QtQuick.Templates as T
import Zorvik

// A time with "Earlier" and "Later" buttons and a field to type a time. It
// keeps nothing: steps and typed times go to the owner, which applies its
// rules and shows the result through `text`.
Row {
    id: root

    property string text
    property string label
    property ThemePalette colors: Theme.colors

    signal stepped(int delta)
    // Only a readable "HH:MM" within the day is reported.
    signal typed(int hour, int minute)

    spacing: 4
    Accessible.name: label

    component StepButton: T.Button {
        id: button
        FocusOutline { }
        implicitWidth: 26
        implicitHeight: 24
        hoverEnabled: true
        contentItem: Text {
            text: button.text === qsTr("Earlier") ? "\u2039" : "\u203A"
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
    }

    StepButton {
        objectName: "earlier"
        text: qsTr("Earlier")
        onClicked: root.stepped(-15)
    }

    T.TextField {
        id: field
        objectName: "timeField"
        implicitWidth: 64
        implicitHeight: 24
        text: root.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: root.colors.textPrimary
        selectByMouse: true
        inputMask: "99:99"
        Accessible.name: qsTr("Type a time")
        FocusOutline {
            shown: field.activeFocus && (field.focusReason === Qt.TabFocusReason || field.focusReason === Qt.BacktabFocusReason)
            cornerRadius: 6
        }
        background: Rectangle {
            radius: 6
            color: root.colors.card
            border.width: field.activeFocus ? 1.5 : 0.5
            border.color: field.activeFocus ? root.colors.accent : root.colors.cardEdge
        }
        onEditingFinished: {
            const parts = text.split(":")
            const hour = parseInt(parts[0])
            const minute = parseInt(parts[1])
            if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60)
                root.typed(hour, minute)
            text = Qt.binding(() => root.text)
        }
    }

    StepButton {
        objectName: "later"
        text: qsTr("Later")
        onClicked: root.stepped(15)
    }
}
