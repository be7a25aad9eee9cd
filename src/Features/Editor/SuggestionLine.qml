import QtQuick
import Zorvik

// The title assistant's offer (timing, note, Apply, dismiss) or, while the
// model thinks, its placeholder.
Rectangle {
    id: root

    required property TitleAssist assist
    property bool thinking: false
    property ThemePalette colors: Theme.colors
    signal applied()

    implicitHeight: content.implicitHeight + 16
    radius: 10
    color: Qt.rgba(colors.accentTint.r, colors.accentTint.g, colors.accentTint.b,
                   colors.accentTint.a * (thinking ? 0.45 : 0.7))
    border.width: thinking ? 0 : 1
    border.color: Qt.rgba(colors.accent.r, colors.accent.g, colors.accent.b, 0.3)
    Accessible.role: thinking ? Accessible.StaticText : Accessible.Grouping
    Accessible.name: thinking ? qsTr("Thinking of a note and timing…") : assist.accessibilityText

    ThinkingGlow {
        anchors.fill: parent
        active: root.thinking
        cornerRadius: 10
    }

    Row {
        id: content
        x: 10
        y: 8
        width: root.width - 20
        spacing: 8

        SymbolIcon {
            name: "sparkles"
            pointSize: 11.5
            color: root.colors.accent
            effect: root.thinking ? "pulse" : ""
        }
        Column {
            width: content.width - x - (root.thinking ? 0 : applyButton.width + dismiss.width + 16)
            spacing: root.thinking ? 6 : 3
            ThinkingLabel {
                visible: root.thinking
                showsIcon: false
                title: qsTr("Thinking of a note and timing…")
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            ThinkingBar {
                visible: root.thinking
                barWidth: 220
                barHeight: 8
            }
            Text {
                objectName: "suggestionTiming"
                visible: !root.thinking
                text: root.assist.timingText
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: root.colors.textPrimary
            }
            Text {
                objectName: "suggestionNote"
                visible: !root.thinking && text !== ""
                width: parent.width
                text: root.assist.noteText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pixelSize: 12
                color: root.colors.textSecondary
            }
        }
        PlainButton {
            id: applyButton
            FocusOutline { }
            objectName: "applySuggestion"
            visible: !root.thinking
            focusPolicy: Qt.StrongFocus
            text: qsTr("Apply")
            contentItem: Text {
                text: applyButton.text
                font.pixelSize: 12
                font.weight: Font.DemiBold
                font.underline: applyButton.visualFocus
                color: root.colors.accent
            }
            onClicked: root.applied()
        }
        PlainButton {
            id: dismiss
            FocusOutline { }
            objectName: "dismissSuggestion"
            visible: !root.thinking
            width: 16
            height: 16
            focusPolicy: Qt.StrongFocus
            Accessible.name: qsTr("Dismiss suggestion")
            contentItem: SymbolIcon { name: "xmark"; pointSize: 10; weight: Font.Bold; color: root.colors.textSecondary }
            onClicked: root.assist.dismiss()
        }
    }
}
