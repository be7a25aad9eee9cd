import QtQuick
import Zorvik

// The welcome window, "Welcome to Zorvik": a fixed size, always dark, made
// anew each time it opens. Closing it in any way counts as skipping, unless
// the flow ended first.
Window {
    id: window

    required property WelcomePresentation flow

    title: qsTr("Welcome to Zorvik")
    width: 560
    height: 600
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: Theme.welcomeSurfaces(Appearance.isDark).background

    onClosing: flow.windowClosed()

    Connections {
        target: window.flow
        function onCloseRequested() {
            window.close()
        }
    }

    WindowKeys { window: window }

    WelcomeView {
        anchors.fill: parent
        flow: window.flow
        focus: true
    }
}
