import QtQuick
import Zorvik

// Every shared component once, on the window background, for the light and
// dark renders. `current` picks the entry shown.
Item {
    id: root

    property int current: 0
    readonly property var entries: [
        { name: "ThemeBackground", component: themeBackground },
        { name: "ThemeCard", component: themeCard },
        { name: "ScreenHeader", component: screenHeader },
        { name: "SectionTitle", component: sectionTitle },
        { name: "AlphaBadge", component: alphaBadge },
        { name: "CapsuleButton", component: capsuleButtons },
        { name: "EvenGrid", component: evenGrid },
        { name: "StandardAppFrame", component: standardFrame },
        { name: "HeroPanel", component: heroPanel },
        { name: "ThinkingLabel", component: thinkingLabel },
        { name: "ThinkingBar", component: thinkingBar },
        { name: "ThinkingRows", component: thinkingRows },
        { name: "ThinkingGlow", component: thinkingGlow },
        { name: "WorkdayPicker", component: workdayPicker },
        { name: "SymbolIcon", component: symbols },
        { name: "ImageResources", component: imageResources },
        { name: "ThemeControls", component: themeControls },
        { name: "FocusOutline", component: focusOutlines },
        { name: "ThemeToolTip", component: themeToolTip },
        { name: "ThemeMenu", component: themeMenu },
        { name: "ThemePopup", component: themePopup },
        { name: "QuestionDialog", component: questionDialog },
    ]
    readonly property string currentName: entries[current].name
    readonly property Item shown: loader.item

    implicitWidth: loader.implicitWidth + 48
    implicitHeight: loader.implicitHeight + 48
    width: implicitWidth
    height: implicitHeight

    // Flat, so that a component that draws nothing leaves a one-colour image.
    Rectangle { anchors.fill: parent; color: Theme.colors.windowBackground }

    Loader {
        id: loader
        x: 24
        y: 24
        sourceComponent: root.entries[root.current].component
    }

    // The white card a popup, menu or tooltip most often opens over, where
    // only its shadow sets it apart.
    component PopupCard: ThemeCard {
        anchors.fill: parent
        cornerRadius: 12
        Item {}
    }

    Component {
        id: imageResources
        Row {
            spacing: 28
            ImageResourceItem { name: "MenuBarIcon"; height: 18; ink: Theme.colors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
            ImageResourceItem { name: "MenuBarIcon"; height: 36; ink: Theme.colors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
            ImageResourceItem { name: "WordmarkAdaptive"; height: 32; dark: Appearance.isDark; anchors.verticalCenter: parent.verticalCenter }
            Rectangle {
                width: wordmark.width + 32
                height: 64
                radius: 12
                color: Theme.dark.windowBackground
                ImageResourceItem { id: wordmark; name: "Wordmark"; height: 32; anchors.centerIn: parent }
            }
        }
    }

    Component { id: themeBackground; ThemeBackground { implicitWidth: 480; implicitHeight: 260 } }

    Component {
        id: themeCard
        Row {
            spacing: 24
            padding: 12
            Repeater {
                model: [false, true]
                ThemeCard {
                    required property bool modelData
                    cornerRadius: 12
                    isHovered: modelData
                    Column {
                        padding: 16
                        spacing: 6
                        SectionTitle { title: modelData ? "Hovered card" : "Card" }
                        Text { text: "Focus length 25 min"; color: Theme.colors.textSecondary; font.pixelSize: 12 }
                    }
                }
            }
        }
    }

    Component {
        id: screenHeader
        Item {
            implicitWidth: 460
            implicitHeight: header.implicitHeight
            ScreenHeader { id: header; title: "Library"; subtitleText: "28 ready-made reminders, 6 categories" }
        }
    }

    Component { id: sectionTitle; SectionTitle { title: "Sounds for focus" } }

    Component {
        id: alphaBadge
        Row {
            spacing: 12
            Text { text: "Zorvik"; font.pixelSize: 16; font.bold: true; color: Theme.colors.textPrimary }
            AlphaBadge { shortVersion: "0.9.3"; anchors.verticalCenter: parent.verticalCenter }
        }
    }

    Component {
        id: capsuleButtons
        Column {
            spacing: 12
            Row {
                spacing: 10
                CapsuleButton { kind: CapsuleButton.Prominent; capsuleHeight: 36; text: "Start focus" }
                CapsuleButton { kind: CapsuleButton.Plain; capsuleHeight: 36; text: "Skip break" }
                CapsuleButton { kind: CapsuleButton.Destructive; capsuleHeight: 36; text: "Stop" }
            }
            Row {
                spacing: 10
                CapsuleButton { kind: CapsuleButton.Prominent; capsuleHeight: 26; text: "Disabled"; enabled: false }
                CapsuleButton { kind: CapsuleButton.Plain; capsuleHeight: 26; text: "Disabled"; enabled: false }
            }
        }
    }

    Component {
        id: evenGrid
        EvenGrid {
            width: 300
            minItemWidth: 72
            spacing: 8
            Repeater {
                model: ["waveform", "water.waves", "wind", "cloud.rain", "flame", "fan", "music.note"]
                ThemeCard {
                    required property string modelData
                    implicitHeight: 64
                    cornerRadius: 12
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: modelData
                        pointSize: 20
                        color: Theme.colors.accent
                    }
                }
            }
        }
    }

    Component {
        id: standardFrame
        StandardAppFrame {
            width: 400
            height: 220
            minWidth: 200; idealWidth: 300; maxWidth: 320
            minHeight: 100; idealHeight: 150; maxHeight: 180
            Rectangle {
                anchors.fill: parent
                color: Theme.colors.accentTint
                border.color: Theme.colors.accent
                Text { anchors.centerIn: parent; text: "screen content"; color: Theme.colors.textPrimary }
            }
        }
    }

    Component {
        id: heroPanel
        HeroPanel {
            id: panel
            width: 560
            topInset: 24
            minHeight: 130
            Text { text: "Good morning"; font.pixelSize: 22; font.bold: true; color: panel.colors.textPrimary }
            Text { text: "3 of 8 breaks taken today"; font.pixelSize: 13; color: panel.colors.textSecondary }
        }
    }

    Component {
        id: thinkingLabel
        Column {
            spacing: 12
            ThinkingLabel { title: "Planning your reminders…" }
            ThinkingLabel { title: "Writing a summary…"; showsIcon: false }
        }
    }

    Component {
        id: thinkingBar
        Column {
            spacing: 10
            width: 340
            ThinkingBar { barWidth: 340; barHeight: 10 }
            ThinkingBar { barWidth: 220; barHeight: 8 }
        }
    }

    Component { id: thinkingRows; Item { implicitWidth: 380; implicitHeight: rows.implicitHeight; ThinkingRows { id: rows; width: 380; count: 4; cornerRadius: 8 } } }

    Component {
        id: thinkingGlow
        Item {
            implicitWidth: 360
            implicitHeight: 44
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: Theme.colors.card
                ThinkingLabel { anchors.verticalCenter: parent.verticalCenter; x: 12; title: "Describe a reminder" }
            }
            ThinkingGlow { anchors.fill: parent; active: true; cornerRadius: 10 }
        }
    }

    Component {
        id: workdayPicker
        Column {
            spacing: 10
            WorkdayPicker { localeName: "en_US"; firstWeekday: 2; workdays: [2, 3, 4, 5, 6] }
            WorkdayPicker { localeName: "en_US"; firstWeekday: 2; workdays: [2, 3]; enabled: false }
        }
    }

    Component {
        id: symbols
        Grid {
            columns: 12
            spacing: 10
            Repeater {
                model: ["eye", "drop", "cup.and.saucer", "arrow.clockwise", "figure.walk", "figure.stand",
                        "figure.flexibility", "figure.mind.and.body", "wind", "lungs", "hand.raised", "dumbbell",
                        "book", "moon", "sun.max", "fork.knife", "pills", "checklist", "envelope",
                        "desktopcomputer", "brain.head.profile", "heart", "leaf", "figure.dance", "bell",
                        "no.such.symbol"]
                SymbolIcon {
                    required property string modelData
                    required property int index
                    name: modelData
                    pointSize: 18
                    color: Theme.colors.textPrimary
                    gradient: index % 5 === 0 ? accentGradient : null
                }
            }
            Gradient {
                id: accentGradient
                GradientStop { position: 0; color: Theme.mint }
                GradientStop { position: 1; color: Theme.sky }
            }
        }
    }

    Component {
        id: themeControls
        Column {
            spacing: 14
            width: 420
            Row {
                spacing: 16
                ThemeSwitch { checked: true; text: "Stepping away counts as done" }
                ThemeSwitch { checked: false }
                ThemeSwitch { checked: true; enabled: false }
            }
            Row {
                spacing: 16
                ThemeSlider { width: 140; value: 0.6 }
                ThemeSlider { width: 140; value: 0.3; enabled: false }
            }
            Rectangle {
                width: 180
                height: 40
                radius: 12
                gradient: AccentGradient {}
                ThemeSlider {
                    anchors.centerIn: parent
                    width: 150
                    value: 0.7
                    fillColor: Theme.navy
                    trackColor: Qt.rgba(Theme.navy.r, Theme.navy.g, Theme.navy.b, 0.2)
                    knobSize: 12
                }
            }
            ThemeTextField { width: 300; placeholderText: "Reminder name" }
            ThemeTextField { width: 300; text: "Drink water" }
            ThemeTextArea { width: 300; placeholderText: "Add a note (shown in the alert)" }
            ThemeMenuButton { text: "Automatic (none)" }
        }
    }

    Component {
        id: focusOutlines
        Row {
            spacing: 18
            padding: 6
            CapsuleButton { text: "Save"; kind: CapsuleButton.Prominent; FocusOutline { shown: true; cornerRadius: height / 2 } }
            CapsuleButton { text: "Cancel"; FocusOutline { shown: true; cornerRadius: height / 2 } }
            ThemeSwitch { checked: true; anchors.verticalCenter: parent.verticalCenter; FocusOutline { shown: true; cornerRadius: height / 2 } }
            ThemeTextField { width: 160; text: "Walk"; FocusOutline { shown: true; cornerRadius: 8 } }
        }
    }

    Component {
        id: themeToolTip
        Item {
            implicitWidth: 360
            implicitHeight: 190
            PopupCard {}
            CapsuleButton { id: tipped; y: 90; x: 140; text: "Change" }
            ThemeToolTip {
                parent: tipped
                delay: 0
                text: "Change working hours in Settings. Long texts wrap at a reasonable width instead of one line."
                // Shown while its entry is; a popup outlives its loader.
                visible: root.currentName === "ThemeToolTip"
            }
        }
    }

    Component {
        id: themeMenu
        Item {
            implicitWidth: 300
            implicitHeight: 290
            PopupCard {}
            ThemeMenuButton { id: opener; x: 16; y: 16; text: "Automatic (Look away)" }
            ThemeMenu {
                id: menu
                x: opener.x
                y: opener.y + opener.height + 4
                visible: root.currentName === "ThemeMenu"
                ThemeMenuItem { text: "Automatic (Look away)"; checkable: true; checked: true }
                ThemeMenuItem { text: "Breathing"; isSection: true; enabled: false }
                ThemeMenuItem { text: "Deep breaths" }
                ThemeMenuItem { text: "Box breathing"; highlighted: true }
                ThemeMenuSeparator {}
                ThemeMenuItem { text: "None" }
                ThemeMenuItem { text: "Unavailable"; enabled: false }
            }
        }
    }

    Component {
        id: themePopup
        Item {
            implicitWidth: 300
            implicitHeight: 140
            PopupCard {}
            Pill { id: anchorPill; x: 16; y: 16; label: "Custom…" }
            ThemePopup {
                parent: anchorPill
                y: anchorPill.height + 4
                visible: root.currentName === "ThemePopup"
                contentItem: Row {
                    spacing: 6
                    Text { text: "Every"; color: Theme.colors.textPrimary; font.pixelSize: 13; anchors.verticalCenter: parent.verticalCenter }
                    ThemeTextField { width: 56; text: "25" }
                    Text { text: "minutes"; color: Theme.colors.textPrimary; font.pixelSize: 13; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
    }

    Component {
        id: questionDialog
        Item {
            implicitWidth: 480
            implicitHeight: 220
            QuestionDialog {
                title: "Delete “Drink water”?"
                message: "Its history stays in Stats."
                keepText: "Cancel"
                actText: "Delete"
                visible: root.currentName === "QuestionDialog"
            }
        }
    }
}
