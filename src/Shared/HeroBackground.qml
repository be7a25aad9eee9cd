import QtQuick
import Zorvik

// The hero panel's backdrop: a dark diagonal gradient with three soft glows
// whose radii follow the width, painted as one picture.
HeroBackdrop {
    Accessible.ignored: true
    topColor: Qt.rgba(0.05, 0.07, 0.13, 1)
    bottomColor: Qt.rgba(0.09, 0.13, 0.23, 1)
    // The software scene graph (offscreen renders, machines without OpenGL)
    // keeps the stand-in it has always drawn: a plain top-to-bottom gradient.
    // The panel's texts are light on dark in either appearance, so the band
    // stays dark there too.
    diagonal: GraphicsInfo.api !== GraphicsInfo.Software
}
