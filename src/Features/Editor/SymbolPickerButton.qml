import QtQuick
import Zorvik

// The reminder's icon as a 48-point tile; a click opens the grid of symbols,
// and a click on one chooses it (there is no way back to automatic here).
PlainButton {
    id: root
    FocusOutline { cornerRadius: 13 }

    property string shown: "bell"
    property var symbols: []
    property ThemePalette colors: Theme.colors
    signal chosen(string name)

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    Accessible.name: qsTr("Icon")
    onClicked: grid.open()

    background: Rectangle {
        radius: 13
        color: root.colors.accentTint
    }
    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: root.shown
            pointSize: 22
            weight: Font.Medium
            color: root.colors.accent
        }
    }

    Rectangle {
        x: root.width - 12
        y: root.height - 12
        width: 16
        height: 16
        radius: 8
        color: root.colors.card
        SymbolIcon {
            anchors.centerIn: parent
            name: "chevron.down"
            pointSize: 7
            weight: Font.Bold
            color: root.colors.textSecondary
        }
    }

    ThemePopup {
        id: grid
        objectName: "symbolGrid"
        y: root.height + 6
        padding: 12
        focus: true
        colors: root.colors
        contentItem: Grid {
            columns: 6
            spacing: 6
            Repeater {
                model: root.symbols
                PlainButton {
                    FocusOutline { }
                    required property string modelData
                    objectName: "symbolCell"
                    width: 32
                    height: 32
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData
                    readonly property bool selected: modelData === root.shown
                    background: Rectangle {
                        radius: 8
                        color: parent.selected ? root.colors.accent : "transparent"
                    }
                    contentItem: Item {
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: modelData
                            pointSize: 15
                            color: parent.parent.selected ? root.colors.onAccent : root.colors.textPrimary
                        }
                    }
                    onClicked: { root.chosen(modelData); grid.close() }
                }
            }
        }
    }
}
