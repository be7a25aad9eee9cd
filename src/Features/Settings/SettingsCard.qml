import QtQuick
import Zorvik

// A card of a settings pane; `padding` 0 suits a stack of rows, which draw
// their own insets and separators.
ThemeCard {
    id: root

    property real padding: 16
    default property alias items: stack.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: stack.implicitHeight + 2 * padding

    Column {
        id: stack
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
    }
}
