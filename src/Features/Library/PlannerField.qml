import QtQuick
import Zorvik

// The planner's request field: a heading with its hint, then the words, the
// planner's status and "Plan It". The owner starts the work: `warmUpRequested`
// each time the field gains focus, `planRequested` on "Plan It" or Return
// while the planner can plan.
Column {
    id: root

    required property PlannerModel model
    property ThemePalette colors: Theme.colors
    readonly property alias field: field

    signal warmUpRequested()
    signal planRequested()

    spacing: 8
    width: parent ? parent.width : implicitWidth

    Row {
        width: root.width
        spacing: 10
        bottomPadding: 4

        Rectangle {
            width: 30
            height: 30
            radius: 8
            color: root.colors.accentTint
            SymbolIcon {
                anchors.centerIn: parent
                name: "sparkles"
                pointSize: 13
                weight: Font.DemiBold
                color: root.colors.accent
                effect: root.model.planning ? "pulse" : ""
            }
        }

        Column {
            width: root.width - 40
            spacing: 2
            Text {
                width: parent.width
                text: qsTr("What do you want from Zorvik?")
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: root.colors.textPrimary
            }
            Text {
                width: parent.width
                text: qsTr("Say it in your own words. Zorvik's on-device AI picks the reminders that fit best, with how often they come, and you choose which to add.")
                font.pixelSize: 12
                color: root.colors.textSecondary
                wrapMode: Text.WordWrap
            }
        }
    }

    Row {
        id: input
        width: root.width
        spacing: 8

        Rectangle {
            id: box
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(200, input.width - status.width - planButton.width - 2 * input.spacing)
            height: 34
            radius: 10
            color: root.colors.windowBackground
            border.width: 1
            border.color: root.model.planning ? "transparent" : root.colors.cardEdge

            ThemeTextField {
                id: field
                objectName: "plannerRequest"
                anchors.fill: parent
                colors: root.colors
                leftPadding: 12
                rightPadding: 12
                background: null
                font.pixelSize: 13
                color: root.colors.textPrimary
                placeholderText: qsTr("e.g. keep my posture straight, drink more water")
                placeholderTextColor: root.colors.textTertiary
                // The model cuts what is typed or pasted to its length in
                // user-perceived characters; the field drops what it cut
                // (removing keeps the binding to the model's words).
                text: root.model.request
                onTextChanged: {
                    if (text === root.model.request)
                        return
                    root.model.setTypedRequest(text)
                    if (text.length > root.model.request.length)
                        remove(root.model.request.length, text.length)
                }
                onActiveFocusChanged: if (activeFocus) root.warmUpRequested()
                onAccepted: if (root.model.canPlan) root.planRequested()
            }

            ThinkingGlow {
                anchors.fill: parent
                cornerRadius: 10
                active: root.model.planning
                colors: root.colors
            }
        }

        Item {
            id: status
            anchors.verticalCenter: parent.verticalCenter
            width: root.model.planning ? thinking.implicitWidth
                 : root.model.message !== "" ? Math.min(Math.ceil(failureMetrics.advanceWidth), Math.max(80, input.width * 0.35))
                 : 0
            height: 34

            // The message's own width, measured apart from the eliding text:
            // the text's implicit width follows the width it is given.
            TextMetrics {
                id: failureMetrics
                font: failure.font
                text: root.model.message
            }

            ThinkingLabel {
                id: thinking
                objectName: "plannerThinking"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.model.planning
                title: qsTr("Planning…")
                showsIcon: false
                font.pixelSize: 12
                colors: root.colors
            }

            Text {
                id: failure
                objectName: "plannerFailure"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                visible: root.model.message !== ""
                text: root.model.message
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: root.colors.warning
                elide: Text.ElideRight
                maximumLineCount: 1

                HoverHandler { id: failureHover }
                ThemeToolTip { visible: failureHover.hovered && failure.truncated; text: root.model.message }
            }
        }

        CapsuleButton {
            id: planButton
            objectName: "planButton"
            anchors.verticalCenter: parent.verticalCenter
            kind: CapsuleButton.Prominent
            capsuleHeight: 34
            text: qsTr("Plan It")
            enabled: root.model.canPlan
            opacity: enabled ? 1 : 0.5
            colors: root.colors
            onClicked: root.planRequested()
        }
    }
}
