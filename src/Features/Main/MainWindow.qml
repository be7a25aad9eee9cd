import QtQuick
import Zorvik

// The main window, "Zorvik": made anew each time it opens.
Window {
    id: window

    required property MainWindowModel model
    property RemindersScreenPresentation workReminders
    property RemindersScreenPresentation privateReminders
    property LibraryScreenPresentation libraryScreen
    property Component reminderEditor

    title: qsTr("Zorvik")
    width: 200 + 967
    height: 751
    minimumWidth: 200 + 724
    minimumHeight: 524
    color: Theme.colors.windowBackground

    MainView {
        anchors.fill: parent
        model: window.model
        workReminders: window.workReminders
        privateReminders: window.privateReminders
        libraryScreen: window.libraryScreen
        reminderEditor: window.reminderEditor
        appearsActive: window.active
    }
}
