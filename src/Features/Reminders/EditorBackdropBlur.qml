import QtQuick
import Qt5Compat.GraphicalEffects

// The blur of the reminders screen behind its editor, as its layer's effect
// (the layer sets `source`). A file of its own, so that the effects module is
// loaded when an editor first opens, not with the screen.
FastBlur {
    radius: 6
}
