import QtQuick
import Zorvik

// One ready-made reminder: its symbol, title, description and timing, and at
// the bottom right an add button per kind (Work, then Private), or a marker
// where the kind already holds it. The card itself does nothing on a click;
// it only lifts a little under the pointer.
ThemeCard {
    id: root

    required property string title
    property string details
    property string symbol: "bell"
    property string summary
    property bool workAdded: false
    property bool privateAdded: false

    signal addRequested(string kindRaw)

    cornerRadius: 14
    isHovered: cardHover.hovered
    height: 140
    transform: Translate {
        y: root.isHovered ? -1 : 0
        Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }

    HoverHandler { id: cardHover }

    Item {
        anchors.fill: parent

        Row {
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 12

            Rectangle {
                width: 38
                height: 38
                radius: 11
                color: root.colors.accentTint
                SymbolIcon {
                    anchors.centerIn: parent
                    name: root.symbol
                    pointSize: 17
                    weight: Font.Medium
                    color: root.colors.accent
                }
            }

            Column {
                width: parent.width - 38 - 12
                spacing: 3

                Text {
                    objectName: "cardTitle"
                    width: parent.width
                    text: root.title
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: root.colors.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "cardDetails"
                    width: parent.width
                    text: root.details
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: root.colors.textSecondary
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Row {
                    topPadding: 3
                    spacing: 4
                    SymbolIcon {
                        anchors.verticalCenter: summaryText.verticalCenter
                        name: "clock"
                        pointSize: 11.5
                        color: root.colors.textTertiary
                    }
                    Text {
                        id: summaryText
                        objectName: "cardSummary"
                        text: root.summary
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: root.colors.textSecondary
                    }
                }
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 14
            spacing: 6

            Repeater {
                model: [
                    { kindRaw: "work", name: qsTr("Work"), added: root.workAdded },
                    { kindRaw: "private", name: qsTr("Private"), added: root.privateAdded }
                ]

                delegate: PlainButton {
                    id: button
                    FocusOutline { }
                    required property var modelData
                    readonly property bool added: modelData.added

                    objectName: modelData.kindRaw + (added ? "Marker" : "Add")
                    hoverEnabled: true
                    height: 26
                    leftPadding: 10
                    rightPadding: 10
                    implicitWidth: pill.implicitWidth + leftPadding + rightPadding
                    // A marker is no button: it only explains itself on hover.
                    onClicked: if (!added) root.addRequested(modelData.kindRaw)

                    property real hoverProgress: hovered && !added ? 1 : 0
                    Behavior on hoverProgress { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
                    readonly property color foreground: added ? root.colors.accent
                        : Qt.rgba(root.colors.textPrimary.r + (root.colors.onAccent.r - root.colors.textPrimary.r) * hoverProgress,
                                  root.colors.textPrimary.g + (root.colors.onAccent.g - root.colors.textPrimary.g) * hoverProgress,
                                  root.colors.textPrimary.b + (root.colors.onAccent.b - root.colors.textPrimary.b) * hoverProgress, 1)

                    ThemeToolTip { visible: button.hovered; text: button.added ? qsTr("Already on %1").arg(modelData.name) : qsTr("Add to %1").arg(modelData.name); delay: 600 }
                    Accessible.role: added ? Accessible.StaticText : Accessible.Button
                    Accessible.name: added ? qsTr("%1 is on %2").arg(root.title).arg(modelData.name)
                                           : qsTr("Add %1 to %2").arg(root.title).arg(modelData.name)

                    background: Rectangle {
                        radius: height / 2
                        color: button.added ? root.colors.accentTint
                             : button.hoverProgress > 0.5 ? root.colors.accent
                             : Qt.rgba(root.colors.track.r, root.colors.track.g, root.colors.track.b, root.colors.track.a * 0.7)
                    }

                    contentItem: Row {
                        id: pill
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: button.added ? "checkmark" : "plus"
                            pointSize: 9.5
                            weight: Font.Bold
                            color: button.foreground
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: button.modelData.name
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: button.foreground
                        }
                    }
                }
            }
        }
    }
}
