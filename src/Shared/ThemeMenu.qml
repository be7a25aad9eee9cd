import QtQuick
import QtQuick.Templates as T
import Zorvik

// A pop-up menu on a card, with ThemeMenuItem rows and
// ThemeMenuSeparator lines.
T.Menu {
    id: root

    property ThemePalette colors: Theme.colors

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    padding: 5
    margins: 6
    overlap: 1

    delegate: ThemeMenuItem { colors: root.colors }

    contentItem: ListView {
        // As wide as the widest row, so that no choice is cut short.
        implicitWidth: {
            let widest = 0
            for (let i = 0; i < root.count; ++i) {
                const item = root.itemAt(i)
                if (item)
                    widest = Math.max(widest, item.implicitWidth)
            }
            return widest
        }
        implicitHeight: contentHeight
        model: root.contentModel
        interactive: Window.window ? contentHeight + root.topPadding + root.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: root.currentIndex
    }

    background: Item {
        implicitWidth: 180
        implicitHeight: 30
        // Painted, so that OpenGL draws the same soft edge as the software
        // renderer; only its ring, as the card in front is opaque.
        CardShadow {
            anchors.fill: parent
            hollow: true
            cornerRadius: 8
            verticalOffset: 3
            blur: 8
            color: Qt.rgba(0, 0, 0, root.colors.isDark ? 0.5 : 0.18)
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: root.colors.card
            border.width: 0.5
            border.color: root.colors.isDark ? Qt.rgba(1, 1, 1, 0.14) : root.colors.cardEdge
        }
    }

    T.Overlay.modal: Rectangle { color: "transparent" }
    T.Overlay.modeless: Item {}
}
