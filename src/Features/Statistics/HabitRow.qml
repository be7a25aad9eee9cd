import QtQuick
import Zorvik

// A habit's icon, title with its kind, counts or mostly-missed window, and
// how much of it was kept.
Item {
    id: root

    property string title
    // "Work", "Private" or "Deleted".
    property string badge
    property bool deleted: false
    property string symbol
    property string countsText
    // The mostly-missed window; empty without one.
    property string missedText
    // The done share, 0 to 1.
    property real rate: 0
    property string percentText
    readonly property bool hasWindow: missedText !== ""

    implicitHeight: Math.max(30, texts.implicitHeight) + 20
    opacity: deleted ? 0.7 : 1

    Rectangle {
        id: icon
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        radius: 8
        color: root.deleted ? Theme.colors.track : Theme.colors.accentTint
        SymbolIcon {
            anchors.centerIn: parent
            name: root.symbol || "bell"
            pointSize: 13
            weight: Font.Medium
            color: root.deleted ? Theme.colors.textTertiary : Theme.colors.accent
        }
    }

    Column {
        id: texts
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: rightSide.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Row {
            width: parent.width
            spacing: 8
            Text {
                id: titleText
                width: Math.min(implicitWidth, parent.width - badge.width - 8)
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
                color: root.deleted ? Theme.colors.textSecondary : Theme.colors.textPrimary
            }
            Rectangle {
                id: badge
                anchors.verticalCenter: titleText.verticalCenter
                width: badgeText.implicitWidth + 12
                height: badgeText.implicitHeight + 4
                radius: height / 2
                color: Theme.colors.track
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: root.badge
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: Theme.colors.textSecondary
                }
            }
        }
        Text {
            text: root.hasWindow ? root.missedText : root.countsText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.hasWindow ? Theme.colors.warning : Theme.colors.textSecondary
        }
    }

    Row {
        id: rightSide
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Text {
            visible: root.hasWindow
            anchors.verticalCenter: parent.verticalCenter
            text: root.countsText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.colors.textSecondary
        }
        Item {
            objectName: "rateBar"
            anchors.verticalCenter: parent.verticalCenter
            width: 110
            height: 6
            Rectangle { anchors.fill: parent; radius: 3; color: Theme.colors.track }
            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, root.rate))
                height: parent.height
                radius: 3
                color: Theme.colors.accent
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: 42
            horizontalAlignment: Text.AlignRight
            text: root.percentText
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.colors.textPrimary
        }
    }
}
