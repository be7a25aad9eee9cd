import QtQuick
import Zorvik

// A segmented picker: one segment per label, the chosen one raised.
Rectangle {
    id: root

    property string title
    property var labels: []
    property int currentIndex: 0
    signal picked(int index)

    implicitWidth: row.implicitWidth + 4
    implicitHeight: 26
    radius: 7
    color: Theme.colors.track
    Accessible.role: Accessible.PageTabList
    Accessible.name: title

    Row {
        id: row
        x: 2
        y: 2
        Repeater {
            model: root.labels
            Rectangle {
                required property int index
                required property string modelData
                readonly property bool chosen: index === root.currentIndex
                width: label.implicitWidth + 20
                height: root.height - 4
                radius: 5
                color: chosen ? Theme.colors.card : "transparent"
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                Accessible.checked: chosen
                activeFocusOnTab: true
                Keys.onSpacePressed: root.picked(index)
                Keys.onReturnPressed: root.picked(index)
                Keys.onEnterPressed: root.picked(index)
                FocusOutline { shown: parent.activeFocus; cornerRadius: 5; gap: 1 }
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: modelData
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: chosen ? Font.DemiBold : Font.Normal
                    color: chosen ? Theme.colors.textPrimary : Theme.colors.textSecondary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.picked(index)
                }
            }
        }
    }
}
