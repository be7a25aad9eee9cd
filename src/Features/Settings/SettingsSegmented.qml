import QtQuick
import QtQuick.Templates as T
import Zorvik

// A segmented picker: one segment per option (`labels` shown, `values`
// reported), the segment of `current` highlighted; a click reports the new
// value through `picked`, which the owner writes to the setting.
Row {
    id: root

    property string label
    property var labels: []
    property var values: []
    property var current
    property ThemePalette colors: Theme.colors

    signal picked(var value)

    spacing: 2
    Accessible.name: label

    Repeater {
        model: root.labels.length

        T.Button {
            id: segment
            FocusOutline { }
            required property int index
            readonly property bool selected: root.values[index] === root.current

            objectName: "segment" + index
            text: root.labels[index]
            implicitWidth: Math.max(44, implicitContentWidth + 20)
            implicitHeight: 24
            hoverEnabled: true
            Accessible.role: Accessible.RadioButton
            Accessible.checked: selected
            onClicked: root.picked(root.values[index])

            contentItem: Text {
                text: segment.text
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: segment.selected ? Font.DemiBold : Font.Normal
                color: segment.selected ? root.colors.onAccent : root.colors.textPrimary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: 6
                color: segment.selected ? root.colors.accent : (segment.hovered ? root.colors.accentTint : root.colors.track)
            }
        }
    }
}
