import QtQuick
import Zorvik

// The welcome flow's content: the step dots, the current step and the footer
// with its way back (or out) and its way on. Tab reaches every control in
// reading order, the step's own and then the footer's, left to right.
// Return is the window's default action, the prominent button's way on,
// wherever the keyboard rests, unless it sends the planner's request instead.
// It goes to the flow before the focused control sees it: some desktops'
// themes let a focused button take Return as a press, which would step a
// time or tick a starter instead of moving on. Space presses the focused
// control, so a Tab onto "Skip setup" followed by Return still moves on.
// Escape goes back wherever Back is offered.
FocusScope {
    id: root

    required property WelcomePresentation flow
    readonly property ThemePalette colors: Theme.dark
    readonly property themeSurfaces surfaces: Theme.welcomeSurfaces(Appearance.isDark)

    implicitWidth: 560
    implicitHeight: 600

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.visible && root.flow.returnMovesOn && root.flow.canMove
        onActivated: root.moveOn()
    }
    Keys.onEscapePressed: event => {
        if (!flow.showsSkip && flow.canMove) {
            flow.goBack()
            event.accepted = true
        }
    }

    // A time being typed is taken as it stands (the field reads it as it
    // loses the keyboard) before the step it belongs to goes.
    function moveOn() {
        const item = root.Window.activeFocusItem
        if (item && item.cursorPosition !== undefined)
            item.focus = false
        flow.primaryAction()
    }

    Rectangle {
        anchors.fill: parent
        color: root.surfaces.background
    }

    WelcomeStepDots {
        id: dots
        anchors.top: parent.top
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        current: root.flow.step
        count: root.flow.stepCount
        label: root.flow.stepLabel
    }

    // A step taller than the window (the planner above all six starters)
    // scrolls instead of running under the step dots and the footer.
    // The focus ring stands outside a control's edge: the clipped area keeps
    // `ringRoom` beyond the step's 40 on either side for it.
    Flickable {
        id: stage
        readonly property real ringRoom: 6
        objectName: "stage"
        anchors.top: dots.bottom
        anchors.bottom: footer.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 40 - ringRoom
        anchors.rightMargin: 40 - ringRoom
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, stepLoader.height + 2 * ringRoom)
        interactive: stepLoader.height + 2 * ringRoom > height
        boundsBehavior: Flickable.StopAtBounds

        Loader {
            id: stepLoader
            objectName: "step"
            anchors.centerIn: parent
            width: parent.width - 2 * stage.ringRoom
            sourceComponent: [intro, hours, starters, alerts, ready][root.flow.step]
            onLoaded: {
                stage.contentY = 0
                fadeIn.restart()
            }

            NumberAnimation {
                id: fadeIn
                target: stepLoader.item
                property: "opacity"
                from: 0
                to: 1
                duration: 200
                easing.type: Easing.InOutQuad
            }
        }
    }

    Component {
        id: intro
        WelcomeIntroStep {
            colors: root.colors
        }
    }
    Component {
        id: hours
        WelcomeHoursStep {
            flow: root.flow
            colors: root.colors
            surfaces: root.surfaces
        }
    }
    Component {
        id: starters
        WelcomeStartersStep {
            flow: root.flow
            colors: root.colors
            surfaces: root.surfaces
        }
    }
    Component {
        id: alerts
        WelcomeAlertsStep {
            flow: root.flow
            colors: root.colors
        }
    }
    Component {
        id: ready
        WelcomeReadyStep {
            flow: root.flow
            colors: root.colors
        }
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 36 + 40

        // Return is left to the window (the default action): skipping the
        // whole setup takes a click or Space on the focused link.
        Text {
            objectName: "skipButton"
            visible: root.flow.showsSkip
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Skip setup")
            font.pixelSize: 13
            color: skipArea.containsMouse ? root.colors.textPrimary : root.colors.textSecondary
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: root.flow.skip()
            activeFocusOnTab: true
            Keys.onSpacePressed: root.flow.skip()
            FocusOutline { shown: parent.activeFocus; cornerRadius: 4; gap: 4; colors: root.colors }

            MouseArea {
                id: skipArea
                anchors.fill: parent
                anchors.margins: -6
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.flow.skip()
            }
        }

        CapsuleButton {
            objectName: "backButton"
            visible: !root.flow.showsSkip
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            capsuleHeight: 36
            colors: root.colors
            focusPolicy: Qt.StrongFocus
            text: qsTr("Back")
            enabled: root.flow.canMove
            onClicked: root.flow.goBack()
        }

        CapsuleButton {
            objectName: "primaryButton"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            kind: CapsuleButton.Prominent
            capsuleHeight: 36
            colors: root.colors
            focusPolicy: Qt.StrongFocus
            text: root.flow.primaryTitle
            enabled: root.flow.canMove
            onClicked: root.flow.primaryAction()
        }
    }
}
