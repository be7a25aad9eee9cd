import QtQuick
import QtQuick.Templates as T
import Zorvik

// The application's slider: a thin rounded track filled up to the value and
// a white knob. Places with their own ground (the green sound tiles) give
// their own `fillColor` and `trackColor`.
T.Slider {
    id: root

    property ThemePalette colors: Theme.colors
    property color fillColor: colors.accent
    property color trackColor: colors.track
    property real knobSize: 14

    hoverEnabled: true
    padding: 0
    implicitWidth: 120
    implicitHeight: Math.max(16, knobSize)
    opacity: enabled ? 1 : Theme.disabledOpacity

    background: Item {
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        width: root.availableWidth
        height: 4
        Rectangle {
            anchors.fill: parent
            radius: 2
            color: root.trackColor
        }
        Rectangle {
            width: root.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: root.fillColor
        }
    }

    handle: Rectangle {
        x: root.leftPadding + root.visualPosition * (root.availableWidth - width)
        y: root.topPadding + (root.availableHeight - height) / 2
        implicitWidth: root.knobSize
        implicitHeight: root.knobSize
        radius: width / 2
        color: "white"
        border.width: 0.5
        border.color: Qt.rgba(0, 0, 0, root.pressed ? 0.3 : 0.18)
        scale: root.pressed && !Appearance.reducesMotion ? 1.1 : 1
        SoftwareShadow {
            anchors.fill: parent
            z: -1
            cornerRadius: width / 2
            verticalOffset: 1
            blur: 2
            color: Qt.rgba(0, 0, 0, 0.2)
            visible: true
        }
        FocusOutline { shown: root.visualFocus; cornerRadius: parent.radius; colors: root.colors }
    }
}
