import QtQuick
import Zorvik

// One starter reminder to pick: its symbol, title and how often it comes. A
// starter already stored as a Work reminder shows ticked, fixed and "Added".
WelcomeCheckBox {
    id: root

    required property var row
    property themeSurfaces surfaces: Theme.welcomeSurfaces(false)

    signal toggled(bool checked)

    objectName: "starter-" + row.id
    text: row.title
    checked: row.isChecked
    enabled: !row.isAdded
    leftPadding: 12
    rightPadding: 12
    topPadding: 5
    bottomPadding: 5
    opacity: 1

    // The flow holds the picks: a click asks it, and the row shows its answer.
    checkable: false
    Accessible.checkable: true
    Accessible.checked: checked
    onClicked: root.toggled(!row.isChecked)

    background: Rectangle {
        radius: 8
        color: root.surfaces.card
        border.width: root.hovered && root.enabled ? 1 : 0
        border.color: Qt.rgba(Theme.mint.r, Theme.mint.g, Theme.mint.b, 0.5)
    }

    contentItem: Item {
        implicitHeight: 40
        implicitWidth: 360

        Row {
            x: root.indicator.width + root.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                name: root.row.symbol
                color: Theme.mint
                pointSize: 16
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                Text {
                    text: root.row.title
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: root.colors.textPrimary
                }
                Text {
                    text: root.row.detail
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.colors.textSecondary
                }
            }
        }
        Text {
            objectName: "added"
            visible: root.row.isAdded
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Added")
            font.pixelSize: 11
            color: root.colors.textSecondary
        }
    }
}
