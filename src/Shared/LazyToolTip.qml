import QtQuick
import Zorvik

// A ThemeToolTip made the first time it is `shown`, then kept for its fade
// out and the next time: most items that carry one are never pointed at, and
// each tooltip is a popup with items of its own. Declared inside the item it
// explains, which it fills.
Loader {
    id: root

    property bool shown: false
    property string text
    property int delay: 500
    property ThemePalette colors: Theme.colors
    // The tooltip once made, else null.
    readonly property ThemeToolTip toolTip: item ? item.toolTip : null

    anchors.fill: parent
    active: false
    onShownChanged: if (shown) active = true
    Component.onCompleted: if (shown) active = true

    sourceComponent: Item {
        readonly property alias toolTip: tip
        ThemeToolTip {
            id: tip
            visible: root.shown
            text: root.text
            delay: root.delay
            colors: root.colors
        }
    }
}
