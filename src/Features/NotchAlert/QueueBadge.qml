import QtQuick
import Zorvik

// How many alerts wait behind the one shown; pops when the number changes,
// and its digits roll upwards to the new number.
Item {
    id: root

    property int count: 0
    property bool reduceMotion: Appearance.reducesMotion

    implicitWidth: label.implicitWidth + 14
    implicitHeight: 20
    width: implicitWidth
    height: 20

    // Pops when a shown number changes; a badge that first appears (its
    // count rising from nothing) does not.
    property int shownCount: 0
    Component.onCompleted: shownCount = count
    onCountChanged: {
        if (shownCount > 0 && count > 0) {
            leaving.text = AlertViewRules.queueText(shownCount)
            roll.restart()
            if (!root.reduceMotion)
                pop.restart()
        }
        shownCount = count
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.14)
    }

    Item {
        id: digits
        anchors.fill: parent
        clip: true
        // 0 at rest, 1 at the start of a roll: the old number has just left
        // its place upwards and the new one comes up from below. Reduced
        // motion keeps only the cross-fade.
        property real rolling: 0
        readonly property real travel: root.reduceMotion ? 0 : 12

        Text {
            id: leaving
            objectName: "leavingCount"
            anchors.horizontalCenter: parent.horizontalCenter
            y: (parent.height - height) / 2 - digits.travel * (1 - digits.rolling)
            visible: digits.rolling > 0
            opacity: digits.rolling
            font: label.font
            color: label.color
        }

        Text {
            id: label
            objectName: "count"
            anchors.horizontalCenter: parent.horizontalCenter
            y: (parent.height - height) / 2 + digits.travel * digits.rolling
            opacity: 1 - digits.rolling
            text: AlertViewRules.queueText(root.count)
            font.pixelSize: 11
            font.weight: Font.Bold
            color: Qt.rgba(1, 1, 1, 0.85)
        }
    }

    NumberAnimation {
        id: roll
        target: digits
        property: "rolling"
        from: 1
        to: 0
        duration: 260
        easing.type: Easing.OutCubic
    }

    SequentialAnimation {
        id: pop
        NumberAnimation { target: root; property: "scale"; to: 1.18; duration: 110; easing.type: Easing.OutQuad }
        NumberAnimation { target: root; property: "scale"; to: 1; duration: 220; easing.type: Easing.OutBack }
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: AlertViewRules.queueLabel(root.count)
}
