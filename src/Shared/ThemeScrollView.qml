import QtQuick
import QtQuick.Templates as T
import Zorvik

// A scrolling area with the theme's thin scroll bars.
T.ScrollView {
    id: root

    property ThemePalette colors: Theme.colors

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)

    T.ScrollBar.vertical: ThemeScrollBar {
        parent: root
        colors: root.colors
        x: root.mirrored ? 0 : root.width - width
        y: root.topPadding
        height: root.availableHeight
        active: root.T.ScrollBar.horizontal.active
    }
    T.ScrollBar.horizontal: ThemeScrollBar {
        parent: root
        colors: root.colors
        x: root.leftPadding
        y: root.height - height
        width: root.availableWidth
        active: root.T.ScrollBar.vertical.active
    }
}
