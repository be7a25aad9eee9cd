import QtQuick
import Zorvik

// The main window, "Zorvik": made anew each time it opens.
Window {
    id: window

    required property MainWindowModel model
    property RemindersScreenPresentation workReminders
    property RemindersScreenPresentation privateReminders
    property FocusScreenPresentation focusScreen
    property StatsPresentation stats
    property UpdatePresentation updates
    property LibraryScreenPresentation libraryScreen

    title: qsTr("Zorvik")
    width: 200 + 967
    height: 751
    minimumWidth: 200 + 724
    minimumHeight: 524
    color: Theme.colors.windowBackground

    // Unsaved reminder edits are not dropped by closing without a word.
    onClosing: close => {
        if (!model.mayClose())
            close.accepted = false
    }
    Connections {
        target: window.model
        function onCloseConfirmed() { window.close() }
    }
    Shortcut {
        sequence: "Ctrl+,"
        onActivated: window.model.openSettings()
    }
    WindowKeys { window: window; closes: true }

    // Escape closes the window unless an editor or a popup took it; the
    // scope keeps the keys in the window once a closed editor lets go.
    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: window.close()

        MainView {
            anchors.fill: parent
            model: window.model
            workReminders: window.workReminders
            privateReminders: window.privateReminders
            focusScreen: window.focusScreen
            stats: window.stats
            updates: window.updates
            libraryScreen: window.libraryScreen
            appearsActive: window.active
        }
    }
}
