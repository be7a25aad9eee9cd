import QtQuick
import Zorvik

// A borderless button: its label (and an optional leading symbol) in one
// colour, nothing around it; the pointer deepens it, a press dims it.
// The focus ring shows it to the keyboard.
PlainButton {
    id: root

    property color color: colors.accent
    property string symbol
    property int pixelSize: 12
    property int weight: Font.DemiBold
    property ThemePalette colors: Theme.colors

    hoverEnabled: true
    leftPadding: 2
    rightPadding: 2
    topPadding: 2
    bottomPadding: 2
    opacity: !enabled ? Theme.disabledOpacity : down ? 0.6 : 1

    contentItem: Row {
        spacing: 4
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol !== ""
            name: root.symbol
            pointSize: root.pixelSize
            weight: root.weight
            color: root.color
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font.pixelSize: root.pixelSize
            font.weight: root.weight
            font.underline: root.hovered && root.enabled
            color: root.color
        }
    }

    FocusOutline { cornerRadius: 4; colors: root.colors }
}
