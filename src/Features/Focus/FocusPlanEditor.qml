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
        readonly property color ink: isOn ? Theme.navy : root.colors.textPrimary
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        background: ThemeCard {
            cornerRadius: 12
            isHovered: tile.hovered && !tile.isOn
            colors: root.colors
            Item { width: tile.width; height: tile.height }
        }
        contentItem: Item {
            Rectangle {
                anchors.fill: parent
                radius: 12
                visible: tile.isOn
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
            Text {
                objectName: "stepperValue"
                Layout.minimumWidth: 62
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("%1 min").arg(stepper.minutes)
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
            model: root.presentation.presets
            LengthTile {
                required property var modelData
                required property int index
                objectName: "presetTile" + index
                isOn: modelData.selected
                big: modelData.focusMinutes
                middle: qsTr("min focus")
                small: qsTr("%1 min break").arg(modelData.breakMinutes)
                Accessible.name: modelData.accessibleName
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

    RowLayout {
        objectName: "stepperRow"
        width: root.width
        spacing: 10
        visible: root.presentation.isCustom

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
