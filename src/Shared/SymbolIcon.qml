import QtQuick
import Zorvik

// A symbol by name, drawn from the symbol font in one colour or, when
// `gradient` is set, filled with that gradient from top-leading to
// bottom-trailing. `effect` "pulse" or "bounce" repeats a small animation,
// unless the user asked for less motion.
Item {
    id: root

    property string name: "bell"
    property color color: Theme.colors.textPrimary
    property Gradient gradient: null
    // The symbol's size in the same units as every other length (logical
    // pixels), like a text of that size.
    property real pointSize: 13
    property int weight: Font.Normal
    property string effect: ""
    // Whether a repeating effect stands still; a symbol whose pulse belongs to
    // a status (not a movement) sets false.
    property bool reducesMotion: Appearance.reducesMotion
    readonly property bool pulsing: effect === "pulse" && !reducesMotion && visible

    implicitWidth: glyph.implicitWidth
    implicitHeight: glyph.implicitHeight

    Text {
        id: glyph
        anchors.centerIn: parent
        font.family: SymbolTable.fontFamily
        font.pixelSize: Math.max(1, Math.round(root.pointSize * 1.1))
        font.weight: root.weight
        text: SymbolTable.glyphFor(root.name)
        color: root.color
        visible: root.gradient === null
        transformOrigin: Item.Center
    }

    // A symbol with a gradient is painted with it, which every renderer
    // shows (the software one draws no shader effects). Made only for a
    // symbol that has a gradient: most have none, and a window shows dozens.
    Loader {
        anchors.fill: glyph
        active: root.gradient !== null
        sourceComponent: GradientText {
            id: painted
            readonly property Gradient gradient: root.gradient
            text: glyph.text
            font: glyph.font
            // The gradient's stops tell no one when they change, so its ends
            // are read again when it says it was updated.
            function refresh() {
                firstColor = root.gradientColorAt(0)
                lastColor = root.gradientColorAt(1)
            }
            onGradientChanged: refresh()
            Component.onCompleted: refresh()

            Connections {
                target: painted.gradient
                function onUpdated() { painted.refresh() }
            }
        }
    }

    // The gradient's colour at `position` (0 its start, 1 its end), between its stops.
    function gradientColorAt(position) {
        const stops = root.gradient ? Array.from(root.gradient.stops).sort((a, b) => a.position - b.position) : []
        if (stops.length === 0)
            return root.color
        if (position <= stops[0].position)
            return stops[0].color
        for (let i = 1; i < stops.length; ++i) {
            const before = stops[i - 1]
            const after = stops[i]
            if (position <= after.position) {
                const span = after.position - before.position
                const t = span > 0 ? (position - before.position) / span : 1
                return Qt.rgba(before.color.r + t * (after.color.r - before.color.r),
                               before.color.g + t * (after.color.g - before.color.g),
                               before.color.b + t * (after.color.b - before.color.b),
                               before.color.a + t * (after.color.a - before.color.a))
            }
        }
        return stops[stops.length - 1].color
    }

    SequentialAnimation {
        running: root.pulsing
        loops: Animation.Infinite
        onStopped: root.opacity = 1
        NumberAnimation { target: root; property: "opacity"; to: 0.35; duration: 700; easing.type: Easing.InOutSine }
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: 700; easing.type: Easing.InOutSine }
    }

    SequentialAnimation {
        running: root.effect === "bounce" && !root.reducesMotion && root.visible
        loops: Animation.Infinite
        onStopped: root.scale = 1
        NumberAnimation { target: root; property: "scale"; to: 1.18; duration: 160; easing.type: Easing.OutQuad }
        NumberAnimation { target: root; property: "scale"; to: 1; duration: 260; easing.type: Easing.OutBack }
        PauseAnimation { duration: 900 }
    }
}
