import QtQuick
import Zorvik

// What a reminders screen shows while its kind has no reminders: the way to
// the library, to the editor, and the popular starters added with one click.
Item {
    id: root

    required property RemindersEmptyPresentation presentation
    property ThemePalette colors: Theme.colors

    implicitWidth: 520
    implicitHeight: column.implicitHeight + 48

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 18

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.presentation.symbol
            pointSize: 40
            weight: Font.Light
            color: root.colors.accent
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Text {
                objectName: "emptyTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.presentation.isPrivate ? qsTr("No private reminders yet") : qsTr("No work reminders yet")
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: root.colors.textPrimary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Pick ready-made ones from the Library, or make your own.")
                font.pixelSize: 13
                color: root.colors.textSecondary
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            CapsuleButton {
                objectName: "browseLibrary"
                kind: CapsuleButton.Prominent
                text: qsTr("Browse Library")
                colors: root.colors
                onClicked: root.presentation.browseLibrary()
            }
            CapsuleButton {
                objectName: "createOwn"
                kind: CapsuleButton.Plain
                text: qsTr("Create Your Own")
                colors: root.colors
                onClicked: root.presentation.createOwn()
            }
        }

        Column {
            objectName: "popular"
            width: 400
            topPadding: 12
            spacing: 6

            Text {
                text: qsTr("Popular").toUpperCase()
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: root.colors.textSecondary
            }

            Repeater {
                model: root.presentation.popular
                Rectangle {
                    id: row
                    required property var modelData
                    objectName: "popularRow"
                    width: 400
                    height: rowContent.implicitHeight + 14
                    radius: 8
                    color: root.colors.card

                    Row {
                        id: rowContent
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 24
                        spacing: 10

                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 22
                            name: row.modelData.symbol
                            pointSize: 15
                            color: root.colors.accent
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: rowContent.width - 22 - add.width - 2 * rowContent.spacing
                            spacing: 1
                            Text {
                                text: row.modelData.title
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                color: root.colors.textPrimary
                            }
                            Text {
                                objectName: "summary"
                                text: row.modelData.summary
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: root.colors.textSecondary
                            }
                        }
                        CapsuleButton {
                            id: add
                            objectName: "add"
                            anchors.verticalCenter: parent.verticalCenter
                            kind: CapsuleButton.Plain
                            capsuleHeight: 26
                            text: qsTr("Add")
                            colors: root.colors
                            Accessible.name: qsTr("Add %1").arg(row.modelData.title)
                            onClicked: root.presentation.addPopular(row.modelData.id)
                        }
                    }
                }
            }
        }
    }

    Text {
        objectName: "saveError"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.presentation.saveError !== ""
        text: qsTr("The reminder could not be added: %1").arg(root.presentation.saveError)
        font.pixelSize: 12
        color: root.colors.now
    }
}
