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
    // The alert's own panel builds the card and the strip while its first
    // frames already show the notch shape growing (they are made a few
    // milliseconds at a time, between frames); views in other windows build
    // them at once.
    property bool buildsContentLater: false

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

        // The card's shadow (black at the phase's opacity, 18 wide, 8 down),
        // painted: no shader to build for the first alert's first frame, and
        // the same soft edge under the software renderer as under OpenGL.
        // The phase's opacity is the item's, so that the painted blur is
        // made again only when the corners change.
        Item {
            id: shadow
            anchors.fill: backdrop
            anchors.topMargin: 8
            anchors.bottomMargin: -8
            property real shade: root.p.shadowOpacity
            visible: shade > 0
            Behavior on shade { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }

            // Whole, middle too: the card above it fades with the surface.
            CardShadow {
                anchors.fill: parent
                cornerRadius: backdrop.bottomRadius
                blur: 18
                color: "black"
                opacity: shadow.shade
            }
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
            id: contentLayer
            objectName: "contentLayer"
            anchors.fill: parent
            clip: true
            enabled: root.p.interactive
            // 0 shows the content, 1 has it faded away.
            property real fade: root.p.showsContentLayer ? 0 : 1
            visible: fade < 1
            opacity: 1 - fade
            Behavior on fade { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }

            Loader {
                id: content
                objectName: "content"
                width: parent.width
                height: parent.height
                asynchronous: root.buildsContentLater
                // The fade's blur, scale and lift; reduced motion keeps only
                // the fade itself.
                readonly property real motion: root.p.reduceMotion ? 0 : contentLayer.fade
                transform: [
                    Scale {
                        origin.x: content.width / 2
                        xScale: 1 - 0.04 * content.motion
                        yScale: 1 - 0.04 * content.motion
                    },
                    Translate { y: -6 * content.motion }
                ]
                // The blur runs on a layer only while the content fades; the
                // software renderer draws no shader effects and fades alone.
                layer.enabled: content.motion > 0 && root.GraphicsInfo.api !== GraphicsInfo.Software
                layer.effect: FastBlur {
                    radius: 8 * content.motion
                    transparentBorder: true
                }

                sourceComponent: Item {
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
                        objectName: "card"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: !root.p.showsStrip
                        alert: root.p.alert
                        contentKey: root.p.contentKey
                        showsCompletion: root.p.showsCompletion
                        completionMessage: root.p.completionMessage
                        topInset: root.p.topInset
                        reduceMotion: root.p.reduceMotion
                        hideInPillLabel: root.p.hideInPillLabel
                        outgoing: root.p.outgoing
                        outgoingKey: root.p.outgoingKey
                        onAnswered: (name) => root.p.answer(name)
                    }
                }
            }
        }
    }
}
