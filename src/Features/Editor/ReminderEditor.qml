import QtQuick
import Zorvik

// The card in which a reminder is created or changed: the describe box (new
// reminders, while a model is available), icon, name and note with the title
// assistant's offer, start time, interval, break timer, the away switch, the
// animation, the day preview and the buttons. It edits the draft only; Save,
// Cancel and Delete go to the host through the presentation's requests.
// Escape cancels, Ctrl+Return saves.
FocusScope {
    id: root

    required property ReminderEditorPresentation presentation
    readonly property ReminderDraft draft: presentation.draft
    property ThemePalette colors: Theme.colors

    implicitWidth: 520
    implicitHeight: column.implicitHeight + 36
    width: 520
    Accessible.role: Accessible.Dialog
    Accessible.name: presentation.accessibilityLabel

    Component.onCompleted: {
        presentation.opened()
        if (presentation.showsDescribeBox)
            describeField.forceActiveFocus()
        else
            nameField.forceActiveFocus()
    }

    // A disabled editor (one leaving the screen) takes no keys.
    Shortcut { enabled: root.enabled; sequence: StandardKey.Cancel; onActivated: root.presentation.cancel() }
    Shortcut { enabled: root.enabled; sequences: ["Ctrl+Return", "Ctrl+Enter"]; onActivated: root.presentation.save() }

    component Caption: Row {
        property string text
        property string symbol
        spacing: 4
        SymbolIcon { name: parent.symbol; pointSize: 11; weight: Font.DemiBold; color: root.colors.textTertiary }
        Text { text: parent.text; font.pixelSize: 11; font.weight: Font.DemiBold; color: root.colors.textTertiary }
    }

    // A soft shadow below the card, drawn as a few widening translucent
    // layers so that it shows on every scene graph backend.
    Repeater {
        model: 4
        Rectangle {
            required property int index
            x: -2 * index
            y: 4 + 4 * index
            width: root.width + 4 * index
            height: root.height
            radius: 20 + 2 * index
            color: Qt.rgba(0, 0, 0, 0.07 - 0.015 * index)
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: root.colors.card
        border.width: 0.5
        border.color: root.colors.cardEdge
    }

    Column {
        id: column
        x: 22
        y: 20
        width: root.width - 44
        spacing: 16

        // The describe box.
        Column {
            objectName: "describeBox"
            visible: root.presentation.showsDescribeBox
            width: parent.width
            spacing: 6
            readonly property DraftAssist assist: root.presentation.draftAssist
            readonly property bool filling: assist.phase === DraftAssist.Filling

            Rectangle {
                width: parent.width
                height: Math.max(40, describeRow.implicitHeight + 8)
                radius: 12
                color: Qt.rgba(root.colors.accentTint.r, root.colors.accentTint.g, root.colors.accentTint.b,
                               root.colors.accentTint.a * 0.7)
                border.width: describeField.activeFocus ? 1.5 : 1
                border.color: parent.filling ? "transparent"
                              : (describeField.activeFocus ? root.colors.accent
                                 : Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, 0.3))
                ThinkingGlow { anchors.fill: parent; active: parent.parent.filling; cornerRadius: 12 }
                Row {
                    id: describeRow
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 17
                    spacing: 8
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "sparkles"; pointSize: 13; weight: Font.DemiBold; color: root.colors.accent
                        effect: describeRow.parent.parent.filling ? "pulse" : ""
                    }
                    ThemeTextField {
                        id: describeField
                        objectName: "describeField"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 21 - 8 - fillButton.width - 8
                        background: null
                        colors: root.colors
                        placeholderText: qsTr("Describe what you need, e.g. drink water every hour")
                        text: root.presentation.draftAssist.request
                        onTextEdited: root.presentation.draftAssist.request = text
                        onAccepted: root.presentation.fill()
                    }
                    CapsuleButton {
                        id: fillButton
                        objectName: "fillButton"
                        anchors.verticalCenter: parent.verticalCenter
                        kind: CapsuleButton.Prominent
                        capsuleHeight: 28
                        text: qsTr("Fill In")
                        enabled: root.presentation.draftAssist.canFill
                        opacity: enabled ? 1 : 0.5
                        onClicked: root.presentation.fill()
                    }
                }
            }
            Item {
                width: parent.width
                height: statusText.implicitHeight
                Text {
                    id: statusText
                    objectName: "describeStatus"
                    x: 4
                    visible: parent.parent.assist.phase !== DraftAssist.Filling
                    width: parent.width - 4
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    readonly property int phase: parent.parent.assist.phase
                    text: phase === DraftAssist.Failed ? parent.parent.assist.message
                          : phase === DraftAssist.Filled ? qsTr("✓ Filled in. Check the fields below, then Save.")
                          : qsTr("AI fills in the name, note, timing and icon. Or set them up yourself below.")
                    color: phase === DraftAssist.Failed ? root.colors.warning
                           : phase === DraftAssist.Filled ? root.colors.accent : root.colors.textTertiary
                }
                ThinkingLabel {
                    x: 4
                    visible: parent.parent.assist.phase === DraftAssist.Filling
                    showsIcon: false
                    title: qsTr("Filling in the name, note and timing…")
                    font.pixelSize: 12
                }
            }
        }

        // Icon, name, note and the title assistant.
        Row {
            width: parent.width
            spacing: 14
            SymbolPickerButton {
                objectName: "symbolPicker"
                shown: root.draft.displaySymbol
                symbols: animationPicker.presentation.symbols
                colors: root.colors
                onChosen: name => root.draft.symbolName = name
            }
            Column {
                width: parent.width - 48 - 14
                ThemeTextField {
                    id: nameField
                    objectName: "nameField"
                    width: parent.width
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    colors: root.colors
                    cornerRadius: 9
                    placeholderText: qsTr("Reminder name")
                    leftPadding: 10; rightPadding: 10; topPadding: 7; bottomPadding: 7
                    text: root.draft.title
                    onTextEdited: root.draft.title = text
                    onAccepted: root.presentation.commitTitle()
                    onActiveFocusChanged: if (!activeFocus) root.presentation.commitTitle()
                }
                Item { width: 1; height: 6 }
                ThemeTextArea {
                    id: noteField
                    objectName: "noteField"
                    width: parent.width
                    font.pixelSize: 13
                    colors: root.colors
                    cornerRadius: 9
                    wrapMode: TextEdit.Wrap
                    placeholderText: qsTr("Add a note (shown in the alert)")
                    leftPadding: 10; rightPadding: 10; topPadding: 7; bottomPadding: 7
                    height: Math.min(implicitHeight, font.pixelSize * 3 * 1.3 + 14)
                    text: root.draft.details
                    onTextChanged: if (text !== root.draft.details) root.draft.details = text
                }
                // Fades in and out while the rows below move on the card's
                // spring; the gap above it is inside, so nothing jumps.
                Item {
                    id: suggestionArea
                    readonly property bool shown: root.presentation.showsSuggestion || root.presentation.showsThinking
                    width: parent.width
                    height: shown ? suggestion.implicitHeight + 6 : 0
                    opacity: shown ? 1 : 0
                    visible: height > 0 || opacity > 0
                    clip: true
                    Behavior on height {
                        enabled: !Appearance.reducesMotion
                        NumberAnimation { duration: EditorMotion.cardDuration; easing: EditorMotion.cardEasing }
                    }
                    Behavior on opacity {
                        enabled: !Appearance.reducesMotion
                        NumberAnimation { duration: EditorMotion.cardDuration; easing: EditorMotion.cardEasing }
                    }
                    SuggestionLine {
                        id: suggestion
                        objectName: "suggestionLine"
                        width: parent.width
                        y: 6
                        thinking: root.presentation.showsThinking
                        assist: root.presentation.titleAssist
                        colors: root.colors
                        onApplied: root.presentation.applySuggestion()
                    }
                }
            }
        }

        // Start time and interval.
        Row {
            width: parent.width
            spacing: 18
            Column {
                spacing: 7
                Caption { text: qsTr("Starts at"); symbol: "clock" }
                TimeStepper {
                    objectName: "startStepper"
                    hour: root.draft.startHour
                    minute: root.draft.startMinute
                    colors: root.colors
                    onEdited: (hour, minute) => root.draft.setStartTime(hour, minute)
                }
            }
            Column {
                spacing: 7
                width: parent.width - x
                Caption { text: qsTr("Repeats every"); symbol: "repeat" }
                PillChooser {
                    objectName: "intervalPills"
                    width: parent.width
                    kind: PillChooserPresentation.Interval
                    value: root.draft.intervalMinutes
                    colors: root.colors
                    onChosen: value => root.draft.intervalMinutes = value
                }
            }
        }

        // Break timer, away switch and animation.
        Column {
            width: parent.width
            spacing: 7
            Caption { text: qsTr("Break timer in the alert"); symbol: "timer" }
            PillChooser {
                objectName: "durationPills"
                width: parent.width
                kind: PillChooserPresentation.Break
                value: root.draft.durationSeconds
                colors: root.colors
                onChosen: value => root.draft.durationSeconds = value
            }
            ThemeSwitch {
                id: awaySwitch
                objectName: "awaySwitch"
                topPadding: 4
                spacing: 6
                trackWidth: 30
                trackHeight: 18
                colors: root.colors
                text: qsTr("Stepping away from the computer counts as done")
                checked: root.draft.skipsWhenAway
                onToggled: root.presentation.setAwayChoice(checked)
            }
            Item { width: 1; height: 6 }
            AnimationPicker {
                id: animationPicker
                objectName: "animationPicker"
                choice: root.draft.animationChoice
                title: root.draft.title
                colors: root.colors
                onChosen: choice => root.draft.animationChoice = choice
            }
        }

        DayPreview {
            objectName: "dayPreview"
            width: parent.width
            presentation: root.presentation.dayPreview
            colors: root.colors
        }

        // Why the last save or delete did not happen; the draft keeps the
        // user's values so it can be tried again.
        Text {
            objectName: "editorError"
            visible: text !== ""
            width: parent.width
            wrapMode: Text.Wrap
            text: root.presentation.errorText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.colors.now
        }

        Rectangle { width: parent.width; height: 1; color: root.colors.cardEdge }

        Item {
            width: parent.width
            height: buttons.implicitHeight
            TextButton {
                objectName: "deleteButton"
                anchors.verticalCenter: buttons.verticalCenter
                visible: !root.presentation.isNew
                colors: root.colors
                color: root.colors.now
                symbol: "trash"
                pixelSize: 13
                text: qsTr("Delete")
                onClicked: root.presentation.remove()
            }
            Row {
                id: buttons
                anchors.right: parent.right
                spacing: 8
                CapsuleButton {
                    id: previewButton
                    objectName: "previewButton"
                    colors: root.colors
                    text: qsTr("Preview Alert")
                    onClicked: root.presentation.previewAlert()
                    contentItem: Row {
                        spacing: 5
                        SymbolIcon {
                            objectName: "previewSymbol"
                            anchors.verticalCenter: parent.verticalCenter
                            name: "play.fill"
                            pointSize: 11
                            color: root.colors.textPrimary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: previewButton.text
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: previewButton.textColor
                        }
                    }
                }
                CapsuleButton {
                    objectName: "cancelButton"
                    colors: root.colors
                    text: qsTr("Cancel")
                    onClicked: root.presentation.cancel()
                }
                CapsuleButton {
                    objectName: "saveButton"
                    kind: CapsuleButton.Prominent
                    colors: root.colors
                    text: qsTr("Save")
                    enabled: root.presentation.canSave
                    onClicked: root.presentation.save()
                }
            }
        }
    }
}
