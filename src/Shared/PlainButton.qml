import QtQuick
import QtQuick.Templates as T
import Zorvik

// A button that draws only what its user gives it (contentItem, background),
// sized by them and its padding: the base of the hand-drawn buttons of the
// screens. Its focus ring is the user's (a FocusOutline inside it).
T.AbstractButton {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
}
