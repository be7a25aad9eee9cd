import QtQuick
import Zorvik

// The main window's left column: the five screens in their sections, the
// footer with the wordmark, the version and the settings button pinned under
// the list. The selection belongs to the main window: a click asks it.
Rectangle {
    id: root

    required property MainWindowModel model
    // The window is drawn as active (a selected row then turns navy on mint).
    property bool appearsActive: true
    // The offer of a newer release, shown above the footer while there is one.
    property UpdatePresentation updates: null
    property ThemePalette colors: Theme.colors

    color: Qt.rgba(colors.card.r, colors.card.g, colors.card.b, 0.55)

    Flickable {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: updateCard.top
        contentHeight: list.implicitHeight
        clip: true

        Column {
            id: list
            width: parent.width
            topPadding: 12
            spacing: 2

            Repeater {
                model: root.model.sections
                delegate: Column {
                    id: section
                    required property var modelData
                    width: list.width
                    spacing: 2

                    Text {
                        leftPadding: 20
                        topPadding: 10
                        bottomPadding: 4
                        text: qsTr(section.modelData.title)
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: root.colors.textTertiary
                    }

                    Repeater {
                        model: section.modelData.rows
                        delegate: Rectangle {
                            id: row
                            required property var modelData
                            readonly property bool selected: root.model.selection === modelData.title
                            readonly property bool active: selected && root.appearsActive

                            x: 10
                            width: list.width - 20
                            height: 30
                            radius: 6
                            color: active ? Theme.mint
                                          : selected ? Qt.rgba(root.colors.textPrimary.r, root.colors.textPrimary.g,
                                                               root.colors.textPrimary.b, 0.1)
                                                     : "transparent"

                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                x: 10
                                spacing: 8
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: row.modelData.symbol
                                    pointSize: 14
                                    color: row.active ? Theme.navy : root.colors.accent
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: row.modelData.title
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    color: row.active ? Theme.navy : root.colors.textPrimary
                                }
                            }

                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.model.select(row.modelData.title)
                            }
                            Accessible.role: Accessible.PageTab
                            Accessible.name: row.modelData.title
                            Accessible.selected: row.selected
                            activeFocusOnTab: true
                            Keys.onSpacePressed: root.model.select(row.modelData.title)
                            Keys.onReturnPressed: root.model.select(row.modelData.title)
                            Keys.onEnterPressed: root.model.select(row.modelData.title)
                            FocusOutline { shown: row.activeFocus; cornerRadius: 6; gap: 1 }
                        }
                    }
                }
            }
        }
    }

    UpdateSidebarCard {
        id: updateCard
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.bottomMargin: shown ? 8 : 0
        presentation: root.updates
        colors: root.colors
    }

    SidebarFooter {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        model: root.model
        colors: root.colors
    }
}
