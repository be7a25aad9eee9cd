import QtQuick
import Zorvik

// The hero panel's backdrop: a dark diagonal gradient with three soft glows
// whose radii follow the width, painted as one picture (see HeroBackdrop).
Item {
    id: root

    Accessible.ignored: true

    readonly property color topColor: Qt.rgba(0.05, 0.07, 0.13, 1)
    readonly property color bottomColor: Qt.rgba(0.09, 0.13, 0.23, 1)

    HeroBackdrop {
        anchors.fill: parent
        topColor: root.topColor
        bottomColor: root.bottomColor
        // The software scene graph (offscreen renders, machines without
        // OpenGL) keeps the stand-in it has always drawn: a plain top-to-bottom
        // gradient. The panel's texts are light on dark in either appearance,
        // so the band stays dark there too.
        diagonal: root.GraphicsInfo.api !== GraphicsInfo.Software
    }
}
