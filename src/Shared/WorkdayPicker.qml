import QtQuick
import QtQuick.Templates as T
import Zorvik

// Seven toggle buttons, one per weekday, in the locale's week order with its
// short day names. The picker keeps nothing: it shows `workdays` (weekday
// numbers, 1 = Sunday) and reports each click as the whole new set through
// `workdaysEdited`, which the owner writes back. Numbers outside 1..7 are never
// shown and never removed.
Row {
    id: root

    property var workdays: []
    property int firstWeekday: 0
    property string localeName: ""
    property ThemePalette colors: Theme.colors

    signal workdaysEdited(var workdays)

    spacing: 4

    WeekdayOrder {
        id: order
        firstWeekday: root.firstWeekday
        localeName: root.localeName
    }

    Repeater {
        model: order.weekdays

        T.Button {
            id: day
            required property int modelData
            readonly property int weekday: modelData

            objectName: "weekday" + weekday
            checkable: false
            checked: order.contains(root.workdays, weekday)
            hoverEnabled: true
            text: order.shortNames[weekday - 1]
            implicitWidth: Math.max(40, implicitContentWidth + 16)
            implicitHeight: 26
            // A disabled selected day keeps its selection readable: the accent
            // tint with accent text instead of dimmed accent with dark text.
            readonly property bool selectedDisabled: checked && !enabled
            opacity: enabled || checked ? 1 : Theme.disabledOpacity
            Accessible.role: Accessible.CheckBox
            Accessible.checked: checked

            onClicked: root.workdaysEdited(order.toggled(root.workdays, weekday, !checked))

            contentItem: Text {
                text: day.text
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: day.checked ? Font.DemiBold : Font.Normal
                color: day.selectedDisabled ? root.colors.accent
                     : day.checked ? root.colors.onAccent : root.colors.textPrimary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            background: Rectangle {
                radius: 6
                color: day.selectedDisabled ? root.colors.accentTint
                     : day.checked ? root.colors.accent : root.colors.card
                border.width: day.checked ? 0 : 0.5
                border.color: day.hovered ? root.colors.accent : root.colors.cardEdge
                FocusOutline { shown: day.visualFocus; cornerRadius: parent.radius; colors: root.colors }
            }
        }
    }
}
