.pragma library

// The day bar's two times as boxes on the bar, the start's and the end's.
function labelBoxes(testCase, view) {
    const bar = testCase.findChild(view, "bar")
    return ["startHandle", "endHandle"].map(name => {
        const label = testCase.findChild(testCase.findChild(view, name), "handleTime")
        const box = label.mapToItem(bar, 0, 0, label.contentWidth, label.height)
        return { text: label.text, left: box.x, right: box.x + box.width }
    })
}

// Both times readable: apart by a clear gap, in the order of their handles
// (the end's first where the end comes before the start) and over the bar.
function verifyReadable(testCase, view, startFirst, context) {
    const bar = testCase.findChild(view, "bar")
    const [start, end] = labelBoxes(testCase, view)
    const [first, second] = startFirst ? [start, end] : [end, start]
    const shown = context + ": \"" + first.text + "\" " + first.left.toFixed(1) + ".." + first.right.toFixed(1)
        + ", \"" + second.text + "\" " + second.left.toFixed(1) + ".." + second.right.toFixed(1)
    testCase.verify(second.left - first.right >= 6, "the times run together; " + shown)
    testCase.verify(first.left >= -0.5, "a time leaves the bar on the left; " + shown)
    testCase.verify(second.right <= bar.width + 0.5, "a time leaves the bar on the right; " + shown)
}
