import QtQuick
import QtQuick.Layouts
import Zorvik

// The "Sounds" panel: the overall volume, then the focus and the break row of
// nine sound tiles. Every edit goes straight to the presentation, which hands
// it to the sound controller; nothing here keeps state but hover.
Column {
    id: root

    required property SoundMixerPresentation presentation
    property ThemePalette colors: Theme.colors
    property bool reducesMotion: Appearance.reducesMotion

    spacing: 14

    component SoundTile: Item {
        id: tile
        property string title
        property string symbol
        property bool isOn: false
        property real level: 0.6
        signal toggled
        signal levelMoved(real value)

        implicitHeight: column.implicitHeight + 20
        // 1 while the sound is on; follows a switch on the tile spring.
        property real lit: isOn ? 1 : 0
        Behavior on lit {
            enabled: !root.reducesMotion
            NumberAnimation { duration: FocusMotion.tileDuration; easing: FocusMotion.tileEasing }
        }
        readonly property color ink: Qt.tint(Qt.rgba(root.colors.textPrimary.r, root.colors.textPrimary.g,
                                                     root.colors.textPrimary.b, 0.8),
                                             Qt.rgba(Theme.navy.r, Theme.navy.g, Theme.navy.b, lit))

        ThemeCard {
            anchors.fill: parent
            cornerRadius: 12
            isHovered: hover.hovered && !tile.isOn
            colors: root.colors
            Behavior on hoverAmount {
                enabled: !root.reducesMotion
                NumberAnimation { duration: FocusMotion.hoverDuration; easing: FocusMotion.hoverEasing }
            }
            Item { width: tile.width; height: tile.height }
        }
        Rectangle {
            objectName: "tileAccent"
            anchors.fill: parent
            radius: 12
            opacity: tile.lit
            visible: opacity > 0
            gradient: AccentGradient {}
        }
        HoverHandler { id: hover }

        Column {
            id: column
            x: 6; y: 10
            width: tile.width - 12
            spacing: 6

            PlainButton {
                id: toggle
                FocusOutline { }
                objectName: "soundToggle"
                width: parent.width
                implicitHeight: 30 + 6 + 28
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: tile.title
                Accessible.checkable: true
                Accessible.checked: tile.isOn
                onClicked: tile.toggled()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                background: Rectangle {
                    color: "transparent"
                    radius: 8
                }
                contentItem: Column {
                    spacing: 6
                    Item {
                        width: toggle.width; height: 30
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: tile.symbol
                            pointSize: 24
                            color: tile.ink
                        }
                    }
                    Text {
                        width: toggle.width; height: 28
                        text: tile.title
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignTop
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: tile.ink
                    }
                }
            }
            ThemeSlider {
                objectName: "levelSlider"
                width: parent.width
                height: 16
                // On the green tile: navy fill on a navy-tinted track.
                fillColor: Theme.navy
                trackColor: Qt.rgba(Theme.navy.r, Theme.navy.g, Theme.navy.b, 0.2)
                knobSize: 12
                from: 0; to: 1
                value: tile.level
                opacity: tile.lit
                enabled: tile.isOn
                Accessible.ignored: !tile.isOn
                Accessible.name: tile.title + " " + qsTr("volume")
                onMoved: tile.levelMoved(value)
            }
        }
    }

    component MixRow: Column {
        id: row
        property string title
        property int kind
        property var on: []
        property var levels: []
        width: root.width
        spacing: 8

        Text {
            text: row.title
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: root.colors.textSecondary
        }
        EvenGrid {
            width: row.width
            minItemWidth: 72
            spacing: 8
            Repeater {
                model: root.presentation.sounds
                SoundTile {
                    required property var modelData
                    required property int index
                    objectName: "soundTile" + index
                    title: modelData.title
                    symbol: modelData.symbol
                    isOn: row.on[index] === true
                    level: row.levels[index] !== undefined ? row.levels[index] : 0.6
                    onToggled: root.presentation.toggle(row.kind, index)
                    onLevelMoved: value => root.presentation.setLevel(row.kind, index, value)
                }
            }
        }
    }

    RowLayout {
        width: root.width
        SectionTitle { title: qsTr("Sounds"); colors: root.colors }
        Item { Layout.fillWidth: true }
        RowLayout {
            spacing: 6
            SymbolIcon { name: "speaker.fill"; pointSize: 12; color: root.colors.textSecondary }
            ThemeSlider {
                objectName: "volumeSlider"
                Layout.preferredWidth: 110
                colors: root.colors
                from: 0; to: 1
                value: root.presentation.volume
                Accessible.name: qsTr("Volume")
                onMoved: root.presentation.volume = value
            }
            SymbolIcon { name: "speaker.wave.3.fill"; pointSize: 12; color: root.colors.textSecondary }
        }
    }

    MixRow {
        objectName: "focusRow"
        title: qsTr("Focus")
        kind: SoundMixerPresentation.Focus
        on: root.presentation.focusOn
        levels: root.presentation.focusLevels
    }
    MixRow {
        objectName: "breakRow"
        title: qsTr("Breaks")
        kind: SoundMixerPresentation.Breaks
        on: root.presentation.breakOn
        levels: root.presentation.breakLevels
    }
}
