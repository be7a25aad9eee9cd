import QtQuick
import QtTest
import Zorvik
import ZorvikTest

// Without an update checker (a preview, a window built without one) the
// three update views take no space and draw nothing; with an offer, the
// sidebar card shows its texts whole in the narrowest sidebar.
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

    function test_sidebarCardShowsItsTextsWhole_data() {
        return [
            { tag: "short label", version: "1.5" },
            { tag: "long label", version: "1.5.0-preview.2 for testers on the early channel" },
        ]
    }

    // 200 is the sidebar's narrowest width.
    function test_sidebarCardShowsItsTextsWhole(data) {
        SettingsTestBed.offerUpdate(JSON.stringify({ version: data.version, build: 57,
                                                     url: "https://zorvik.app/get" }))
        const card = createTemporaryObject(cardComponent, testCase,
                                           { width: 200, presentation: SettingsTestBed.window.updates })
        verify(card.shown)
        card.height = Qt.binding(() => card.implicitHeight)
        waitForRendering(card)
        const title = findChild(card, "title")
        const label = findChild(card, "label")
        const download = findChild(card, "download")
        verify(label.text.indexOf(data.version) >= 0, label.text)
        let above = 0
        for (const item of [title, label, download]) {
            verify(item.visible)
            if (item.truncated !== undefined)
                verify(!item.truncated, item.objectName + " is cut off")
            const box = item.mapToItem(card, 0, 0)
            verify(box.y >= above, item.objectName + " overlaps the item above it")
            verify(box.x >= 0 && box.x + item.width <= card.width, item.objectName + " runs out sideways")
            verify(item.height >= item.implicitHeight - 0.5, item.objectName + " is squeezed")
            above = box.y + item.height
        }
        verify(above <= card.height, "the card is shorter than its content")
    }
}
