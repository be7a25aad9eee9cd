import QtQuick
import QtTest
import Zorvik
import ZorvikTest

TestCase {
    id: testCase
    name: "Editor"
    width: 600
    height: 900
    when: windowShown
    visible: true

    Component { id: editorComponent; ReminderEditor {} }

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

    function make(presentation) {
        var editor = createTemporaryObject(editorComponent, testCase, { presentation: presentation })
        verify(editor)
        return editor
    }

    // Non-visual children too (a tooltip, a popup).
    function findData(item, name) {
        if (item.objectName === name)
            return item
        var list = item.data !== undefined ? item.data : []
        for (var i = 0; i < list.length; ++i) {
            var found = findData(list[i], name)
            if (found)
                return found
        }
        if (item.contentItem)
            return findData(item.contentItem, name)
        return null
    }

    // Tab reaches the time between its two buttons; Space opens the field,
    // where a typed time is written as it is typed.
    function test_startTimeIsTypedFromTheKeyboard() {
        testCase.Window.window.requestActivate()
        tryVerify(() => testCase.Window.window.active)
        var presentation = EditorViews.newEditor()
        var editor = make(presentation)
        var stepper = find(editor, "startStepper")
        find(stepper, "earlier").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        var timeButton = find(stepper, "timeButton")
        compare(testCase.Window.window.activeFocusItem, timeButton)
        verify(find(timeButton, "keyFocusRing").visible)
        keyClick(Qt.Key_Space)
        tryVerify(() => testCase.Window.window.activeFocusItem
                        && testCase.Window.window.activeFocusItem.objectName === "typingField")
        testCase.Window.window.activeFocusItem.selectAll()
        for (const key of ["1", "4", ":", "3", "0"])
            keyClick(key)
        compare(presentation.draft.startHour, 14)
        compare(presentation.draft.startMinute, 30)
        keyClick(Qt.Key_Return)
        tryVerify(() => !findData(timeButton, "typingPopup").visible)
        keyClick(Qt.Key_Tab)
        compare(testCase.Window.window.activeFocusItem, find(stepper, "later"))
    }

    // However the field opens, it opens with the time selected, so that
    // what is typed replaces it rather than running on after it.
    function test_openedTimeFieldIsRetypedWhole_data() {
        return [{ tag: "space" }, { tag: "click" }]
    }

    function test_openedTimeFieldIsRetypedWhole(data) {
        testCase.Window.window.requestActivate()
        tryVerify(() => testCase.Window.window.active)
        var presentation = EditorViews.newEditor()
        var editor = make(presentation)
        var timeButton = find(find(editor, "startStepper"), "timeButton")
        var popup = findData(timeButton, "typingPopup")
        if (data.tag === "space") {
            timeButton.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
        } else {
            mouseClick(timeButton)
        }
        tryVerify(() => testCase.Window.window.activeFocusItem
                        && testCase.Window.window.activeFocusItem.objectName === "typingField")
        var field = testCase.Window.window.activeFocusItem
        compare(field.selectedText, field.text, "the shown time is selected")
        for (const key of ["1", "0", "3", "0"])
            keyClick(key)
        compare(field.text, "1030")
        compare(presentation.draft.startHour, 10)
        compare(presentation.draft.startMinute, 30)
        keyClick(Qt.Key_Return)
        tryVerify(() => !popup.visible)

        // Opened again, the field holds the new time, selected once more.
        mouseClick(timeButton)
        tryVerify(() => popup.opened)
        compare(field.selectedText, field.text)
        verify(field.text.length > 0)
        keyClick(Qt.Key_Escape)
    }

    // "Type a time" explains the time while the pointer rests on it, and
    // gives way to the field it opens, whose digits it would cover.
    function test_timeTipGivesWayToTheTypingField() {
        var editor = make(EditorViews.newEditor())
        var stepper = find(editor, "startStepper")
        var timeButton = find(stepper, "timeButton")
        var tip = findData(timeButton, "timeTip")
        verify(tip)
        mouseMove(timeButton, timeButton.width / 2, timeButton.height / 2)
        tryVerify(() => tip.visible, 3000)
        mouseClick(timeButton)
        var popup = findData(timeButton, "typingPopup")
        tryVerify(() => popup.opened)
        var field = findData(popup, "typingField")
        var covers = function() {
            var fieldBox = field.mapToItem(null, 0, 0, field.width, field.height)
            var tipBox = tip.contentItem.mapToItem(null, -tip.leftPadding, -tip.topPadding, tip.width, tip.height)
            return tip.visible && tipBox.x < fieldBox.x + fieldBox.width && fieldBox.x < tipBox.x + tipBox.width
                && tipBox.y < fieldBox.y + fieldBox.height && fieldBox.y < tipBox.y + tipBox.height
        }
        tryVerify(() => !covers(), 1000, "the tip covers the field")
        keyClick(Qt.Key_Escape)
    }

    function test_newEditorSavesOnlyANamedDraft() {
        var presentation = EditorViews.newEditor()
        var editor = make(presentation)
        compare(editor.Accessible.name, "New reminder")
        verify(!find(editor, "deleteButton").visible)
        verify(!find(editor, "describeBox").visible, "no model, no describe box")
        var save = find(editor, "saveButton")
        verify(!save.enabled)
        var name = find(editor, "nameField")
        tryVerify(() => name.activeFocus)
        keyClick(Qt.Key_Space)
        verify(!save.enabled, "a blank name is no name")
        keyClick(Qt.Key_W)
        verify(save.enabled)
        verify(presentation.draft.isDirty)
        var saves = EditorViews.saves
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        compare(EditorViews.saves, saves + 1)
    }

    function test_editingShowsDeleteAndEscapeCancels() {
        var editor = make(EditorViews.editingEditor("Look away"))
        compare(editor.Accessible.name, "Edit reminder")
        verify(find(editor, "deleteButton").visible)
        compare(find(editor, "nameField").text, "Look away")
        var cancels = EditorViews.cancels
        keyClick(Qt.Key_Escape)
        compare(EditorViews.cancels, cancels + 1)
    }

    function test_controlsWriteTheDraft() {
        var presentation = EditorViews.newEditor()
        var editor = make(presentation)
        mouseClick(find(editor, "later"))
        compare(presentation.draft.startHour, 9)
        compare(presentation.draft.startMinute, 15)
        mouseClick(find(editor, "pill-1½ h"))
        compare(presentation.draft.intervalMinutes, 90)
        mouseClick(find(editor, "pill-1m"))
        compare(presentation.draft.durationSeconds, 60)
        verify(find(editor, "awaySwitch").checked, "a break timer skips when away")
        var preview = find(editor, "previewButton")
        compare(find(preview, "previewSymbol").name, "play.fill")
        verify(find(preview, "previewSymbol").visible)
        mouseClick(preview)
        compare(EditorViews.previews, 1)
    }

    function test_customNumberBeyondTheLimitsSaysWhatWasKept() {
        var presentation = EditorViews.newEditor()
        var editor = make(presentation)
        var pills = find(editor, "durationPills")
        mouseClick(find(pills, "pill-30s"))
        compare(presentation.draft.durationSeconds, 30)
        mouseClick(find(pills, "customPill"))
        var popup = findChild(pills, "customPopup")
        tryCompare(popup, "opened", true)
        var field = findChild(popup.contentItem, "customField")
        var note = findChild(popup.background, "limitNote")
        verify(field && note)

        // 5 was already the value, so nothing else changes: the field must
        // still go back to 5 and the note say why.
        presentation.draft.durationSeconds = 5
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_Return)
        compare(presentation.draft.durationSeconds, 5)
        compare(field.text, "5")
        verify(note.visible)
        compare(note.text, "At least 5 seconds")

        field.selectAll()
        keyClick(Qt.Key_4)
        keyClick(Qt.Key_5)
        keyClick(Qt.Key_Return)
        compare(presentation.draft.durationSeconds, 45)
        verify(!note.visible, "a number within the limits needs no note")
        popup.close()
    }

    function test_awaySwitchKeepsItsLabelBesideTheIndicator() {
        var editor = make(EditorViews.newEditor())
        var away = find(editor, "awaySwitch")
        var indicator = away.indicator
        var label = away.contentItem
        verify(indicator.x + indicator.width <= label.x + label.leftPadding,
               "indicator " + (indicator.x + indicator.width) + " runs into the label at "
               + (label.x + label.leftPadding))
        verify(away.implicitWidth >= label.leftPadding + label.contentWidth)
        mouseClick(indicator)
        compare(editor.presentation.draft.skipsWhenAwayChoice, true)
    }

    function test_neverFiresWarningAndItsFix() {
        var presentation = EditorViews.newEditor()
        var editor = make(presentation)
        presentation.draft.setStartTime(18, 0)
        var warning = find(editor, "neverFiresPanel")
        tryVerify(() => warning.visible)
        mouseClick(find(editor, "startFix"))
        compare(presentation.draft.startHour, 9)
        verify(!warning.visible)
        verify(find(editor, "planPanel").visible)
    }
}
