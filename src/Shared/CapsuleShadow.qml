import QtQuick
import Qt5Compat.GraphicalEffects

// A capsule's fill with its soft shadow under it, drawn by a shader effect.
// It lives in a file of its own so that the effects module is loaded only
// when a button first shows one, not with every window that holds a hidden
// button.
Item {
    id: root

    property color fill
    property real shadowRadius: 4
    property color shadowColor

    Rectangle {
        id: capsule
        anchors.fill: parent
        radius: height / 2
        visible: false
        color: root.fill
    }

    // Draws the capsule above its shadow.
    DropShadow {
        anchors.fill: capsule
        source: capsule
        transparentBorder: true
        verticalOffset: 2
        radius: root.shadowRadius
        samples: 2 * radius + 1
        color: root.shadowColor
    }
}
