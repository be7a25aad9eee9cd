import QtQuick
import Zorvik

// The Focus card's small ring: a track, the accent arc of the phase still
// left starting at the top, and the time left inside. One element for
// accessibility, read as the time followed by "left".
Item {
    id: root

    property real progress: 0
    property string text
    property real lineWidth: 2.6
    property ThemePalette colors: Theme.colors

    implicitWidth: 40
    implicitHeight: 40
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%1 left").arg(text)

    // Painted strokes: the same picture under OpenGL and the software
    // renderer, which drew a shape's multisampled layer empty on a dense screen.
    RingStroke {
        anchors.fill: parent
        lineWidth: root.lineWidth
        color: root.colors.track
    }
    RingStroke {
        anchors.fill: parent
        visible: root.progress > 0
        lineWidth: root.lineWidth
        color: root.colors.accent
        roundCap: true
        startAngle: -90
        sweepAngle: 360 * Math.max(0, Math.min(1, root.progress))
    }

    Text {
        objectName: "ringTime"
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        text: root.text
        textFormat: Text.PlainText
        color: root.colors.textPrimary
        font.pixelSize: 10
        font.weight: Font.DemiBold
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        Accessible.ignored: true
    }
}
