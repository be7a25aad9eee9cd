import QtQuick
import QtQuick.Templates as T
import Zorvik

// One reminder as a card: its symbol in the countdown ring, title and note,
// the on/off switch, today's counts over its beads, and its next alert with
// the interval. A click anywhere but the switch opens it; the card lifts a
// little under the pointer. A switched-off card dims its text, never its ring
// or switch.
ThemeCard {
    id: root

    required property ReminderCardPresentation presentation
    readonly property real dimming: presentation.dimming
    // Whether changes ease in. A grid that reuses the card for another
    // reminder while scrolling turns it off meanwhile, so the card shows the
    // other reminder at once instead of animating from the one before.
    property bool animates: true

    signal openRequested()
    signal hoverReported(bool entered)
    signal menuRequested(real x, real y)

    objectName: "reminderCard"
    cornerRadius: 14
    isHovered: hover.hovered
    implicitWidth: 250
    implicitHeight: 152
    opacity: presentation.hidden ? 0 : 1
    enabled: !presentation.hidden
    Accessible.role: Accessible.Button
    Accessible.name: presentation.accessibilityText
    Accessible.onPressAction: root.openRequested()
    // Reached by Tab like a button: Space or Return opens it, the menu key
    // offers its menu.
    activeFocusOnTab: true
    Keys.onSpacePressed: root.openRequested()
    Keys.onReturnPressed: root.openRequested()
    Keys.onEnterPressed: root.openRequested()
    Keys.onMenuPressed: root.menuRequested(root.width / 2, root.height / 2)

    transform: Translate {
        y: root.isHovered ? -1 : 0
        Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }

    Item {
        width: root.width
        height: root.height

        FocusOutline { shown: root.activeFocus; cornerRadius: 14 }

        HoverHandler {
            id: hover
            onHoveredChanged: root.hoverReported(hovered)
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: (mouse) => {
                if (mouse.button === Qt.RightButton)
                    root.menuRequested(mouse.x, mouse.y)
                else
                    root.openRequested()
            }
        }

        Item {
            anchors.fill: parent
            anchors.margins: 13

            Row {
                id: top
                width: parent.width
                spacing: 10

                CountdownRing {
                    id: ring
                    symbol: root.presentation.symbol
                    hasProgress: root.presentation.hasProgress
                    progress: root.presentation.progress
                    animates: root.animates
                    size: 34
                    isMuted: false
                    lineWidth: 2.6
                }

                Column {
                    width: top.width - ring.width - toggle.width - 2 * top.spacing
                    spacing: 2
                    opacity: root.dimming
                    Behavior on opacity { enabled: root.animates; NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

                    Text {
                        objectName: "title"
                        width: parent.width
                        text: root.presentation.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: root.colors.textPrimary
                    }
                    Text {
                        id: note
                        objectName: "note"
                        width: parent.width
                        visible: root.presentation.showsDetails
                        // A Text that has never held a text follows every
                        // move of the view it is in (so Qt 6.4 has it), and
                        // a grid then walks each card's items at every step
                        // of a scroll: the texts that may be empty hold a
                        // space while they hide.
                        text: root.presentation.details !== "" ? root.presentation.details : " "
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        maximumLineCount: 2
                        font.pixelSize: 12
                        color: root.colors.textSecondary
                        HoverHandler { id: noteHover }
                        LazyToolTip {
                            shown: noteHover.hovered && root.presentation.details !== ""
                            text: root.presentation.details
                            delay: 600
                        }
                    }
                }

                T.Switch {
                    id: toggle
                    FocusOutline { cornerRadius: height / 2 }
                    objectName: "switch"
                    // Not checkable by itself: the store decides, so a refused
                    // save leaves the switch showing what is stored.
                    checkable: false
                    checked: root.presentation.isOn
                    onClicked: root.presentation.setSwitchedOn(!root.presentation.isOn)
                    implicitWidth: 26
                    implicitHeight: 15
                    Accessible.name: qsTr("On")
                    indicator: Rectangle {
                        width: 26
                        height: 15
                        radius: 7.5
                        color: toggle.checked ? root.colors.accent : root.colors.track
                        Behavior on color { enabled: root.animates; ColorAnimation { duration: 200 } }
                        Rectangle {
                            width: 13
                            height: 13
                            radius: 6.5
                            y: 1
                            x: toggle.checked ? parent.width - width - 1 : 1
                            color: "white"
                            Behavior on x { enabled: root.animates; NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
                        }
                    }
                }
            }

            Column {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                spacing: 5
                opacity: root.dimming
                Behavior on opacity { enabled: root.animates; NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

                Item {
                    objectName: "countsLine"
                    width: parent.width
                    height: countsRow.implicitHeight
                    Row {
                        id: countsRow
                        Text {
                            objectName: "countsText"
                            visible: root.presentation.countsText !== ""
                            text: root.presentation.countsText !== "" ? root.presentation.countsText : " "
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: root.colors.textSecondary
                        }
                        Text {
                            objectName: "countText"
                            visible: root.presentation.countText !== ""
                            text: root.presentation.countText !== "" ? root.presentation.countText : " "
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: root.colors.textPrimary
                        }
                        Text {
                            visible: root.presentation.countText !== ""
                            text: qsTr(" so far")
                            font.pixelSize: 11
                            color: root.colors.textSecondary
                        }
                    }
                    Text {
                        objectName: "totalText"
                        anchors.right: parent.right
                        visible: root.presentation.totalText !== ""
                        text: root.presentation.totalText !== "" ? root.presentation.totalText : " "
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: root.colors.textSecondary
                    }
                }

                TodayBeads {
                    width: parent.width
                    beads: root.presentation.beads
                    colors: root.colors
                }

                Item {
                    objectName: "nextLine"
                    width: parent.width
                    height: nextLeft.implicitHeight
                    HoverHandler { id: nextHover }
                    LazyToolTip { shown: nextHover.hovered; text: root.presentation.statusText; delay: 600 }

                    Row {
                        id: nextLeft
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.presentation.nextKind === "neverFires"
                            name: "exclamationmark.triangle.fill"
                            pointSize: 10
                            color: root.colors.warning
                        }
                        Text {
                            objectName: "nextText"
                            text: root.presentation.nextKind === "neverFires" ? qsTr("Never fires")
                                                                               : root.presentation.nextText
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: root.presentation.nextKind === "next" ? Font.DemiBold : Font.Normal
                            color: root.presentation.nextKind === "neverFires" ? root.colors.warning : root.colors.textPrimary
                        }
                    }
                    Text {
                        objectName: "intervalText"
                        anchors.right: parent.right
                        width: Math.min(implicitWidth, parent.width - nextLeft.width - 6)
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideRight
                        text: root.presentation.intervalText
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: root.colors.textTertiary
                    }
                }
            }
        }
    }
}
