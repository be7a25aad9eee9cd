import QtQuick
import Qt5Compat.GraphicalEffects

// How parts of the card replace one another (one alert's column by the
// next's, the column by the completion row and back): the leaving part
// blurs, fades and shrinks a little towards the top, the coming one does the
// reverse. `away` 0 shows the part, 1 has it gone. Reduced motion keeps only
// the fade; the software renderer draws no blur.
Item {
    id: root

    property real away: 0
    property bool reduceMotion: false

    visible: away < 1
    opacity: 1 - away
    scale: reduceMotion ? 1 : 1 - 0.1 * away
    transformOrigin: Item.Top
    layer.enabled: !reduceMotion && away > 0 && away < 1 && root.GraphicsInfo.api !== GraphicsInfo.Software
    layer.effect: FastBlur {
        radius: 8 * root.away
        transparentBorder: true
    }
}
