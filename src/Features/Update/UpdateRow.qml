import QtQuick
import QtQuick.Layouts
import Zorvik

// The menu-bar panel's line announcing a newer release. Empty (no size at
// all) while none is offered. Download asks the host to close the panel
// first, then opens the release's page.
Item {
    id: root

    property UpdatePresentation presentation: null
    property ThemePalette colors: Theme.colors
    readonly property bool shown: presentation !== null && presentation.shown

    signal dismissRequested()

    visible: shown
    implicitWidth: shown ? row.implicitWidth + 20 : 0
    implicitHeight: shown ? row.implicitHeight + 16 : 0

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: root.colors.accentTint
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        SymbolIcon {
            name: "arrow.down.circle.fill"
            color: root.colors.accent
            pointSize: 13
        }
        Text {
            textFormat: Text.PlainText
            objectName: "headline"
            Layout.fillWidth: true
            text: qsTr("Zorvik %1 is available").arg(root.shown ? root.presentation.label : "")
            color: root.colors.textPrimary
            font.pixelSize: 13
            font.weight: Font.Medium
            // A narrow panel breaks the headline rather than cutting the version off.
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item {
            Layout.minimumWidth: 8
            Layout.preferredWidth: 8
        }
        CapsuleButton {
            objectName: "download"
            kind: CapsuleButton.Prominent
            capsuleHeight: 24
            text: qsTr("Download")
            onClicked: {
                root.dismissRequested()
                root.presentation.download()
            }
        }
    }
}
