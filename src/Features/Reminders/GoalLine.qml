import QtQuick
import Zorvik

// The user's one goal for today: a quote with "Set today's goal" while none
// is set, the goal with its done toggle, or the editor while writing it.
Item {
    id: root

    required property RemindersScreenPresentation presentation
    property ThemePalette colors: Theme.dark
    property bool isEditing: false

    implicitWidth: 520
    implicitHeight: 32

    function startEditing(text) {
        root.isEditing = true
        const field = editor.item.field
        field.text = text
        field.forceActiveFocus()
    }

    // Editor, made while the goal is being written.
    Loader {
        id: editor
        active: root.isEditing
        visible: active
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: Rectangle {
            readonly property alias field: field
            width: Math.min(editorRow.implicitWidth + 24, root.width)
            height: 32
            radius: 16
            color: Qt.rgba(1, 1, 1, 0.08)
            border.width: 1
            border.color: Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, 0.6)

            Row {
                id: editorRow
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: "target"; color: root.colors.accent }
                ThemeTextField {
                    id: field
                    objectName: "goalField"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 380
                    placeholderText: qsTr("What's your one goal for today?")
                    colors: root.colors
                    background: null
                    Keys.onReturnPressed: { root.presentation.saveGoal(text); root.isEditing = false }
                    Keys.onEnterPressed: { root.presentation.saveGoal(text); root.isEditing = false }
                    Keys.onEscapePressed: root.isEditing = false
                }
                TextButton {
                    anchors.verticalCenter: parent.verticalCenter
                    colors: root.colors
                    text: qsTr("Save")
                    enabled: field.text.replace(/[ \t]/g, "").length > 0
                    onClicked: { root.presentation.saveGoal(field.text); root.isEditing = false }
                }
                TextButton {
                    anchors.verticalCenter: parent.verticalCenter
                    colors: root.colors
                    color: root.colors.textSecondary
                    weight: Font.Medium
                    text: qsTr("Cancel")
                    onClicked: root.isEditing = false
                }
            }
        }
    }

    // Goal.
    Row {
        visible: !root.isEditing && root.presentation.hasGoal
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        HoverHandler { id: goalHover }

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.presentation.goalDone ? "checkmark.circle.fill" : "circle"
            color: root.presentation.goalDone ? root.colors.accent : root.colors.textSecondary
            pointSize: 17
            Accessible.role: Accessible.Button
            Accessible.name: root.presentation.goalDone ? qsTr("Mark the goal as not done") : qsTr("Mark the goal as done")
            TapHandler { onTapped: root.presentation.toggleGoal() }
            activeFocusOnTab: true
            Keys.onSpacePressed: root.presentation.toggleGoal()
            Keys.onReturnPressed: root.presentation.toggleGoal()
            FocusOutline { shown: parent.activeFocus; cornerRadius: parent.width / 2; colors: root.colors }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Today:")
            font.pixelSize: 14
            color: root.colors.textSecondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - 260)
            text: root.presentation.goalText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 14
            font.weight: Font.DemiBold
            font.strikeout: root.presentation.goalDone
            color: root.presentation.goalDone ? root.colors.textSecondary : root.colors.textPrimary
            LazyToolTip { shown: goalHover.hovered; text: root.presentation.goalText }
        }
        Text {
            visible: root.presentation.goalDone
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Nice work.")
            font.pixelSize: 14
            color: root.colors.accent
        }
        Repeater {
            model: goalHover.hovered ? [
                { symbol: "pencil", label: qsTr("Edit the goal"), edit: true },
                { symbol: "xmark", label: qsTr("Clear the goal"), edit: false } ] : []
            Rectangle {
                required property var modelData
                objectName: modelData.edit ? "editGoal" : "clearGoal"
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                radius: 11
                color: Qt.rgba(1, 1, 1, 0.08)
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                activeFocusOnTab: true
                Keys.onSpacePressed: modelData.edit ? root.startEditing(root.presentation.goalText) : root.presentation.clearGoal()
                Keys.onReturnPressed: modelData.edit ? root.startEditing(root.presentation.goalText) : root.presentation.clearGoal()
                FocusOutline { shown: parent.activeFocus; cornerRadius: 11; colors: root.colors }
                // The label is the help as well.
                readonly property string help: modelData.label
                readonly property bool helpShown: buttonHover.hovered
                ThemeToolTip { visible: parent.helpShown; text: parent.help; delay: 500; colors: root.colors }
                HoverHandler { id: buttonHover }
                SymbolIcon {
                    anchors.centerIn: parent
                    name: parent.modelData.symbol
                    pointSize: 10
                    weight: Font.Bold
                    color: root.colors.textSecondary
                }
                TapHandler {
                    onTapped: parent.modelData.edit ? root.startEditing(root.presentation.goalText)
                                                    : root.presentation.clearGoal()
                }
            }
        }
    }

    // Quote.
    Row {
        visible: !root.isEditing && !root.presentation.hasGoal
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        spacing: 12

        Text {
            id: quote
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - setGoal.width - 12)
            text: "\u201C" + root.presentation.quoteText + "\u201D"
                  + (root.presentation.quoteAuthor.length > 0 ? "  " + root.presentation.quoteAuthor : "")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 14
            font.italic: true
            color: Qt.rgba(root.colors.textPrimary.r, root.colors.textPrimary.g, root.colors.textPrimary.b, 0.85)
            HoverHandler { id: quoteHover }
            LazyToolTip { shown: quoteHover.hovered; text: root.presentation.quoteTooltip }
        }
        Rectangle {
            id: setGoal
            objectName: "setGoal"
            anchors.verticalCenter: parent.verticalCenter
            width: setGoalRow.implicitWidth + 20
            height: 24
            radius: 12
            color: Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, 0.14)
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Set today's goal")
            activeFocusOnTab: true
            Keys.onSpacePressed: root.startEditing("")
            Keys.onReturnPressed: root.startEditing("")
            Keys.onEnterPressed: root.startEditing("")
            FocusOutline { shown: setGoal.activeFocus; cornerRadius: 12; colors: root.colors }
            Row {
                id: setGoalRow
                anchors.centerIn: parent
                spacing: 4
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: "plus"; pointSize: 11.5; color: root.colors.accent }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Set today's goal")
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: root.colors.accent
                }
            }
            TapHandler { onTapped: root.startEditing("") }
        }
    }
}
