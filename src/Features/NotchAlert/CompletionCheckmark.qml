import QtQuick
import Zorvik

// The check mark of the completion state; bounces once when shown.
SymbolIcon {
    id: root

    name: "checkmark.circle.fill"
    pointSize: 22
    weight: Font.DemiBold
    gradient: AccentGradient {}

    // Bounces each time it comes on screen, not when it is made.
    Component.onCompleted: if (visible && !Appearance.reducesMotion) bounce.start()
    onVisibleChanged: if (visible && !Appearance.reducesMotion) bounce.restart()

    SequentialAnimation {
        id: bounce
        NumberAnimation { target: root; property: "scale"; to: 1.15; duration: 140; easing.type: Easing.OutQuad }
        NumberAnimation { target: root; property: "scale"; to: 1; duration: 260; easing.type: Easing.OutBack }
    }
}
