import QtQuick
import QtQuick.Templates as T
import Zorvik

// The application's one-line text field: a softly filled rounded box that
// turns card-white with an accent edge while typing, the theme's text and
// placeholder colours, and the focus ring when reached by the keyboard.
T.TextField {
    id: root

    property ThemePalette colors: Theme.colors
    property real cornerRadius: 8

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding, placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    // Controls take the platform theme's font, not the application's.
    font.family: Qt.application.font.family
    font.pixelSize: 13
    color: colors.textPrimary
    placeholderTextColor: colors.textTertiary
    selectionColor: Qt.rgba(colors.accent.r, colors.accent.g, colors.accent.b, 0.35)
    selectedTextColor: colors.textPrimary
    verticalAlignment: TextInput.AlignVCenter
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity

    Text {
        id: placeholder
        x: root.leftPadding
        y: root.topPadding
        width: root.width - (root.leftPadding + root.rightPadding)
        height: root.height - (root.topPadding + root.bottomPadding)
        text: root.placeholderText
        font: root.font
        color: root.placeholderTextColor
        verticalAlignment: root.verticalAlignment
        horizontalAlignment: root.horizontalAlignment
        elide: Text.ElideRight
        renderType: root.renderType
        visible: !root.length && !root.preeditText && (!root.activeFocus || root.horizontalAlignment !== Qt.AlignHCenter)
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
