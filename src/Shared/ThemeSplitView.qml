import QtQuick
import QtQuick.Templates as T
import Zorvik

// Side-by-side panes with a hairline between them that can be dragged.
T.SplitView {
    id: root

    property ThemePalette colors: Theme.colors

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    handle: Rectangle {
        implicitWidth: root.orientation === Qt.Horizontal ? 1 : root.width
        implicitHeight: root.orientation === Qt.Horizontal ? root.height : 1
        color: T.SplitHandle.pressed || T.SplitHandle.hovered ? root.colors.accent
               : (root.colors.isDark ? Qt.rgba(1, 1, 1, 0.08) : root.colors.cardEdge)
    }
}
