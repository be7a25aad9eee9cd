import QtQuick
import QtQuick.Layouts
import Zorvik

// The card at the bottom of the main window's sidebar while a newer release
// is offered; its tooltip holds the release notes. Download leaves the
// window open.
Item {
    id: root

    property UpdatePresentation presentation: null
    property ThemePalette colors: Theme.colors
    readonly property bool shown: presentation !== null && presentation.shown

    visible: shown
    implicitWidth: shown && card.item ? card.item.implicitWidth + 24 : 0
    implicitHeight: shown && card.item ? card.item.implicitHeight : 0

    // Made only while an offer is shown: most windows never show one.
    Loader {
        id: card
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        active: root.shown
        sourceComponent: Rectangle {
            radius: 10
            color: root.colors.accentTint
            implicitWidth: column.implicitWidth + 20
            implicitHeight: column.implicitHeight + 20

            HoverHandler { id: hover }
            // Long notes wrap in a tooltip of reasonable width instead of one
            // line across the screen.
            ThemeToolTip {
                objectName: "notesTip"
                visible: hover.hovered && root.shown && root.presentation.notes.length > 0
                delay: 600
                colors: root.colors
                text: root.shown ? root.presentation.notes : ""
            }

            // The sidebar is narrow: the texts take the card's whole width and
            // wrap, with Download below them, so nothing is cut off.
            ColumnLayout {
                id: column
                anchors.fill: parent
                anchors.margins: 10
                spacing: 1

                Text {
                    textFormat: Text.PlainText
                    objectName: "title"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: qsTr("Update available")
                    color: root.colors.textPrimary
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "label"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: root.shown ? root.presentation.label : ""
                    color: root.colors.textSecondary
                    font.pixelSize: 11
                }
                CapsuleButton {
                    objectName: "download"
                    Layout.topMargin: 7
                    kind: CapsuleButton.Prominent
                    capsuleHeight: 24
                    text: qsTr("Download")
                    onClicked: root.presentation.download()
                }
            }
        }
    }
}
