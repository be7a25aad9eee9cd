import QtQuick
import Qt5Compat.GraphicalEffects
import Zorvik

// The alert panel's root: the black notch shape at the size the current
// phase asks for, and inside it the full card or the compact strip. Every
// change animates with the motion the model names for it.
Item {
    id: root

    required property NotchAlertPresentation presentation
    readonly property NotchAlertPresentation p: presentation

    width: p.frameWidth
    height: p.frameHeight

    Binding {
        target: root.presentation
        property: "reduceMotion"
        value: Appearance.reducesMotion
    }

    Item {
        id: surface
        objectName: "surface"
        x: Math.round((root.width - width) / 2)
        width: root.p.outlineWidth
        height: root.p.outlineHeight
        opacity: root.p.surfaceOpacity

        Behavior on width { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }
        Behavior on height { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }
        Behavior on opacity { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }

        DropShadow {
            anchors.fill: backdrop
            source: backdrop
            radius: 18
            samples: 37
            verticalOffset: 8
            color: Qt.rgba(0, 0, 0, shade)
            property real shade: root.p.shadowOpacity
            Behavior on shade { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }
        }

        NotchShapeItem {
            id: backdrop
            objectName: "backdrop"
            anchors.fill: parent
            topRadius: root.p.topRadius
            bottomRadius: root.p.bottomRadius
            edgeOpacity: root.p.edgeOpacity
            Behavior on topRadius { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }
            Behavior on bottomRadius { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }
            Behavior on edgeOpacity { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }
        }

        Item {
            id: layer
            objectName: "contentLayer"
            anchors.fill: parent
            clip: true
            enabled: root.p.interactive
            // 0 shows the content, 1 has it faded away.
            property real fade: root.p.showsContentLayer ? 0 : 1
            visible: fade < 1
            opacity: 1 - fade
            Behavior on fade { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }

            Item {
                width: parent.width
                height: parent.height
                transform: [
                    Scale {
                        origin.x: layer.width / 2
                        xScale: 1 - 0.04 * layer.fade
                        yScale: 1 - 0.04 * layer.fade
                    },
                    Translate { y: -6 * layer.fade }
                ]

                CompactAlertStrip {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.p.showsStrip
                    alert: root.p.alert
                    showsCompletion: root.p.showsCompletion
                    topInset: root.p.topInset
                    hideInPillLabel: root.p.hideInPillLabel
                    onAnswered: (name) => root.p.answer(name)
                }

                NotchAlertCard {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !root.p.showsStrip
                    alert: root.p.alert
                    contentKey: root.p.contentKey
                    showsCompletion: root.p.showsCompletion
                    completionMessage: root.p.completionMessage
                    topInset: root.p.topInset
                    hideInPillLabel: root.p.hideInPillLabel
                    onAnswered: (name) => root.p.answer(name)
                }
            }
        }
    }
}
