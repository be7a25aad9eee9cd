import QtQuick
import QtQuick.Layouts
import Zorvik

// The small About window: the mark, the name, the version and the copyright.
Window {
    id: about

    required property string version
    required property string copyright

    title: qsTr("About Zorvik")
    flags: Qt.Dialog
    width: 280
    height: 230
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: Theme.colors.windowBackground

    Shortcut { sequence: "Escape"; onActivated: about.close() }
    WindowKeys { window: about; closes: true }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 8
        ImageResourceItem {
            Layout.alignment: Qt.AlignHCenter
            name: "MenuBarIcon"
            ink: Theme.colors.accent
            dark: Theme.colors.isDark
            implicitWidth: 64
            implicitHeight: 64
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "Zorvik"
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: Theme.colors.textPrimary
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: about.version
            font.pixelSize: 12
            color: Theme.colors.textSecondary
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: about.copyright
            font.pixelSize: 11
            color: Theme.colors.textTertiary
        }
    }
}
