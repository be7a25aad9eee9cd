import QtQuick
import Zorvik

// The preset pills of a timing value and the custom pill with its popover, in
// rows that wrap. `value` is the host's; a choice comes back through `chosen`.
Flow {
    id: root

    property alias kind: chooser.kind
    property alias value: chooser.value
    property ThemePalette colors: Theme.colors
    readonly property PillChooserPresentation presentation: chooser
    signal chosen(var value)

    spacing: 5

    PillChooserPresentation {
        id: chooser
        onChosen: value => root.chosen(value)
    }

    Repeater {
        model: chooser.pills
        Pill {
            required property var modelData
            objectName: "pill-" + modelData.label
            label: modelData.label
            isSelected: modelData.selected
            isQuiet: modelData.quiet
            colors: root.colors
            onClicked: chooser.choose(modelData.value)
        }
    }

    Pill {
        id: customPill
        objectName: "customPill"
        label: chooser.customLabel
        isSelected: chooser.customSelected
        isQuiet: !chooser.customSelected
        colors: root.colors
        onClicked: popup.open()

        ThemePopup {
            id: popup
            objectName: "customPopup"
            y: customPill.height + 4
            padding: 14
            // Room under the row for the note on a number held at a limit.
            bottomPadding: chooser.limitNote !== "" ? 14 + limitNote.implicitHeight + 6 : 14
            focus: true
            colors: root.colors
            onClosed: chooser.forgetLimitNote()
            decorations: Text {
                id: limitNote
                objectName: "limitNote"
                x: 14
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                visible: text !== ""
                text: chooser.limitNote
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: root.colors.textSecondary
            }
            contentItem: Row {
                spacing: 6
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chooser.kind === PillChooserPresentation.Interval ? qsTr("Every") : qsTr("Count down")
                    color: root.colors.textPrimary
                    font.pixelSize: 13
                }
                ThemeTextField {
                    id: field
                    objectName: "customField"
                    width: 48
                    horizontalAlignment: Text.AlignRight
                    text: chooser.customText
                    placeholderText: chooser.kind === PillChooserPresentation.Interval ? qsTr("Minutes") : qsTr("Seconds")
                    Accessible.name: placeholderText
                    validator: IntValidator {}
                    // Shows what was kept, also when a number beyond the
                    // limits left the value as it stood.
                    onEditingFinished: {
                        chooser.typeCustom(text)
                        text = Qt.binding(() => chooser.customText)
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    PlainButton {
                        FocusOutline { }
                        objectName: "stepUp"
                        width: 18; height: 13
                        Accessible.name: qsTr("Increment")
                        contentItem: SymbolIcon { name: "chevron.up"; pointSize: 8; color: root.colors.textSecondary }
                        onClicked: chooser.stepCustom(1)
                    }
                    PlainButton {
                        FocusOutline { }
                        objectName: "stepDown"
                        width: 18; height: 13
                        Accessible.name: qsTr("Decrement")
                        contentItem: SymbolIcon { name: "chevron.down"; pointSize: 8; color: root.colors.textSecondary }
                        onClicked: chooser.stepCustom(-1)
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chooser.kind === PillChooserPresentation.Interval ? qsTr("minutes") : qsTr("seconds")
                    color: root.colors.textPrimary
                    font.pixelSize: 13
                }
            }
        }
    }
}
