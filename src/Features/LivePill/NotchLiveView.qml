import QtQuick
import Qt5Compat.GraphicalEffects
import Zorvik

// The live pill's root: a black notch shape that grows from the notch into the
// pill (ring left of the notch, time right of it) and into the card. Every
// change animates with the motion the model names for it.
Item {
    id: root

    required property NotchLivePresentation presentation
    readonly property NotchLivePresentation p: presentation
    readonly property color tint: p.tint === "mint" ? Theme.mint : p.tint === "sky" ? Theme.sky : "#8e8e93"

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

        // The card's shadow (black at the phase's opacity, 18 wide, 8 down).
        // A glow of precompiled shaders: a sampled drop shadow builds its
        // shaders when it is made, which held the first alert's first frame
        // back by more than a tenth of a second. The software renderer draws
        // no shaders and gets its layered stand-in.
        Item {
            id: shadow
            anchors.fill: backdrop
            anchors.topMargin: 8
            anchors.bottomMargin: -8
            property real shade: root.p.shadowOpacity
            visible: shade > 0
            Behavior on shade { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }

            RectangularGlow {
                anchors.fill: parent
                visible: root.GraphicsInfo.api !== GraphicsInfo.Software
                glowRadius: 18
                cornerRadius: backdrop.bottomRadius + glowRadius
                color: Qt.rgba(0, 0, 0, shadow.shade)
            }
            SoftwareShadow {
                anchors.fill: parent
                cornerRadius: backdrop.bottomRadius
                blur: 18
                color: Qt.rgba(0, 0, 0, shadow.shade)
            }
        }

        NotchShapeItem {
            id: backdrop
            objectName: "backdrop"
            anchors.fill: parent
            topRadius: root.p.topRadius
            bottomRadius: root.p.bottomRadius
            Behavior on topRadius { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }
            Behavior on bottomRadius { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }
        }

        Item {
            id: layer
            objectName: "contentLayer"
            anchors.fill: parent
            clip: true
            property real fade: root.p.showsContent ? 0 : 1
            visible: fade < 1
            opacity: 1 - fade
            Behavior on fade { NumberAnimation { duration: root.p.motionDuration; easing: root.p.motionEasing } }

            Item {
                id: pill
                objectName: "pillContent"
                width: parent.width
                height: root.p.notchHeight
                visible: !root.p.isCard

                LiveRing {
                    x: 6 + (38 - width) / 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    lineWidth: 2
                    progress: root.p.progress
                    tint: root.tint
                    symbol: root.p.systemImage
                }

                Text {
                    objectName: "pillTime"
                    x: parent.width - 6 - 38
                    width: 38
                    height: parent.height
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: root.p.compactTime
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    maximumLineCount: 1
                    color: "white"
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.p.open()
                }

                Accessible.role: Accessible.Button
                Accessible.name: root.p.accessibleLabel
                Accessible.onPressAction: root.p.open()
            }

            LiveCard {
                objectName: "liveCard"
                visible: root.p.isCard
                presentation: root.p
                tint: root.tint
            }
        }
    }
}
