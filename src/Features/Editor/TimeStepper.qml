import QtQuick
import Zorvik

// A time of day with earlier and later buttons of a quarter hour; a click on
// the time opens a field to type one. The time is the host's: bind `hour` and
// `minute` and write back what `edited` hands over.
Rectangle {
    id: root

    property alias hour: stepper.hour
    property alias minute: stepper.minute
    property ThemePalette colors: Theme.colors
    readonly property TimeStepperPresentation presentation: stepper
    signal edited(int hour, int minute)

    implicitWidth: row.implicitWidth + 8
    implicitHeight: row.implicitHeight + 8
    radius: 10
    color: Qt.rgba(colors.track.r, colors.track.g, colors.track.b, colors.track.a * 0.6)

    TimeStepperPresentation {
        id: stepper
        onEdited: (hour, minute) => root.edited(hour, minute)
    }

    component StepButton: PlainButton {
        id: step
        FocusOutline { }
        property string symbol
        property int minutes
        implicitWidth: 26
        implicitHeight: 26
        focusPolicy: Qt.StrongFocus
        background: Rectangle {
            radius: 7
            color: root.colors.card
        }
        contentItem: SymbolIcon {
            name: step.symbol
            pointSize: 11
            weight: Font.Bold
            color: root.colors.textSecondary
        }
        onClicked: stepper.step(minutes)
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4

        StepButton {
            objectName: "earlier"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "minus"; minutes: -15
            Accessible.name: qsTr("Earlier")
        }
        PlainButton {
            id: timeButton
            FocusOutline { }
            objectName: "timeButton"
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.StrongFocus
            leftPadding: 8
            rightPadding: 8
            Accessible.name: stepper.text
            // The field opens below the time, where the tip stands: the tip
            // gives way rather than cover the digits being typed.
            ThemeToolTip {
                objectName: "timeTip"
                visible: timeButton.hovered && !popup.visible
                text: qsTr("Type a time")
            }
            hoverEnabled: true
            contentItem: Text {
                text: stepper.text
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: root.colors.textPrimary
            }
            // The field opens with the time selected, so that a typed time
            // replaces it, by the keyboard or by a click alike.
            onClicked: {
                typing.text = stepper.typingText()
                typing.selectAll()
                popup.openedByKeyboard = timeButton.visualFocus
                popup.open()
            }

            ThemePopup {
                id: popup
                // Opened from the keyboard, the field hands the keyboard back
                // to the time as it closes, so that Tab goes on to Later.
                property bool openedByKeyboard: false
                onClosed: if (openedByKeyboard) timeButton.forceActiveFocus(Qt.TabFocusReason)
                objectName: "typingPopup"
                y: timeButton.height + 4
                padding: 14
                focus: true
                colors: root.colors
                contentItem: ThemeTextField {
                    id: typing
                    objectName: "typingField"
                    width: 90
                    focus: true
                    Accessible.name: qsTr("Start time")
                    inputMethodHints: Qt.ImhTime
                    onTextEdited: stepper.type(text)
                    onAccepted: popup.close()
                }
            }
        }
        StepButton {
            objectName: "later"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "plus"; minutes: 15
            Accessible.name: qsTr("Later")
        }
    }
}
