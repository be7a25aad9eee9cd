import QtQuick
import Zorvik

// One capsule per step: the current one long and mint, the others short and
// faint. Read out as one element, "Step 3 of 5".
Row {
    id: root

    property int current: 0
    property int count: 5
    property string label

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Repeater {
        model: root.count

        Rectangle {
            required property int index
            readonly property bool isCurrent: index === root.current

            objectName: "dot" + index
            width: isCurrent ? 18 : 6
            height: 6
            radius: 3
            color: isCurrent ? Theme.mint : Qt.rgba(1, 1, 1, 0.2)
            Accessible.ignored: true

            Behavior on width {
                NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
            }
            Behavior on color {
                ColorAnimation { duration: 200; easing.type: Easing.InOutQuad }
            }
        }
    }
}
