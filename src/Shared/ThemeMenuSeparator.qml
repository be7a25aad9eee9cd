import QtQuick
import QtQuick.Templates as T
import Zorvik

// The hairline between groups of a ThemeMenu.
T.MenuSeparator {
    id: root

    property ThemePalette colors: Theme.colors

    padding: 4
    leftPadding: 8
    rightPadding: 8
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    contentItem: Rectangle {
        implicitWidth: 160
        implicitHeight: 1
        color: root.colors.isDark ? Qt.rgba(1, 1, 1, 0.1) : root.colors.cardEdge
    }
}
