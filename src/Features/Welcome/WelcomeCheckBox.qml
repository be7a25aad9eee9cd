import QtQuick
import QtQuick.Templates as T
import Zorvik

// A check box on the welcome window's dark surfaces. `contentItem` may be
// replaced by a richer label; the plain one shows `text`.
T.CheckBox {
    id: root

    property ThemePalette colors: Theme.dark

    // The ring keeps from what is drawn the gap every ring keeps: round the
    // row's card where there is one, else round the box and its label with
    // the box's corners, leaving out the padding that spaces the control
    // from its neighbours.
    Item {
        x: root.background ? 0 : root.leftPadding
        y: root.background ? 0 : root.topPadding
        width: root.background ? root.width : root.availableWidth
        height: root.background ? root.height : root.availableHeight
        FocusOutline {
            shown: root.visualFocus
            cornerRadius: root.background ? root.background.radius : root.indicator.radius
            colors: root.colors
        }
    }

    hoverEnabled: true
    spacing: 10
    padding: 0
    implicitWidth: implicitIndicatorWidth + spacing + implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(implicitIndicatorHeight, implicitContentHeight) + topPadding + bottomPadding
    opacity: enabled ? 1 : 0.6
    Accessible.name: text

    indicator: Rectangle {
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        implicitWidth: 16
        implicitHeight: 16
        radius: 4
        color: root.checked ? Theme.mint : "transparent"
        border.width: root.checked ? 0 : 1
        border.color: root.hovered ? Theme.mint : Qt.rgba(1, 1, 1, 0.35)

        SymbolIcon {
            anchors.centerIn: parent
            visible: root.checked
            name: "checkmark"
            pointSize: 11
            weight: Font.Bold
            color: Theme.navy
        }
    }

    contentItem: Text {
        leftPadding: root.indicator.width + root.spacing
        text: root.text
        font.pixelSize: 13
        color: root.colors.textPrimary
        verticalAlignment: Text.AlignVCenter
    }
}
