import QtQuick
import QtQuick.Templates as T
import Zorvik

// The application's tooltip: a small card with the text in the theme's
// colours, shown after `delay` while `visible` holds. Declared inside the item
// it explains; long texts wrap at 300 pixels. It opens below that item (above
// or beside it near the window's edges), never over it: the pointer rests
// there, and what it points at stays in sight.
T.ToolTip {
    id: root

    property ThemePalette colors: Theme.colors
    // Worked out as the tooltip opens, and again if its text changes size.
    property point placement: Qt.point(0, 0)

    function place() {
        placement = ToolTipPlacement.position(parent, implicitWidth, implicitHeight)
    }

    delay: 500
    padding: 0
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    x: Math.round(placement.x)
    y: Math.round(placement.y)
    onAboutToShow: place()
    onImplicitWidthChanged: if (visible) place()
    onImplicitHeightChanged: if (visible) place()
    implicitWidth: Math.min(300, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    margins: 6
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.colors.textPrimary
    }

    background: Item {
        // Painted, so that OpenGL draws the same soft edge as the software
        // renderer; only its ring, as the card in front is opaque.
        CardShadow {
            anchors.fill: parent
            hollow: true
            cornerRadius: 6
            verticalOffset: 1
            blur: 4
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: root.colors.card
            border.width: 0.5
            border.color: root.colors.isDark ? Qt.rgba(1, 1, 1, 0.16) : root.colors.cardEdge
        }
    }

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Appearance.reducesMotion ? 0 : 120 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Appearance.reducesMotion ? 0 : 120 } }
}
