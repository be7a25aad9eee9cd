import QtQuick

// The seconds a thinking placeholder's sweep has run while `running`, which
// ThinkingGeometry turns into where the sweep is. They pass on the animation
// timer, as every other motion of the window does (the display's frames; a
// test's own animation clock): a FrameAnimation's elapsed time would be the
// machine's, different in every render of the same moment. Counted from 0 at
// each start, in loops of an hour, a whole number of each sweep's periods:
// a loop's restart does not show.
NumberAnimation {
    id: root

    property real seconds: 0

    target: root
    property: "seconds"
    from: 0
    to: 3600
    duration: 3600 * 1000
    loops: Animation.Infinite
}
