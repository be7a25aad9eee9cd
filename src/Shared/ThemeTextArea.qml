import QtQuick
import QtQuick.Templates as T
import Zorvik

// The application's text box of several lines, drawn like ThemeTextField.
// Tab moves on to the next control instead of typing a tab.
T.TextArea {
    id: root

    property ThemePalette colors: Theme.colors
    property real cornerRadius: 8

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding, placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding, placeholder.implicitHeight + topPadding + bottomPadding)
    leftPadding: 8
    rightPadding: 8
    topPadding: 6
    bottomPadding: 6
    // Controls take the platform theme's font, not the application's.
    font.family: Qt.application.font.family
    font.pixelSize: 13
    color: colors.textPrimary
    placeholderTextColor: colors.textTertiary
    selectionColor: Qt.rgba(colors.accent.r, colors.accent.g, colors.accent.b, 0.35)
    selectedTextColor: colors.textPrimary
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity
    Keys.onTabPressed: event => { nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason); event.accepted = true }
    Keys.onBacktabPressed: event => { nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason); event.accepted = true }

    Text {
        id: placeholder
        x: root.leftPadding
        y: root.topPadding
        width: root.width - (root.leftPadding + root.rightPadding)
        text: root.placeholderText
        font: root.font
        color: root.placeholderTextColor
        wrapMode: Text.Wrap
        renderType: root.renderType
        visible: !root.length && !root.preeditText
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 28
        radius: root.cornerRadius
        color: root.activeFocus ? root.colors.card
               : Qt.rgba(root.colors.track.r, root.colors.track.g, root.colors.track.b, root.colors.track.a * 0.5)
        border.width: root.activeFocus ? 1.5 : 0.5
        border.color: root.activeFocus ? root.colors.accent : root.colors.cardEdge
    }

    FocusOutline { shown: root.activeFocus && (root.focusReason === Qt.TabFocusReason || root.focusReason === Qt.BacktabFocusReason); cornerRadius: root.cornerRadius; colors: root.colors }
}
