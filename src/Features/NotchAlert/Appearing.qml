import QtQuick

// Brings its content in as `shown` turns on and takes it away as it turns
// off: a fade, and in full motion a scale from nothing about the centre.
// It takes room in a row only while any of it shows, so its neighbours move
// up once it has gone.
Item {
    id: root

    property bool shown: true
    // Only the fade, as the card's quiet links have.
    property bool scales: true
    property bool reduceMotion: false
    default property alias content: holder.data

    // 1 shown, 0 gone.
    property real presence: shown ? 1 : 0
    Behavior on presence { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

    visible: presence > 0
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    width: implicitWidth
    height: implicitHeight
    opacity: presence
    scale: scales && !reduceMotion ? Math.max(0.00001, presence) : 1

    Item {
        id: holder
        anchors.fill: parent
    }
}
