import QtQuick
import Zorvik

// The round badge of the card: the exercise figure or the reminder's symbol
// on a tinted disc, ringed by the running break's countdown.
Item {
    id: root

    required property AlertContentPresentation alert

    width: 64
    height: 64

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(AlertViewRules.accent.r, AlertViewRules.accent.g, AlertViewRules.accent.b, 0.16)
    }

    Item {
        id: ring
        objectName: "ring"
        anchors.fill: parent
        opacity: root.alert.breakRuns ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }

        // The ring's circle runs 1.5 inside the badge's edge, so the outer edge
        // of its 3-point stroke meets the edge (the border is drawn inwards).
        Rectangle {
            objectName: "ringTrack"
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 3
            border.color: Qt.rgba(1, 1, 1, 0.12)
        }

        // Painted, so that the software renderer, which draws no shader
        // effects, shows the ring too.
        GradientArc {
            objectName: "ringArc"
            anchors.fill: parent
            strokeWidth: 3
            startAngle: -90
            sweepAngle: 360 * root.alert.countdown.progress
            firstColor: AlertViewRules.accentFirst
            lastColor: AlertViewRules.accentLast
        }
    }

    ExerciseFigureItem {
        anchors.fill: parent
        anchors.margins: 8
        visible: root.alert.hasFigure
        animation: root.alert.figure
        playbackMode: root.alert.breakRuns ? ExerciseFigureItem.Loop : ExerciseFigureItem.Once
        startedAt: root.alert.figureStart
        reduceMotion: Appearance.reducesMotion
        firstColor: AlertViewRules.accentFirst
        lastColor: AlertViewRules.accentLast
    }

    SymbolIcon {
        id: symbol
        anchors.centerIn: parent
        visible: !root.alert.hasFigure
        name: root.alert.systemImage
        pointSize: 26
        weight: Font.DemiBold
        gradient: AccentGradient {}
    }

    SequentialAnimation {
        running: !root.alert.hasFigure && !Appearance.reducesMotion
        PauseAnimation { duration: 250 }
        NumberAnimation { target: symbol; property: "scale"; to: 1.15; duration: 140; easing.type: Easing.OutQuad }
        NumberAnimation { target: symbol; property: "scale"; to: 1; duration: 260; easing.type: Easing.OutBack }
    }

    Accessible.role: Accessible.Graphic
    Accessible.name: root.alert.figureLabel
    Accessible.ignored: !root.alert.hasFigure
}
