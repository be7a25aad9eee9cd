import QtQuick
import Zorvik

// The settings window: one fixed size, 800 by 560, as its panes are laid out
// for; it is neither stretched nor shrunk.
Window {
    id: settingsWindow

    required property SettingsWindowPresentation presentation

    title: presentation.title
    width: view.implicitWidth
    height: view.implicitHeight
    minimumWidth: view.implicitWidth
    maximumWidth: view.implicitWidth
    minimumHeight: view.implicitHeight
    maximumHeight: view.implicitHeight
    color: Theme.colors.windowBackground

    WindowKeys { window: settingsWindow; closes: true }

    // Escape closes the window unless a control or a popup took it; the
    // scope keeps the keys in the window.
    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: settingsWindow.close()

        SettingsView {
            id: view
            objectName: "settingsView"
            anchors.fill: parent
            window: settingsWindow.presentation
            appearsActive: settingsWindow.active
        }
    }
}
