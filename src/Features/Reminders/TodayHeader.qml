import QtQuick
import Zorvik

// The dark panel atop a reminders screen: kind caption and working-hours
// chip, the greeting, the goal line, and with reminders the summary and the
// day timeline (or "No work today").
HeroPanel {
    id: root

    required property RemindersScreenPresentation presentation
    readonly property bool showsSummary: presentation.hasReminders

    minHeight: showsSummary ? 220 : 130

    Item {
        width: parent.width
        height: Math.max(caption.implicitHeight, chip.implicitHeight)
        Text {
            id: caption
            anchors.verticalCenter: parent.verticalCenter
            text: root.presentation.caption.toUpperCase()
            font.pixelSize: 11
            font.bold: true
            font.letterSpacing: 1.2
            color: root.colors.accent
        }
        WorkingHoursChip {
            id: chip
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            presentation: root.presentation
            colors: root.colors
        }
    }
    Item { width: 1; height: 2 }
    Text {
        width: parent.width
        text: root.presentation.greeting
        textFormat: Text.PlainText
        font.pixelSize: 28
        font.bold: true
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: 22
        elide: Text.ElideRight
        maximumLineCount: 1
        color: root.colors.textPrimary
    }
    Item { width: 1; height: 8 }
    GoalLine {
        width: parent.width
        presentation: root.presentation
        colors: root.colors
    }
    Item {
        visible: root.showsSummary
        width: 1
        height: 22
    }
    // No line limit: with many reminders due at one time the names run on
    // over as many lines as they need, broken between words, and the panel
    // grows to hold them.
    Text {
        objectName: "summary"
        visible: root.showsSummary
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: root.presentation.summaryCount.length > 0
              ? "<b><font color=\"" + root.colors.textPrimary + "\">" + escaped(root.presentation.summaryCount)
                + "</font></b> · " + escaped(root.presentation.summaryRest)
              : escaped(root.presentation.summaryRest)
        font.pixelSize: 13
        color: root.colors.textSecondary
        function escaped(s) { return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;") }
    }
    Item { visible: root.showsSummary; width: 1; height: 10 }
    DayTimeline {
        visible: root.showsSummary && root.presentation.hasSpan
        width: parent.width
        presentation: root.presentation.timeline
        colors: root.colors
    }
    Text {
        visible: root.showsSummary && !root.presentation.hasSpan
        height: 56
        verticalAlignment: Text.AlignVCenter
        text: qsTr("No work today")
        font.pixelSize: 13
        color: root.colors.textSecondary
    }
}
