import QtQuick
import Zorvik

// The frame of every settings pane: a bold title, a one-sentence intro and
// the pane's cards below, stacked with even spacing.
Column {
    id: root

    property string title
    property string intro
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
    }

    Column {
        id: cardColumn
        width: root.width - 2 * root.padding
        spacing: 14
    }
}
