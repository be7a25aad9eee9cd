import QtQuick
import QtQuick.Templates as T
import Zorvik

// The application's switch: an accent pill with a white knob, the track
// colour while off, and its text (if any) beside it at the trailing side.
// `trackWidth` and `trackHeight` size the pill; the knob follows.
T.Switch {
    id: root

    property ThemePalette colors: Theme.colors
    property real trackWidth: 38
    property real trackHeight: 22
    property color labelColor: colors.textSecondary
    property real labelPixelSize: 12

    hoverEnabled: true
    spacing: 8
    padding: 0
    implicitWidth: text !== "" ? implicitIndicatorWidth + spacing + implicitContentWidth : implicitIndicatorWidth
    implicitHeight: Math.max(implicitIndicatorHeight, implicitContentHeight)
    opacity: enabled ? 1 : Theme.disabledOpacity
    Accessible.name: text

    indicator: Rectangle {
        implicitWidth: root.trackWidth
        implicitHeight: root.trackHeight
        x: root.leftPadding
        y: (root.height - height) / 2
        radius: height / 2
        color: root.checked ? root.colors.accent : root.colors.track
        border.width: root.checked ? 0 : 0.5
        border.color: root.colors.cardEdge

        Rectangle {
            width: parent.height - 4
            height: width
            radius: width / 2
            y: 2
            x: root.checked ? parent.width - width - 2 : 2
            color: "white"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.12)
            Behavior on x {
                enabled: !Appearance.reducesMotion
                NumberAnimation { duration: 120 }
            }
        }
        FocusOutline { shown: root.visualFocus; cornerRadius: parent.radius; colors: root.colors }
    }

    contentItem: Text {
        leftPadding: root.text !== "" ? root.indicator.width + root.spacing : 0
        verticalAlignment: Text.AlignVCenter
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: root.labelPixelSize
        color: root.labelColor
        visible: root.text !== ""
    }
}
