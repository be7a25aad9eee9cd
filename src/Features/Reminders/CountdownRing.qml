import QtQuick
import Zorvik

// A reminder's symbol in a ring whose arc fills as its next alert nears. The
// caller passes the fill; without one (`hasProgress` false) only the track and
// a quiet symbol show. Hidden from accessibility: the card speaks for it.
Item {
    id: root

    property string symbol: "bell"
    property bool hasProgress: false
    property real progress: 0
    property real size: 34
    property bool isMuted: false
    property real lineWidth: 2.6
    property ThemePalette colors: Theme.colors
    // Whether changes of the fill ease in; a ring that starts showing
    // something else (its card reused for another reminder) takes the new
    // fill at once.
    property bool animates: true

    // The drawn fill eases towards the given one; present and absent count as
    // a change too (absent draws as an empty arc fading out).
    property real shownProgress: hasProgress ? Math.max(0, Math.min(1, progress)) : 0
    Behavior on shownProgress {
        enabled: root.animates
        NumberAnimation { duration: 400; easing.type: Easing.InOutQuad }
    }

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        objectName: "disc"
        x: 4
        y: 4
        width: Math.max(0, root.size - 8)
        height: width
        radius: width / 2
        visible: root.hasProgress
        color: root.isMuted ? root.colors.track : root.colors.accentTint
    }

    RingStroke {
        objectName: "track"
        anchors.fill: parent
        lineWidth: root.lineWidth
        color: root.colors.track
    }

    RingStroke {
        id: arc
        objectName: "arc"
        anchors.fill: parent
        visible: root.hasProgress && root.shownProgress > 0
        lineWidth: root.lineWidth
        color: root.isMuted ? root.colors.textTertiary : root.colors.accent
        roundCap: true
        startAngle: -90
        sweepAngle: 360 * root.shownProgress
    }

    SymbolIcon {
        objectName: "symbol"
        anchors.centerIn: parent
        name: root.symbol
        pointSize: 0.42 * root.size
        weight: Font.Medium
        color: !root.hasProgress ? root.colors.textTertiary
             : root.isMuted ? root.colors.textSecondary : root.colors.accent
    }
}
