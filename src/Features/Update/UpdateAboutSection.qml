import QtQuick
import QtQuick.Layouts
import Zorvik

// The About pane's section on a newer release: what it is, what is new in
// it, and a Download button in the pane's own button style. Download leaves
// the settings window open.
Item {
    id: root

    property UpdatePresentation presentation: null
    property ThemePalette colors: Theme.colors
    readonly property bool shown: presentation !== null && presentation.shown

    visible: shown
    implicitWidth: shown ? card.implicitWidth : 0
    implicitHeight: shown ? card.implicitHeight : 0

    ThemeCard {
        id: card
        anchors.fill: parent
        colors: root.colors

        // As wide as the card, so that long notes wrap instead of pushing
        // the Download button out of sight.
        Item {
            width: card.width
            height: implicitHeight
            implicitWidth: row.implicitWidth + 28
            implicitHeight: row.implicitHeight + 28

            RowLayout {
                id: row
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 12

                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "arrow.down.circle.fill"
                    color: root.colors.accent
                    pointSize: 22
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        textFormat: Text.PlainText
                        objectName: "headline"
                        Layout.fillWidth: true
                        text: qsTr("Zorvik %1 is available").arg(root.shown ? root.presentation.label : "")
                        color: root.colors.textPrimary
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "whatsNew"
                        Layout.fillWidth: true
                        visible: root.shown && root.presentation.notes.length > 0
                        text: qsTr("What's new: %1").arg(root.shown ? root.presentation.notes : "")
                        color: root.colors.textSecondary
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                }
                // The pane's own button look, like the feedback buttons below.
                CapsuleButton {
                    objectName: "download"
                    Layout.alignment: Qt.AlignTop
                    capsuleHeight: 26
                    colors: root.colors
                    text: qsTr("Download")
                    onClicked: root.presentation.download()
                }
            }
        }
    }
}
