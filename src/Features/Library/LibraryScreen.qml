import QtQuick
import QtQuick.Templates as T
import Zorvik

// The Library screen: the search field at the top, then the header, the
// planner while a language model is at hand, and the ready-made reminders by
// category, or the no-results content when the search matches nothing.
StandardAppFrame {
    id: root

    required property LibraryScreenPresentation presentation
    property ThemePalette colors: Theme.colors

    Binding {
        target: root.presentation
        property: "visible"
        value: root.visible && root.Window.window !== null && root.Window.window.visible
    }

    Item {
        anchors.fill: parent

        Item {
            id: toolbar
            width: parent.width
            height: 48

            Rectangle {
                anchors.right: parent.right
                anchors.rightMargin: 28
                anchors.verticalCenter: parent.verticalCenter
                width: 240
                height: 30
                radius: 8
                color: root.colors.card
                border.width: search.activeFocus ? 1.5 : 0.5
                border.color: search.activeFocus ? root.colors.accent : root.colors.cardEdge

                SymbolIcon {
                    id: magnifier
                    x: 9
                    anchors.verticalCenter: parent.verticalCenter
                    name: "magnifyingglass"
                    pointSize: 12
                    color: root.colors.textTertiary
                }
                ThemeTextField {
                    id: search
                    objectName: "librarySearch"
                    anchors.left: magnifier.right
                    anchors.leftMargin: 2
                    anchors.right: clearSearch.left
                    anchors.verticalCenter: parent.verticalCenter
                    background: null
                    leftPadding: 4
                    rightPadding: 4
                    font.pixelSize: 13
                    color: root.colors.textPrimary
                    placeholderText: qsTr("Search the library")
                    placeholderTextColor: root.colors.textTertiary
                    text: root.presentation.searchText
                    onTextChanged: if (text !== root.presentation.searchText) root.presentation.searchText = text
                    Keys.onEscapePressed: root.presentation.searchText = ""
                }
                PlainButton {
                    id: clearSearch
                    FocusOutline { }
                    objectName: "clearSearch"
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? 18 : 0
                    height: 18
                    visible: root.presentation.searchText !== ""
                    Accessible.name: qsTr("Clear search")
                    onClicked: root.presentation.searchText = ""
                    contentItem: SymbolIcon {
                        name: "xmark.circle"
                        pointSize: 12
                        color: root.colors.textTertiary
                    }
                }
            }
        }

        ThemeScrollView {
            id: scroller
            objectName: "libraryContent"
            anchors.top: toolbar.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            contentWidth: availableWidth
            T.ScrollBar.vertical.policy: T.ScrollBar.AsNeeded

            Column {
                id: content
                x: 28
                width: scroller.availableWidth - 56
                topPadding: 4
                bottomPadding: 12
                spacing: 22

                Binding { target: root.presentation; property: "width"; value: content.width }

                ScreenHeader {
                    width: content.width
                    title: qsTr("Library")
                    subtitleText: qsTr("Ready-made reminders. Add one, then click its card to adjust it.")
                    colors: root.colors
                }

                Text {
                    objectName: "libraryAddError"
                    visible: root.presentation.addError !== ""
                    width: content.width
                    text: qsTr("Nothing was added: %1").arg(root.presentation.addError)
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: root.colors.now
                }

                Column {
                    width: content.width
                    spacing: 28

                    PlannerSection {
                        objectName: "plannerSection"
                        visible: root.presentation.plannerShown
                        width: Math.min(720, content.width)
                        model: root.presentation.planner
                        colors: root.colors
                        onWarmUpRequested: root.presentation.warmUpPlanner()
                        onPlanRequested: root.presentation.plan()
                        onAddRequested: root.presentation.addPlanned()
                        onClearRequested: root.presentation.clearPlan()
                    }

                    Column {
                        objectName: "noResults"
                        visible: root.presentation.noResults
                        width: content.width
                        height: Math.max(300, implicitHeight)
                        topPadding: 90
                        spacing: 8
                        SymbolIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "magnifyingglass"
                            pointSize: 40
                            color: root.colors.textSecondary
                        }
                        Text {
                            objectName: "noResultsTitle"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(implicitWidth, content.width)
                            text: root.presentation.noResultsTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 20
                            font.weight: Font.DemiBold
                            color: root.colors.textPrimary
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Check the spelling or try a new search.")
                            font.pixelSize: 13
                            color: root.colors.textSecondary
                        }
                    }

                    Repeater {
                        model: root.presentation.sections

                        Column {
                            id: section
                            required property var modelData
                            objectName: "section_" + modelData.category
                            width: content.width
                            spacing: 12

                            Row {
                                spacing: 8
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 26
                                    height: 26
                                    radius: 7
                                    color: root.colors.accentTint
                                    SymbolIcon {
                                        anchors.centerIn: parent
                                        name: section.modelData.symbol
                                        pointSize: 12
                                        weight: Font.DemiBold
                                        color: root.colors.accent
                                    }
                                }
                                SectionTitle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    title: section.modelData.title
                                    colors: root.colors
                                }
                                Text {
                                    objectName: "sectionCount"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: Number(section.modelData.count).toLocaleString(Qt.locale(), "f", 0)
                                    font.pixelSize: 12
                                    font.weight: Font.Medium
                                    color: root.colors.textTertiary
                                }
                            }

                            Grid {
                                columns: root.presentation.columns
                                columnSpacing: 14
                                rowSpacing: 14

                                Repeater {
                                    model: section.modelData.cards
                                    LibraryCard {
                                        required property var modelData
                                        objectName: "card_" + modelData.id
                                        width: root.presentation.columnWidth
                                        title: modelData.title
                                        details: modelData.details
                                        symbol: modelData.symbol
                                        summary: modelData.summary
                                        workAdded: modelData.workAdded
                                        privateAdded: modelData.privateAdded
                                        colors: root.colors
                                        onAddRequested: kindRaw => root.presentation.addTemplate(modelData.id, kindRaw)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
