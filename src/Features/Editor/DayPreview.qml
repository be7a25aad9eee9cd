import QtQuick
import Zorvik

// The draft's alerts on its reference day, or the orange warning with two
// fixes when the draft as set would never fire.
Rectangle {
    id: root

    required property DayPreviewPresentation presentation
    property ThemePalette colors: Theme.colors
    readonly property color orange: colors.warning

    component LinkButton: PlainButton {
        id: link
        FocusOutline { }
        focusPolicy: Qt.StrongFocus
        contentItem: Text {
            text: link.text
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.underline: link.visualFocus
            color: root.colors.accent
        }
    }

    implicitHeight: presentation.neverFires ? warning.implicitHeight + 24 : plan.implicitHeight + 12
    radius: 12
    color: presentation.neverFires ? Qt.rgba(orange.r, orange.g, orange.b, 0.1) : colors.windowBackground

    Column {
        id: plan
        objectName: "planPanel"
        visible: !root.presentation.neverFires
        x: 12
        y: 10
        width: root.width - 24
        spacing: 2

        Item {
            width: parent.width
            height: countLine.implicitHeight
            Text {
                id: countLine
                objectName: "countLine"
                textFormat: Text.StyledText
                text: "<b><font color='" + root.colors.textPrimary + "'>" + escaped(root.presentation.countText)
                      + "</font></b> " + escaped(root.presentation.windowText)
                font.pixelSize: 12
                color: root.colors.textSecondary
                function escaped(s) { return s.replace(/&/g, "&amp;").replace(/</g, "&lt;") }
            }
            Text {
                objectName: "rangeText"
                anchors.right: parent.right
                text: root.presentation.rangeText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: root.colors.textSecondary
            }
        }
        DayTimeline {
            width: parent.width
            presentation: root.presentation.timeline
            colors: root.colors
        }
    }

    Column {
        id: warning
        objectName: "neverFiresPanel"
        visible: root.presentation.neverFires
        x: 12
        y: 12
        width: root.width - 24
        spacing: 6

        Row {
            spacing: 6
            SymbolIcon { name: "exclamationmark.triangle.fill"; pointSize: 12; color: root.orange }
            Text {
                text: root.presentation.warningTitle
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: root.orange
            }
        }
        Text {
            width: parent.width
            text: root.presentation.warningDetail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: root.colors.textSecondary
        }
        Row {
            spacing: 14
            LinkButton {
                objectName: "startFix"
                text: root.presentation.startFixText
                onClicked: root.presentation.applyStartFix()
            }
            LinkButton {
                objectName: "moveFix"
                text: root.presentation.moveFixText
                onClicked: root.presentation.applyMoveFix()
            }
        }
    }
}
