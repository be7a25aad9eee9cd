import QtQuick
import Zorvik

// One toggle of a chooser: 28 high, its width from the label; the accent when
// selected, the track (deeper while hovered) otherwise.
PlainButton {
    id: root
    FocusOutline { }

    property string label
    property bool isSelected: false
    property bool isQuiet: false
    property ThemePalette colors: Theme.colors

    implicitWidth: text.implicitWidth + 20
    implicitHeight: 28
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: isSelected

    background: Rectangle {
        radius: 8
        color: root.isSelected ? root.colors.accent : root.colors.track
        opacity: root.isSelected ? 1 : (root.hovered ? 1 : 0.6)
    }
    contentItem: Text {
        id: text
        text: root.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 12
        font.weight: root.isSelected ? Font.DemiBold : Font.Medium
        color: root.isSelected ? root.colors.onAccent
                               : (root.isQuiet ? root.colors.textSecondary : root.colors.textPrimary)
    }
}
