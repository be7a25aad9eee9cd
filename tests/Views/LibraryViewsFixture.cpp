/*
 * Provides, as a QML singleton, a Library screen presentation built on a Stage: a temporary folder
 * with its own store and defaults file, settings over those defaults, a ManualClock and an
 * IntelligenceAvailability. Each screen() call makes a new Stage and keeps the older ones until
 * the fixture goes. answerPlan, planRequests and storedCount act on the latest stage and give
 * false or 0 when there is none, or when it has no fake model.
 */
#include "LibraryViewsFixture.h"

#include "Persistence/ModelContext.h"
#include "Support/FakeReminderIntelligence.h"

#include <QCoreApplication>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace {

void registerFixture()
{
    qmlRegisterSingletonType<LibraryViewsFixture>("ZorvikTest", 1, 0, "LibraryViews",
        [](QQmlEngine *, QJSEngine *) -> QObject * { return new LibraryViewsFixture; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerFixture)

struct LibraryViewsFixture::Stage
{
    // The server is set before the refresh, so availability sees it; without a model the optional
    // stays empty.
    explicit Stage(bool withModel)
    {
        if (withModel) {
            server = LocalModelServer { QUrl(u"http://127.0.0.1:8080/v1"_s), u"small"_s };
            availability.refresh();
        }
        screen = std::make_unique<LibraryScreenPresentation>(LibraryScreenPresentation::Dependencies {
            &container->mainContext(), &settings, &clock, &availability });
        QQmlEngine::setObjectOwnership(screen.get(), QQmlEngine::CppOwnership);
    }

    // Members are built in this order, so the folder exists before the store and defaults open in
    // it, and the screen, made in the constructor's body, finds them all; destruction runs the
    // other way, so the screen goes first.
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container = ModelContainer::open(dir.filePath(u"Zorvik"_s), nullptr, 0);
    DefaultsStore defaults { dir.filePath(u"defaults.json"_s) };
    AppSettings settings { defaults };
    ManualClock clock { QDateTime(QDate(2026, 6, 15), QTime(10, 0), Qt::UTC) };
    std::optional<LocalModelServer> server;
    FakeReminderIntelligence *model = nullptr;
    // The probe reads the stage's server when asked, not when built.
    IntelligenceAvailability availability { [this](
                                                IntelligenceAvailability::Answer answer) { answer(server); },
        FakeReminderIntelligence::factory(model) };
    std::unique_ptr<LibraryScreenPresentation> screen;
};

LibraryViewsFixture::LibraryViewsFixture(QObject *parent)
    : QObject(parent)
{ }

LibraryViewsFixture::~LibraryViewsFixture() = default;

LibraryScreenPresentation *LibraryViewsFixture::screen(bool withModel)
{
    // The previous screen may still be shown by a view being torn down, so
    // it stays until the fixture goes.
    if (m_stage)
        m_earlier.push_back(std::move(m_stage));
    // A new stage means an empty store and a fresh clock each time.
    m_stage = std::make_unique<Stage>(withModel);
    return m_stage->screen.get();
}

bool LibraryViewsFixture::answerPlan()
{
    // With no stage or no fake model there is no plan to answer.
    if (!m_stage || !m_stage->model)
        return false;
    return m_stage->model->answerPlan(
        QList<RawPlanItem> { { u"drink more water"_s, u"drink-water"_s, QString(), 60, ReminderKind::Work },
            { u"water my plants"_s, std::nullopt, u"Water the plants"_s, 480, ReminderKind::Private },
            { u"dance a bit"_s, std::nullopt, u"Dance break"_s, 120, ReminderKind::Work } });
}

int LibraryViewsFixture::planRequests() const
{
    // How many plan requests the fake model has received.
    return m_stage && m_stage->model ? int(m_stage->model->planRequests().size()) : 0;
}

int LibraryViewsFixture::storedCount()
{
    // Counts the latest stage's store only.
    return m_stage ? m_stage->container->mainContext().reminderCount() : 0;
}
