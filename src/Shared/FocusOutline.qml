import QtQuick
import Zorvik

// The keyboard focus ring: a rounded line in the theme's focus colour just
// outside its parent's edge. A control puts one inside itself and shows it
// while it has visual (keyboard) focus; a click gives no ring.
Rectangle {
    id: root

    property bool shown: parent ? parent.visualFocus === true : false
    property real cornerRadius: 8
    // How far the ring stands outside the parent's edge.
    property real gap: 2
    property ThemePalette colors: Theme.colors

    objectName: "keyFocusRing"
    x: -gap - border.width
    y: -gap - border.width
    width: parent ? parent.width + 2 * (gap + border.width) : 0
    height: parent ? parent.height + 2 * (gap + border.width) : 0
    z: 100
    radius: cornerRadius + gap + border.width
    color: "transparent"
    border.width: 2
    border.color: colors.focusRing
    visible: shown
    enabled: false
    Accessible.ignored: true
}
