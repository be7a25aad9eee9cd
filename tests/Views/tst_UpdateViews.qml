import QtQuick
import QtTest
import Zorvik

// Without an update checker (a preview, a window built without one) the
// three update views take no space and draw nothing.
TestCase {
    id: testCase
    name: "UpdateViews"
    when: windowShown
    visible: true
    width: 400
    height: 200

    Component { id: rowComponent; UpdateRow {} }
    Component { id: cardComponent; UpdateSidebarCard {} }
    Component { id: sectionComponent; UpdateAboutSection {} }

    function test_emptyWithoutAChecker_data() {
        return [
            { tag: "row", component: rowComponent },
            { tag: "sidebar card", component: cardComponent },
            { tag: "about section", component: sectionComponent },
        ]
    }

    function test_emptyWithoutAChecker(data) {
        const view = createTemporaryObject(data.component, testCase)
        verify(view)
        compare(view.presentation, null)
        compare(view.shown, false)
        compare(view.visible, false)
        compare(view.implicitWidth, 0)
        compare(view.implicitHeight, 0)
    }
}
