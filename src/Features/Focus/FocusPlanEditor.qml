import QtQuick
import QtQuick.Layouts
import Zorvik

// The "Lengths" section: four ready-made plans and a custom tile, minute
// steppers while custom is chosen, and the long-break switch. All rules and
// texts are the presentation's; each control calls one of its operations.
Column {
    id: root

    required property FocusPlanEditorPresentation presentation
    property ThemePalette colors: Theme.colors
    property bool reducesMotion: Appearance.reducesMotion

    spacing: 12

    Component.onCompleted: presentation.appear()

    component LengthTile: PlainButton {
        id: tile
        FocusOutline { cornerRadius: 12 }
        property bool isOn: false
        property string big
        property string symbol
        property string middle
        property string small
        // Equal shares of the row. The card behind reports the tile's own
        // width as its implicit width, so the tile must not size by it: the
        // row would keep whatever widths it first handed out.
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
        implicitHeight: 82
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.checkable: true
        Accessible.checked: isOn
        // 1 while chosen; follows a change on the tile spring.
        property real lit: isOn ? 1 : 0
        Behavior on lit {
            enabled: !root.reducesMotion
            NumberAnimation { duration: FocusMotion.tileDuration; easing: FocusMotion.tileEasing }
        }
        readonly property color ink: Qt.tint(root.colors.textPrimary,
                                             Qt.rgba(Theme.navy.r, Theme.navy.g, Theme.navy.b, lit))
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        background: ThemeCard {
            cornerRadius: 12
            isHovered: tile.hovered && !tile.isOn
            colors: root.colors
            Behavior on hoverAmount {
                enabled: !root.reducesMotion
                NumberAnimation { duration: FocusMotion.hoverDuration; easing: FocusMotion.hoverEasing }
            }
            Item { width: tile.width; height: tile.height }
        }
        contentItem: Item {
            Rectangle {
                objectName: "tileAccent"
                anchors.fill: parent
                radius: 12
                opacity: tile.lit
                visible: opacity > 0
                gradient: AccentGradient {}
            }
            Column {
                anchors.centerIn: parent
                spacing: 0
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: tile.big !== ""
                    text: tile.big
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                    color: tile.ink
                }
                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: tile.symbol !== ""
                    name: tile.symbol
                    pointSize: 20
                    color: tile.ink
                    height: 29
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: tile.middle
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    opacity: 0.75
                    color: tile.ink
                }
                Item { width: 1; height: 4 }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: tile.small
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: tile.ink
                }
            }
        }
    }

    component StepButton: PlainButton {
        id: step
        FocusOutline { }
        property string symbol
        implicitWidth: 28
        implicitHeight: 28
        focusPolicy: Qt.StrongFocus
        opacity: enabled ? 1 : 0.4
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Accessible.role: Accessible.Button
        background: Rectangle {
            radius: 8
            color: root.colors.accentTint
        }
        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                name: step.symbol
                pointSize: 11
                weight: Font.Bold
                color: root.colors.accent
            }
        }
    }

    component MinuteStepper: Item {
        id: stepper
        property string title
        property int minutes
        property bool canShorter
        property bool canLonger
        signal shorter
        signal longer
        Layout.fillWidth: true
        implicitHeight: 38
        Accessible.role: Accessible.Grouping
        Accessible.name: title + ": " + minutes + " " + qsTr("minutes")

        ThemeCard {
            anchors.fill: parent
            cornerRadius: 12
            colors: root.colors
            Item { width: stepper.width; height: stepper.height }
        }
        RowLayout {
            anchors.fill: parent
            anchors.margins: 5
            spacing: 4
            Text {
                Layout.leftMargin: 8
                text: stepper.title
                font.pixelSize: 12
                font.weight: Font.Medium
                color: root.colors.textSecondary
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            StepButton {
                symbol: "minus"
                enabled: stepper.canShorter
                Accessible.name: stepper.title + " " + qsTr("shorter")
                onClicked: stepper.shorter()
            }
            CountingText {
                objectName: "stepperValue"
                Layout.minimumWidth: 62
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                text: qsTr("%1 min").arg(stepper.minutes)
                value: stepper.minutes
                reducesMotion: root.reducesMotion
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: root.colors.textPrimary
            }
            StepButton {
                symbol: "plus"
                enabled: stepper.canLonger
                Accessible.name: stepper.title + " " + qsTr("longer")
                onClicked: stepper.longer()
            }
        }
    }

    RowLayout {
        width: root.width
        spacing: 12

        RowLayout {
            spacing: 6
            SectionTitle {
                Layout.alignment: Qt.AlignBaseline
                title: qsTr("Lengths")
                colors: root.colors
            }
            Text {
                objectName: "nextSessionNote"
                Layout.alignment: Qt.AlignBaseline
                visible: root.presentation.appliesToNextSession
                text: qsTr("· Changes apply to the next session")
                font.pixelSize: 11
                color: root.colors.textSecondary
                maximumLineCount: 1
            }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        RowLayout {
            id: longBreak
            spacing: 8
            opacity: root.presentation.longBreakAvailable ? 1 : 0.55
            Behavior on opacity {
                enabled: !root.reducesMotion
                NumberAnimation { duration: FocusMotion.tileDuration; easing: FocusMotion.tileEasing }
            }
            ThemeToolTip { visible: longBreakHover.hovered; text: root.presentation.longBreakTooltip }
            HoverHandler { id: longBreakHover }
            SymbolIcon {
                name: "cup.and.saucer.fill"
                pointSize: 12.5
                color: root.colors.textPrimary
            }
            Text {
                text: qsTr("Long break")
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: root.colors.textPrimary
            }
            Text {
                objectName: "longBreakDetail"
                text: root.presentation.longBreakDetail
                font.pixelSize: 11
                color: root.colors.textSecondary
            }
            ThemeSwitch {
                objectName: "longBreakSwitch"
                trackWidth: 30
                trackHeight: 18
                colors: root.colors
                enabled: root.presentation.longBreakAvailable
                checked: root.presentation.longBreakOn
                Accessible.name: qsTr("Long break")
                onToggled: root.presentation.longBreakOn = checked
            }
        }
    }

    RowLayout {
        width: root.width
        spacing: 8

        Repeater {
            // By count, so that a new selection keeps the tiles (and lets
            // them switch on and off on their spring) rather than making
            // them anew.
            model: root.presentation.presets.length
            LengthTile {
                required property int index
                readonly property var preset: root.presentation.presets[index]
                objectName: "presetTile" + index
                isOn: preset.selected
                big: preset.focusMinutes
                middle: qsTr("min focus")
                small: qsTr("%1 min break").arg(preset.breakMinutes)
                Accessible.name: preset.accessibleName
                onClicked: root.presentation.choose(index)
            }
        }
        LengthTile {
            objectName: "customTile"
            isOn: root.presentation.isCustom
            symbol: "slider.horizontal.3"
            middle: qsTr("Custom")
            small: root.presentation.customDetail
            Accessible.name: qsTr("Custom lengths")
            onClicked: root.presentation.chooseCustom()
        }
    }

    // Comes with "Custom": fades in while it moves down from the top edge,
    // and the section grows to it, on the spring of the tile click; it leaves
    // the same way back.
    Item {
        id: stepperHolder
        objectName: "stepperHolder"
        property real shown: root.presentation.isCustom ? 1 : 0
        Behavior on shown {
            enabled: !root.reducesMotion
            NumberAnimation { duration: FocusMotion.controlsDuration; easing: FocusMotion.controlsEasing }
        }
        width: root.width
        height: stepperRow.implicitHeight * shown
        visible: shown > 0
        clip: shown < 1

        RowLayout {
            id: stepperRow
            objectName: "stepperRow"
            width: root.width
            y: -(1 - stepperHolder.shown) * implicitHeight
            opacity: stepperHolder.shown
            spacing: 10

            MinuteStepper {
                objectName: "focusStepper"
                Layout.preferredWidth: 1
                title: qsTr("Focus")
                minutes: root.presentation.focusMinutes
                canShorter: root.presentation.canFocusShorter
                canLonger: root.presentation.canFocusLonger
                onShorter: root.presentation.focusShorter()
                onLonger: root.presentation.focusLonger()
            }
            MinuteStepper {
                objectName: "breakStepper"
                Layout.preferredWidth: 1
                title: qsTr("Break")
                minutes: root.presentation.breakMinutes
                canShorter: root.presentation.canBreakShorter
                canLonger: root.presentation.canBreakLonger
                onShorter: root.presentation.breakShorter()
                onLonger: root.presentation.breakLonger()
            }
        }
    }
}
