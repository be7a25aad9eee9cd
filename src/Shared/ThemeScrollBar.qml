import QtQuick
import QtQuick.Templates as T
import Zorvik

// A thin rounded scroll bar that shows while the content moves or the
// pointer is over it, and only when there is something to scroll.
T.ScrollBar {
    id: root

    property ThemePalette colors: Theme.colors

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    padding: 2
    visible: policy !== T.ScrollBar.AlwaysOff
    minimumSize: orientation === Qt.Horizontal ? height / width : width / height

    contentItem: Rectangle {
        implicitWidth: root.interactive ? 7 : 3
        implicitHeight: root.interactive ? 7 : 3
        radius: width / 2
        color: Qt.rgba(root.colors.textSecondary.r, root.colors.textSecondary.g, root.colors.textSecondary.b,
                       root.pressed ? 0.7 : 0.45)
        opacity: root.policy === T.ScrollBar.AlwaysOn || (root.size < 1.0 && (root.active || root.hovered)) ? 1 : 0
        Behavior on opacity {
            enabled: !Appearance.reducesMotion
            NumberAnimation { duration: 250 }
        }
    }
}
