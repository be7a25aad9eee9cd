import QtQuick
import Zorvik

// The frameless popup window that opens next to the tray item. Escape, a
// click outside (the window loses the keyboard) and every action that leads
// elsewhere close it.
Window {
    id: panel

    required property TrayPanelModel model

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    // Opaque and square: without a compositing manager a transparent corner
    // would show black.
    color: Theme.colors.windowBackground
    width: content.width
    height: content.height
    title: "Zorvik"

    onActiveChanged: if (!active && visible) close()

    TrayPanelView {
        id: content
        model: panel.model
        focus: true
        cornerRadius: 0
        Keys.onEscapePressed: panel.close()
    }

    Connections {
        target: panel.model
        function onCloseRequested() { panel.close() }
    }
}
