import QtQuick
import QtQuick.Templates as T
import Zorvik

// The planned reminders, one ticked-or-not row each: symbol, title with the
// "Custom" tag and the kind, the timing line and the words it came from.
Column {
    id: root

    required property PlannerModel model
    property ThemePalette colors: Theme.colors

    spacing: 6
    width: parent ? parent.width : implicitWidth

    Repeater {
        model: root.model.rows

        T.CheckBox {
            id: row
            FocusOutline { colors: root.colors }
            required property var modelData
            readonly property string itemId: modelData.id

            objectName: "planRow_" + index
            required property int index
            width: root.width
            // The tick follows the planner alone: a click asks it to change,
            // so a reset or a new plan can never leave a stale tick behind.
            checkable: false
            checked: root.model.checked.indexOf(itemId) >= 0
            onClicked: root.model.setChecked(itemId, !checked)
            Accessible.role: Accessible.CheckBox
            Accessible.checkable: true
            Accessible.checked: checked
            leftPadding: 12
            rightPadding: 12
            topPadding: 5
            bottomPadding: 5
            implicitHeight: topPadding + bottomPadding + Math.max(22, label.implicitHeight)
            Accessible.name: modelData.title

            background: Rectangle {
                radius: 9
                color: Qt.rgba(root.colors.track.r, root.colors.track.g, root.colors.track.b,
                               root.colors.track.a * 0.4)
            }

            indicator: Rectangle {
                x: row.leftPadding
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                radius: 3.5
                color: row.checked ? root.colors.accent : root.colors.card
                border.width: row.checked ? 0 : 1
                border.color: root.colors.textTertiary
                SymbolIcon {
                    anchors.centerIn: parent
                    visible: row.checked
                    name: "checkmark"
                    pointSize: 9
                    weight: Font.Bold
                    color: root.colors.onAccent
                }
            }

            contentItem: Row {
                id: label
                leftPadding: 14 + 8
                spacing: 10

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    name: row.modelData.symbol
                    color: root.colors.accent
                    pointSize: 13
                }

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.availableWidth - 22 - 10 - 22
                    spacing: 1

                    Row {
                        spacing: 6
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: root.colors.textPrimary
                        }
                        Rectangle {
                            objectName: "customTag"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.modelData.isCustom
                            width: tag.implicitWidth + 10
                            height: tag.implicitHeight + 2
                            radius: height / 2
                            color: root.colors.track
                            Text {
                                id: tag
                                anchors.centerIn: parent
                                text: qsTr("Custom")
                                font.pixelSize: 10
                                font.weight: Font.DemiBold
                                color: root.colors.textPrimary
                            }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.kindText
                            font.pixelSize: 11
                            color: root.colors.textSecondary
                        }
                    }
                    Text {
                        width: parent.width
                        text: row.modelData.timing
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: root.colors.textSecondary
                    }
                    Text {
                        width: parent.width
                        visible: row.modelData.words !== ""
                        text: row.modelData.words
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: root.colors.textTertiary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
