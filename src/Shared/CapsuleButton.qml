import QtQuick
import QtQuick.Templates as T
import Zorvik

// The application's pill-shaped button in three kinds. The label is never
// truncated: the button grows to it. A press scales it to 0.96; hovering
// deepens the shadow of plain and destructive buttons and lightens the fill of
// a prominent one. A disabled button ignores clicks: a plain or destructive one
// is dimmed, a prominent one loses its accent for the neutral track with
// secondary text (dimmed accent on a dark window would leave dark text on dark
// green).
T.Button {
    id: root

    enum Kind { Prominent, Plain, Destructive }

    property int kind: CapsuleButton.Plain
    property real capsuleHeight: 32
    property ThemePalette colors: Theme.colors

    readonly property bool prominent: kind === CapsuleButton.Prominent
    readonly property color textColor: prominent ? (enabled ? colors.onAccent : colors.textSecondary)
                                     : kind === CapsuleButton.Destructive ? colors.now : colors.textPrimary
    // 0 away from the pointer, 1 under it; eases out over 0.15 s either way, and
    // every look the pointer changes follows it.
    property real hoverProgress: hovered ? 1 : 0
    readonly property real shadowOpacity: kind === CapsuleButton.Prominent ? 0 : 0.08 + 0.06 * hoverProgress
    readonly property real fillOpacity: kind === CapsuleButton.Prominent ? 1 - 0.12 * hoverProgress : 1
    readonly property alias pressSpring: pressSpring

    hoverEnabled: true
    leftPadding: 18
    rightPadding: 18
    topPadding: 0
    bottomPadding: 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: capsuleHeight
    opacity: enabled || prominent ? 1 : Theme.disabledOpacity
    scale: down ? 0.96 : 1

    Behavior on hoverProgress {
        NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
    }

    // A spring that answers in 0.2 s and settles with a small overshoot
    // (damping ratio 0.6). Qt steps its spring every 16 ms as
    // v += spring * offset - damping * v, x += v * 0.016; these two values put
    // that step's poles where the continuous spring's lie.
    Behavior on scale {
        SpringAnimation { id: pressSpring; spring: 11.6; damping: 0.45; epsilon: 0.001 }
    }

    contentItem: Text {
        text: root.text
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: root.textColor
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Item {
        id: backdrop
        implicitHeight: root.capsuleHeight

        readonly property color fill: !root.prominent ? root.colors.card
                                      : root.enabled ? Qt.rgba(root.colors.accent.r, root.colors.accent.g,
                                                               root.colors.accent.b, root.fillOpacity)
                                      : root.colors.track
        readonly property color shadowColor: Qt.rgba(root.colors.textPrimary.r, root.colors.textPrimary.g,
                                                      root.colors.textPrimary.b, root.shadowOpacity)
        readonly property real shadowRadius: 4 + 2 * root.hoverProgress
        // The shadow's image is painted, so every renderer draws it the same.
        CardShadow {
            anchors.fill: parent
            hollow: true
            cornerRadius: height / 2
            verticalOffset: 2
            blur: backdrop.shadowRadius
            color: backdrop.shadowColor
        }

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: backdrop.fill
        }

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "transparent"
            visible: root.kind !== CapsuleButton.Prominent
            border.width: 0.5
            border.color: root.colors.cardEdge
        }

        FocusOutline { shown: root.visualFocus; cornerRadius: height / 2; colors: root.colors }
    }
}
