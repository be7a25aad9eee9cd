// The main window: the sidebar with each screen's title until the screens
// land, nothing selected, and the question before unsaved edits go.
#include "Features/Main/MainWindowModel.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Screens/ScreenTour.h"
#include "Services/AppNavigation.h"

#include <QQuickView>
#include <QTemporaryDir>

void takeScreens(ScreenTour &tour)
{
    static QTemporaryDir dir;
    static DefaultsStore defaults(dir.filePath(QStringLiteral("defaults.json")));
    static AppSettings settings(defaults);
    static AppNavigation navigation;

    const auto mainView = [&](std::optional<SidebarItem> item) {
        navigation.open(item);
        auto *model = new MainWindowModel(navigation, settings);
        QQuickView *view = tour.load("import Zorvik\nMainView {}\n",
            { { QStringLiteral("model"), QVariant::fromValue(model) } }, QSize(1000, 640));
        model->setParent(view);
        return std::pair { view, model };
    };

    auto [work, workModel] = mainView(SidebarItem::WorkReminders);
    tour.shoot(QStringLiteral("main-work-reminders"), work);

    auto [stats, statsModel] = mainView(SidebarItem::Stats);
    tour.shoot(QStringLiteral("main-stats"), stats);

    auto [nothing, nothingModel] = mainView(SidebarItem::Library);
    nothingModel->choose(std::nullopt);
    tour.shoot(QStringLiteral("main-nothing-selected"), nothing);

    auto [discard, discardModel] = mainView(SidebarItem::WorkReminders);
    discardModel->editorGuard()->setDirty(true);
    discardModel->choose(SidebarItem::Focus);
    tour.shoot(QStringLiteral("main-discard-changes"), discard);
}
