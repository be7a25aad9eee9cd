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

    // The gradient's effect and the bands below are made only for a symbol
    // that has a gradient: most have none, and a window shows dozens.
    Loader {
        id: filled
        anchors.fill: glyph
        active: root.gradient !== null && root.GraphicsInfo.api !== GraphicsInfo.Software
        source: "SymbolGradientFill.qml"
    }
    Binding { target: filled.item; property: "source"; value: glyph }
    Binding { target: filled.item; property: "gradient"; value: root.gradient }

    // The software scene graph (offscreen renders, machines without OpenGL)
    // draws no shader effects, so not the gradient above: there the symbol is
    // drawn in bands from top to bottom, each in the gradient's colour at its
    // middle.
    Loader {
        anchors.fill: glyph
        active: root.gradient !== null && root.GraphicsInfo.api === GraphicsInfo.Software
        sourceComponent: Item {
            id: banded
            readonly property int bands: 6
            readonly property Gradient gradient: root.gradient
            // The gradient's stops tell no one when they change, so the band
            // colours are worked out when it says it was updated.
            property var colors: []
            function refresh() {
                const list = []
                for (let i = 0; i < bands; ++i)
                    list.push(root.gradientColorAt((i + 0.5) / bands))
                colors = list
            }
            onGradientChanged: refresh()
            Component.onCompleted: refresh()

            Connections {
                target: banded.gradient
                function onUpdated() { banded.refresh() }
            }

            Repeater {
                model: banded.bands
                Item {
                    id: band
                    required property int index
                    readonly property real bandHeight: banded.height / banded.bands
                    // The outer bands reach past the glyph's box, so that nothing
                    // the font draws beyond it is cut off.
                    readonly property real bandTop: index === 0 ? -banded.height : index * bandHeight
                    readonly property real bandBottom: index === banded.bands - 1 ? 2 * banded.height : (index + 1) * bandHeight
                    x: -banded.width
                    y: bandTop
                    width: 3 * banded.width
                    height: bandBottom - bandTop
                    clip: true

                    Text {
                        x: banded.width
                        y: -band.bandTop
                        font: glyph.font
                        text: glyph.text
                        color: banded.colors[band.index] ?? root.color
                    }
                }
            }
        }
    }

    // The gradient's colour at `position` (0 top, 1 bottom), between its stops.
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
