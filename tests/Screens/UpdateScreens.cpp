// The three update views as the tray panel, the sidebar and the About pane
// show them: a release with notes, the same version in a newer build (the
// label names the build), a release without notes, and a long label with long
// notes (the row cuts the label to one line, the sidebar card and the About
// section wrap).
#include "Features/Update/UpdatePresentation.h"
#include "Persistence/DefaultsStore.h"
#include "Screens/ScreenTour.h"
#include "Services/UpdateChecker.h"
#include "Support/ManualClock.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

const char *scene = R"(
    import QtQuick
    import QtQuick.Layouts
    import Zorvik
    Rectangle {
        id: root
        property UpdatePresentation presentation
        width: 420; height: column.implicitHeight + 48
        color: Theme.colors.windowBackground
        ColumnLayout {
            id: column
            x: 24; y: 24; width: 372
            spacing: 20
            UpdateRow { Layout.fillWidth: true; presentation: root.presentation }
            Rectangle {
                // As wide as the sidebar at its narrowest (and default).
                Layout.preferredWidth: 200; Layout.preferredHeight: card.implicitHeight + 24
                color: Theme.colors.card
                UpdateSidebarCard { id: card; y: 12; width: parent.width; presentation: root.presentation }
            }
            UpdateAboutSection { Layout.fillWidth: true; presentation: root.presentation }
        }
    })";

// Everything a shot shows stays alive until the tour has written its files.
struct Setup
{
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC) };
    UpdateChecker checker;
    UpdatePresentation presentation;

    explicit Setup(const QByteArray &manifest)
        : checker(
            storing(defaults, manifest), 100, QStringLiteral("1.4"), [](UpdateChecker::FetchDone) {}, clock,
            clock)
        , presentation(&checker, [](const QUrl &) {})
    { }

    static DefaultsStore &storing(DefaultsStore &defaults, const QByteArray &manifest)
    {
        defaults.set(UpdateChecker::Keys::versionManifest, manifest);
        return defaults;
    }
};

std::vector<std::unique_ptr<Setup>> &setups()
{
    static std::vector<std::unique_ptr<Setup>> kept;
    return kept;
}

void shootManifest(ScreenTour &tour, const QString &name, const QByteArray &manifest)
{
    Setup *setup = setups().emplace_back(std::make_unique<Setup>(manifest)).get();
    QQuickView *view
        = tour.load(scene, { { QStringLiteral("presentation"), QVariant::fromValue(&setup->presentation) } });
    tour.shoot(name, view);
}

} // namespace

void takeScreens(ScreenTour &tour)
{
    shootManifest(tour, QStringLiteral("update-views-notes"),
        R"({"version": "1.5", "build": 150, "notes": "Calmer alerts, a quieter focus timer and fixes for multi-screen setups.", "url": "https://zorvik.app/get"})");
    shootManifest(tour, QStringLiteral("update-views-same-version"),
        R"({"version": "1.4", "build": 120, "notes": "A fix for the tray label.", "url": "https://zorvik.app/get"})");
    shootManifest(tour, QStringLiteral("update-views-no-notes"),
        R"({"version": "2.0", "build": 300, "url": "https://zorvik.app/get"})");
    shootManifest(tour, QStringLiteral("update-views-long"),
        R"({"version": "1.5.0-preview.2 for testers on the early channel", "build": 151, )"
        R"("notes": "Calmer alerts that wait for the end of a call or a presentation, a quieter Focus )"
        R"(timer with three new ambient sounds, a working-hours bar you can drag with the keyboard, )"
        R"(clearer statistics for weeks with days off, and fixes for setups with several screens of )"
        R"(different sizes and scales. Thanks to everyone who sent feedback.", )"
        R"("url": "https://zorvik.app/get"})");
}
