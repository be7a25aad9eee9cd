import QtQuick
import Zorvik

// A miniature desktop for the previews: a fixed wallpaper with the content
// at its top, in a rounded rectangle. What it holds is drawn in the light
// palette (`colors`) whatever the appearance, as a real desktop's top panel
// would not follow the settings window's theme.
Item {
    id: root

    property real desktopHeight: 104
    readonly property real radius: 8
    readonly property ThemePalette colors: Theme.light
    default property alias content: holder.data

    width: parent ? parent.width : 400
    height: desktopHeight

    // Painted, so that OpenGL and the software renderer (which draws no
    // shader effects, so no mask) show the same diagonal wallpaper. The
    // content is clipped to the box; what reaches a rounded corner (the top
    // panel) rounds its own.
    GradientBox {
        objectName: "wallpaper"
        anchors.fill: parent
        radius: root.radius
        firstColor: Qt.rgba(0.44, 0.55, 0.72, 1)
        lastColor: Qt.rgba(0.24, 0.35, 0.53, 1)
    }
    Item {
        id: holder
        anchors.fill: parent
        clip: true
    }
}
