import QtQuick
import QtQuick.Templates as T
import Zorvik

// Seven round toggles, one per weekday in the locale's week order, each a
// disc with the day's one-letter name: accent with the on-accent letter on a
// workday, track with a secondary letter on a day off. The full day name is
// the tooltip and the accessible name. It keeps nothing: it shows `workdays`
// (weekday numbers, 1 = Sunday) and reports each click as the whole new set
// through `workdaysEdited`; numbers outside 1..7 are never shown or removed.
Row {
    id: root

    property var workdays: []
    // The diameter of one disc; the letter is 0.48 of it.
    property real size: 22
    property int firstWeekday: 0
    property string localeName: ""
    property ThemePalette colors: Theme.colors

    signal workdaysEdited(var workdays)

    spacing: 3

    WeekdayOrder {
        id: order
        firstWeekday: root.firstWeekday
        localeName: root.localeName
    }

    Repeater {
        model: order.weekdays

        T.AbstractButton {
            id: day
            required property int modelData
            readonly property int weekday: modelData
            readonly property string fullName: order.fullNames[weekday - 1]
            readonly property string help: fullName

            objectName: "weekday" + weekday
            checked: order.contains(root.workdays, weekday)
            hoverEnabled: true
            focusPolicy: Qt.TabFocus
            text: order.narrowNames[weekday - 1]
            implicitWidth: root.size
            implicitHeight: root.size
            opacity: enabled ? 1 : Theme.disabledOpacity

            Accessible.role: Accessible.CheckBox
            Accessible.name: fullName
            Accessible.description: checked ? qsTr("Workday") : qsTr("Day off")
            Accessible.checkable: true
            Accessible.checked: checked
            ThemeToolTip { visible: day.hovered; text: day.help; delay: 500; colors: root.colors }
            FocusOutline { cornerRadius: day.width / 2; colors: root.colors }

            onClicked: root.workdaysEdited(order.toggled(root.workdays, weekday, !checked))

            // The whole disc takes the click.
            containmentMask: QtObject {
                function contains(point: point): bool {
                    const r = day.width / 2
                    const dx = point.x - r
                    const dy = point.y - r
                    return dx * dx + dy * dy <= r * r
                }
            }

            background: Rectangle {
                radius: width / 2
                color: day.checked ? root.colors.accent : root.colors.track
            }
            contentItem: Text {
                text: day.text
                textFormat: Text.PlainText
                font.pixelSize: root.size * 0.48
                font.weight: Font.DemiBold
                color: day.checked ? root.colors.onAccent : root.colors.textSecondary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
