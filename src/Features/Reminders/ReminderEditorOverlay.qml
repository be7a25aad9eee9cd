import QtQuick
import Zorvik

// The reminder editor over the dimmed screen. It grows out of the card or
// tile it was opened from (`presentation.source`, in this item's
// coordinates) and shrinks back into it on the overlay's spring; without a
// card, or before the screen has a size, it scales from 0.9 and fades; with
// reduced motion it only fades; after its own reminder was deleted it fades
// out on a short ease-out. A click on the dim layer asks before unsaved
// changes go; Escape and Cancel are the editor's own.
Item {
    id: root

    required property RemindersScreenPresentation presentation
    property ThemePalette colors: Theme.colors
    property bool reducesMotion: Appearance.reducesMotion
    // 0 while closed (or inside its card), 1 while fully shown; a spring
    // passes slightly beyond 1 before it rests.
    property real progress: 0
    readonly property real shownFraction: Math.max(0, Math.min(1, progress))
    readonly property Item editorItem: editors.count > 0 ? editors.itemAt(0) : null
    // The editor's measured size; 520 x 520 until it has one.
    readonly property size editorSize: editorItem && editorItem.implicitHeight > 0
                                       ? Qt.size(editorItem.implicitWidth, editorItem.implicitHeight)
                                       : Qt.size(520, 520)

    readonly property rect source: presentation.source
    readonly property bool hasSource: source.width > 0 || source.height > 0
    readonly property bool hasSize: width > 0 || height > 0
    // How the editor comes and goes: "grow" out of its card, "scale" from
    // 0.9 with a fade, or "fade" alone.
    readonly property string motion: reducesMotion ? "fade"
                                  : hasSource && hasSize ? "grow" : "scale"

    visible: presentation.editorOpen || progress > 0

    states: State {
        name: "open"
        when: root.presentation.editorOpen
        PropertyChanges { target: root; progress: 1 }
    }
    transitions: [
        Transition {
            to: "open"
            NumberAnimation {
                property: "progress"
                duration: EditorMotion.overlayDuration
                easing: EditorMotion.overlayEasing
            }
        },
        Transition {
            from: "open"
            NumberAnimation {
                property: "progress"
                duration: root.presentation.closedByDeletion ? EditorMotion.deletionDuration : EditorMotion.overlayDuration
                easing: root.presentation.closedByDeletion ? EditorMotion.deletionEasing : EditorMotion.overlayEasing
            }
        }
    ]

    Rectangle {
        objectName: "dimLayer"
        anchors.fill: parent
        color: root.colors.windowBackground
        opacity: 0.45 * root.shownFraction
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.presentation.editorOpen
        hoverEnabled: true
        onClicked: root.presentation.requestClose()
    }

    Flickable {
        id: frame
        objectName: "editorFrame"
        width: root.editorSize.width
        height: Math.min(root.editorSize.height, Math.max(200, root.height - 16))
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        contentWidth: width
        contentHeight: root.editorSize.height
        clip: false
        interactive: contentHeight > height
        flickableDirection: Flickable.VerticalFlick
        opacity: root.shownFraction

        transform: [
            Scale {
                origin.x: frame.width / 2
                origin.y: frame.height / 2
                readonly property real fromX: root.motion === "grow"
                                              ? root.source.width / Math.max(1, root.editorSize.width)
                                              : root.motion === "scale" ? 0.9 : 1
                readonly property real fromY: root.motion === "grow"
                                              ? root.source.height / Math.max(1, root.editorSize.height)
                                              : root.motion === "scale" ? 0.9 : 1
                xScale: fromX + (1 - fromX) * root.progress
                yScale: fromY + (1 - fromY) * root.progress
            },
            Translate {
                readonly property bool grows: root.motion === "grow"
                x: grows ? (root.source.x + root.source.width / 2 - root.width / 2) * (1 - root.progress) : 0
                y: grows ? (root.source.y + root.source.height / 2 - root.height / 2) * (1 - root.progress) : 0
            }
        ]

        // The card takes its own clicks: one on its empty space (between
        // rows, in its margins) must not fall through to the dim layer and
        // ask about discarding. The card's controls lie above and take theirs.
        MouseArea {
            objectName: "cardClickStop"
            width: root.editorSize.width
            height: root.editorSize.height
            enabled: root.presentation.editorOpen
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
        }

        // One editor at a time: the open one, or the one shrinking away;
        // none once it has gone.
        Repeater {
            id: editors
            model: root.visible && root.presentation.shownEditor ? [root.presentation.shownEditor] : []
            ReminderEditor {
                required property var modelData
                presentation: modelData
                colors: root.colors
                enabled: modelData === root.presentation.editor
            }
        }
    }
}
