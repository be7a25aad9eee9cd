import QtQuick
import Zorvik

// The Alerts card, and the Focus card while the range holds focus time.
Column {
    id: root

    required property StatsChartModel model

    spacing: 14

    StatsChartCard {
        width: root.width
        title: "Alerts"
        chartHeight: 170
        legend: {
            var items = [{ "title": "Done", "color": Theme.colors.accent, "isDot": false },
                         { "title": "Missed", "color": Theme.colors.track, "isDot": false }]
            if (root.model.showsGoodDays)
                items.push({ "title": "Good day", "color": Theme.colors.accent, "isDot": true,
                             "help": "At least 60% done. Good days in a row make your streak." })
            return items
        }
        BarChart {
            objectName: "alertsChart"
            anchors.fill: parent
            model: root.model
            kind: "alerts"
        }
    }
    StatsChartCard {
        visible: root.model.showsFocus
        width: root.width
        title: "Focus"
        chartHeight: 100
        legend: [{ "title": "Minutes", "color": Theme.colors.skyAccent, "isDot": false }]
        BarChart {
            objectName: "focusChart"
            anchors.fill: parent
            model: root.model
            kind: "focus"
        }
    }
}
