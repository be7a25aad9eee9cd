import QtQuick
import Zorvik

// A window whose content is not built yet: its title only.
Window {
    id: window

    width: 520
    height: 360
    color: Theme.colors.windowBackground

    ThemeBackground {
        anchors.fill: parent
    }
    ScreenPlaceholder {
        anchors.fill: parent
        title: window.title
    }
}
