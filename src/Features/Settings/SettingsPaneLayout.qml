import QtQuick
import Zorvik

// The frame of every settings pane: a bold title, a one-sentence intro and
// the pane's cards below, stacked with even spacing. Below the intro, while
// a changed setting could not be saved, the reason why.
Column {
    id: root

    property string title
    property string intro
    // The system's reason, as it gave it; empty when everything is saved.
    property string saveError
    property ThemePalette colors: Theme.colors
    default property alias cards: cardColumn.data

    spacing: 16
    padding: 24

    Column {
        width: root.width - 2 * root.padding
        spacing: 6

        Text {
            objectName: "paneTitle"
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.weight: Font.Bold
            color: root.colors.textPrimary
        }
        Text {
            width: parent.width
            text: root.intro
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: root.colors.textSecondary
        }
        // Told on whichever pane the change was made, as the General pane
        // tells a refused login entry. The room is the holder's height: a
        // wrapping text bound to its own implicit height lays itself out
        // again each time it is set, in a loop.
        Item {
            visible: root.saveError.length > 0
            width: parent.width
            height: saveNotice.implicitHeight

            Text {
                id: saveNotice
                objectName: "saveError"
                width: parent.width
                text: root.saveError.length > 0
                      ? qsTr("Your change couldn't be saved: %1. Zorvik saves it as soon as it can.").arg(root.saveError)
                      : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 11
                color: root.colors.now
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }

    Column {
        id: cardColumn
        width: root.width - 2 * root.padding
        spacing: 14
    }
}
