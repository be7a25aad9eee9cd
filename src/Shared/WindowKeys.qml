import QtQuick

// The keys a Zorvik window shares: Ctrl+Q quits Zorvik from any of them,
// and Ctrl+W closes the windows that set `closes`.
Item {
    id: keys

    required property Window window
    property bool closes: false

    Shortcut {
        sequences: [StandardKey.Quit]
        onActivated: Qt.quit()
    }
    Shortcut {
        enabled: keys.closes
        sequences: [StandardKey.Close]
        onActivated: keys.window.close()
    }
}
