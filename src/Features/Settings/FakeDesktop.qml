import QtQuick
import Qt5Compat.GraphicalEffects
import Zorvik

// A miniature desktop for the previews: a fixed wallpaper with the content
// at its top, clipped to a rounded rectangle. What it holds is drawn in the
// light palette (`colors`) whatever the appearance, as a real desktop's top
// panel would not follow the settings window's theme.
Item {
    id: root

    property real desktopHeight: 104
    readonly property ThemePalette colors: Theme.light
    default property alias content: holder.data

    width: parent ? parent.width : 400
    height: desktopHeight

    // The software scene graph (offscreen renders, machines without OpenGL)
    // draws no shader effects: a layer with a mask would come out empty, so
    // there the picture is clipped to its box over a plain rounded wallpaper.
    readonly property bool drawsShaders: GraphicsInfo.api !== GraphicsInfo.Software

    Item {
        id: picture
        anchors.fill: parent
        clip: !root.drawsShaders
        layer.enabled: root.drawsShaders
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: picture.width
                height: picture.height
                radius: 8
            }
        }

        Rectangle {
            anchors.fill: parent
            visible: !root.drawsShaders
            radius: 8
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0.44, 0.55, 0.72, 1) }
                GradientStop { position: 1; color: Qt.rgba(0.24, 0.35, 0.53, 1) }
            }
        }
        LinearGradient {
            anchors.fill: parent
            visible: root.drawsShaders
            start: Qt.point(0, 0)
            end: Qt.point(width, height)
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0.44, 0.55, 0.72, 1) }
                GradientStop { position: 1; color: Qt.rgba(0.24, 0.35, 0.53, 1) }
            }
        }
        Item {
            id: holder
            anchors.fill: parent
        }
    }
}
