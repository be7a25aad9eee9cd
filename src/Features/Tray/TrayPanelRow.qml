import QtQuick
import QtQuick.Controls
import Zorvik

// One row of the tray panel: a symbol, a title and an optional hint.
ItemDelegate {
    id: row

    property string symbol
    property string hint

    implicitHeight: 30
    leftPadding: 8
    rightPadding: 8
    background: Rectangle {
        radius: 6
        color: row.hovered || row.visualFocus ? Theme.colors.track : "transparent"
    }
    contentItem: Row {
        spacing: 8
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: row.symbol
            color: Theme.colors.textSecondary
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: row.availableWidth - 60
            text: row.text
            color: Theme.colors.textPrimary
            font.pixelSize: 13
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: row.hint
            color: Theme.colors.textTertiary
            font.pixelSize: 12
        }
    }
}
