import QtQuick
import QtTest
import Zorvik
import ZorvikTest

TestCase {
    id: testCase
    name: "RemindersScreen"
    width: 1000
    height: 760
    when: windowShown
    visible: true

    // Stands in for the reminder editor: the slot's contract and nothing else.
    Component {
        id: fakeEditor
        Item {
            objectName: "fakeEditor"
            property var reminderId
            property string kindRaw
            property bool dirty: false
            signal saved()
            signal saveFailed(string reason)
            signal cancelled()
            signal deleteRequested()
            implicitHeight: 400
            function save() {
                if (RemindersScreens.saveNew("Posture check", kindRaw === "private"))
                    saved()
                else
                    saveFailed("refused")
            }
        }
    }

    Component { id: screenComponent; RemindersScreen { anchors.fill: parent; editor: fakeEditor } }

    function find(item, name) {
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function texts(item, into) {
        if (item.visible === false)
            return into
        if (item.text !== undefined && item.text !== "")
            into.push(item.text)
        for (var i = 0; i < item.children.length; ++i)
            texts(item.children[i], into)
        return into
    }

    function makeScreen(isPrivate, count) {
        var presentation = RemindersScreens.screen(isPrivate, count)
        var screen = createTemporaryObject(screenComponent, testCase, { presentation: presentation })
        verify(screen)
        waitForRendering(screen)
        return screen
    }

    function editor(screen) {
        return find(screen, "fakeEditor")
    }

    function test_emptyKindShowsHeaderAndEmptyState() {
        var screen = makeScreen(true, 0)
        var shown = texts(screen, [])
        verify(shown.indexOf("PRIVATE REMINDERS") >= 0, shown)
        verify(shown.indexOf("Good morning, Ada") >= 0, shown)
        compare(screen.presentation.hasReminders, false)
        keyClick(Qt.Key_N, Qt.ControlModifier)
        compare(screen.presentation.editorOpen, true)
        verify(editor(screen))
        compare(editor(screen).reminderId, 0)
        compare(editor(screen).kindRaw, "private")
    }

    function test_cleanCancelClosesWithoutQuestion() {
        var screen = makeScreen(false, 2)
        screen.presentation.openNew()
        tryVerify(function() { return editor(screen) !== null })
        editor(screen).cancelled()
        compare(screen.presentation.isConfirmingDiscard, false)
        compare(screen.presentation.editorOpen, false)
    }

    function test_dirtyEscapeAsksAndDiscardClears() {
        var screen = makeScreen(false, 2)
        screen.presentation.openNew()
        tryVerify(function() { return editor(screen) !== null })
        editor(screen).dirty = true
        compare(RemindersScreens.guard.isDirty, true)
        keyClick(Qt.Key_Escape)
        compare(screen.presentation.isConfirmingDiscard, true)
        compare(screen.presentation.editorOpen, true)
        screen.presentation.keepEditing()
        compare(RemindersScreens.guard.isDirty, true)
        editor(screen).cancelled()
        screen.presentation.discardChanges()
        compare(screen.presentation.editorOpen, false)
        compare(RemindersScreens.guard.isDirty, false)
    }

    function test_saveClosesAndTheStoreHoldsIt() {
        var screen = makeScreen(false, 2)
        screen.presentation.openNew()
        tryVerify(function() { return editor(screen) !== null })
        editor(screen).dirty = true
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        compare(screen.presentation.editorOpen, false)
        compare(RemindersScreens.guard.isDirty, false)
        compare(RemindersScreens.storedCount(), 3)
        compare(screen.presentation.grid.cards.length, 3)
    }

    function test_deleteFromTheEditorAsksThenRemoves() {
        var screen = makeScreen(false, 2)
        var id = screen.presentation.grid.cards[0].reminderId
        screen.presentation.open(id)
        tryVerify(function() { return editor(screen) !== null })
        compare(editor(screen).reminderId, id)
        editor(screen).deleteRequested()
        compare(screen.presentation.isConfirmingDelete, true)
        compare(screen.presentation.pendingDeletionTitle, "Drink water")
        verify(screen.presentation.confirmDelete())
        compare(screen.presentation.editorOpen, false)
        compare(RemindersScreens.storedCount(), 1)
    }

    function test_refusedDeleteKeepsTheEditor() {
        var screen = makeScreen(false, 2)
        RemindersScreens.refuseDeletes()
        var id = screen.presentation.grid.cards[0].reminderId
        screen.presentation.open(id)
        tryVerify(function() { return editor(screen) !== null })
        editor(screen).deleteRequested()
        verify(!screen.presentation.confirmDelete())
        compare(screen.presentation.editorOpen, true)
        verify(screen.presentation.errorText.length > 0)
        compare(RemindersScreens.storedCount(), 2)
        compare(screen.presentation.grid.cards.length, 2)
    }
}
