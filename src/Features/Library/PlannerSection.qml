import QtQuick
import Zorvik

// The library's planner card: the request field, placeholder rows while the
// model works, then the checklist with Clear and Add. The screen does the
// work behind the four requests.
ThemeCard {
    id: root

    required property PlannerModel model

    signal warmUpRequested()
    signal planRequested()
    signal addRequested()
    signal clearRequested()

    cornerRadius: 14
    width: parent ? Math.min(720, parent.width) : 720
    height: body.implicitHeight

    Column {
        id: body
        width: root.width
        padding: 16
        spacing: 12

        PlannerField {
            width: body.width - 2 * body.padding
            model: root.model
            colors: root.colors
            onWarmUpRequested: root.warmUpRequested()
            onPlanRequested: root.planRequested()
        }

        ThinkingRows {
            objectName: "plannerPlaceholders"
            width: body.width - 2 * body.padding
            visible: root.model.planning
            count: 3
            cornerRadius: 9
            widths: [0.55, 0.42, 0.62, 0.48]
            colors: root.colors
        }

        PlanChecklist {
            objectName: "planChecklist"
            width: body.width - 2 * body.padding
            visible: root.model.phase === PlannerModel.Planned
            model: root.model
            colors: root.colors
        }

        Item {
            objectName: "planActions"
            visible: root.model.phase === PlannerModel.Planned
            width: body.width - 2 * body.padding
            height: actions.implicitHeight

            Row {
                id: actions
                anchors.right: parent.right
                spacing: 8

                Text {
                    objectName: "plannerAddError"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.addError !== ""
                    width: Math.min(implicitWidth, body.width - 2 * body.padding - clear.width - add.width - 24)
                    text: qsTr("Nothing was added: %1").arg(root.model.addError)
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: root.colors.now
                    elide: Text.ElideRight
                }
                CapsuleButton {
                    id: clear
                    objectName: "planClear"
                    kind: CapsuleButton.Plain
                    capsuleHeight: 32
                    text: qsTr("Clear")
                    colors: root.colors
                    onClicked: root.clearRequested()
                }
                CapsuleButton {
                    id: add
                    objectName: "planAdd"
                    kind: CapsuleButton.Prominent
                    capsuleHeight: 32
                    text: root.model.addTitle
                    enabled: root.model.checkedCount > 0
                    opacity: enabled ? 1 : 0.5
                    colors: root.colors
                    onClicked: root.addRequested()
                }
            }
        }
    }
}
