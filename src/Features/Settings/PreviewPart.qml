import QtQuick
import Zorvik

// A clickable part of a preview: the wrapped view with a little room around
// it, a dashed outline while the pointer is over it, and a tooltip naming
// what a click changes.
Item {
    id: root

    property string help
    default property alias label: holder.data

    signal activated()

    implicitWidth: holder.childrenRect.width + 8
    implicitHeight: holder.childrenRect.height + 2
    width: implicitWidth
    height: implicitHeight

    Item {
        id: holder
        x: 4
        y: 1
        width: childrenRect.width
        height: childrenRect.height
    }
    DashedOutline {
        anchors.fill: parent
        opacity: hover.hovered ? 1 : 0
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: root.activated()
    }

    ThemeToolTip { visible: hover.hovered && root.help.length > 0; text: root.help; delay: 500 }
    Accessible.role: Accessible.Button
    Accessible.name: root.help
    Accessible.onPressAction: root.activated()
}
