/*
 * Drives the reminder library screen. It builds section and card lists for the current search,
 * marks templates already added as work or private reminders, sizes card columns to the width, and
 * adds templates or planned reminders to the store. refresh reads the stored reminders into
 * m_existing, and rebuild turns the template library and that set into m_sections. A store save
 * marks the data stale but refreshes at once only while the screen is visible.
 */
#include "Features/Library/LibraryScreenPresentation.h"

#include "Domain/Reminder.h"
#include "Persistence/AppSettings.h"
#include "Persistence/ModelContext.h"
#include "Platform/Clock.h"
#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Services/LibraryAdd.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

// columnWidthFor keeps every column between these two widths.
constexpr double minColumnWidth = 300;
constexpr double maxColumnWidth = 440;
constexpr double columnSpacing = 14;

} // namespace

LibraryScreenPresentation::LibraryScreenPresentation(const Dependencies &dependencies, QObject *parent)
    : QObject(parent)
    , m_in(dependencies)
    , m_context(dependencies.context)
{
    // The context may be null; then no save notices arrive, and refresh and the add methods return
    // early.
    if (m_context) {
        connect(m_context, &ModelContext::didSave, this, [this] {
            // The stale flag is set first, so a hidden screen still refreshes when it next shows.
            m_stale = true;
            if (m_visible)
                refresh();
        });
    }
    if (m_in.intelligence)
        connect(m_in.intelligence, &IntelligenceAvailability::serviceChanged, this,
            &LibraryScreenPresentation::plannerShownChanged);
    refresh();
}

LibraryScreenPresentation::~LibraryScreenPresentation() = default;

void LibraryScreenPresentation::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged();
    // Showing the screen refreshes only if a save came while it was hidden.
    if (m_visible && m_stale)
        refresh();
}

void LibraryScreenPresentation::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
    rebuild();
}

QString LibraryScreenPresentation::noResultsTitle() const
{
    // The search term is trimmed, so "  yoga " shows as “yoga”.
    return tr("No Results for \u201C%1\u201D").arg(m_searchText.trimmed());
}

bool LibraryScreenPresentation::plannerShown() const
{
    return m_in.intelligence && m_in.intelligence->service();
}

void LibraryScreenPresentation::setWidth(double width)
{
    // A non-finite width is treated as 0, which gives one column of 300.
    if (!std::isfinite(width))
        width = 0;
    if (m_width == width)
        return;
    const int oldColumns = columns();
    const double oldColumnWidth = columnWidth();
    m_width = width;
    // Example: resizing from 200 to 250 keeps one column of 300, so nothing is emitted.
    if (oldColumns != columns() || oldColumnWidth != columnWidth())
        emit layoutChanged();
}

int LibraryScreenPresentation::columnsFor(double width)
{
    if (!std::isfinite(width) || width <= 0)
        return 1;
    // n columns need n*300 plus (n-1)*14; 640 gives (640+14)/314 = 2.08, so 2 columns.
    return std::max(1, int(std::floor((width + columnSpacing) / (minColumnWidth + columnSpacing))));
}

double LibraryScreenPresentation::columnWidthFor(double width)
{
    if (!std::isfinite(width) || width < minColumnWidth)
        return minColumnWidth;
    const int n = columnsFor(width);
    // Splits what is left after the gaps: 640 gives (640-14)/2 = 313. A width of 613 is still one
    // column, which the cap holds at 440.
    return std::min(maxColumnWidth, (width - (n - 1) * columnSpacing) / n);
}

QString LibraryScreenPresentation::categorySymbol(LibraryCategory category)
{
    switch (category) {
    case LibraryCategory::Eyes:
        return QStringLiteral("eye");
    case LibraryCategory::Stretch:
        return QStringLiteral("figure.flexibility");
    case LibraryCategory::Move:
        return QStringLiteral("figure.walk");
    case LibraryCategory::Breathe:
        return QStringLiteral("wind");
    case LibraryCategory::Body:
        return QStringLiteral("drop");
    case LibraryCategory::Work:
        return QStringLiteral("briefcase");
    }
    // Fallback for a value outside the listed categories.
    return QStringLiteral("bell");
}

void LibraryScreenPresentation::refresh()
{
    if (!m_context)
        return;
    bool ok = false;
    const QList<Reminder *> stored = m_context->fetchReminders({}, &ok);
    // A failed read keeps the keys it had rather than offering every add again.
    if (ok) {
        m_existing = StarterPlanKey::keys(stored);
        m_stale = false;
    }
    rebuild();
}

void LibraryScreenPresentation::rebuild()
{
    QVariantList sections;
    for (const ReminderTemplate::Section &section : ReminderTemplate::librarySections(m_searchText)) {
        QVariantList cards;
        for (const ReminderTemplate &t : section.entries) {
            // The kinds of this template already in m_existing; each card carries one marker flag
            // per kind.
            const QList<ReminderKind> added = LibraryAdd::addedKinds(t, m_existing);
            cards.append(QVariantMap {
                { QStringLiteral("id"), t.id },
                { QStringLiteral("title"), t.title },
                { QStringLiteral("details"), t.details },
                { QStringLiteral("symbol"), t.systemImage },
                { QStringLiteral("summary"), PlannerModel::timingText(t.intervalMinutes, t.durationSeconds) },
                { QStringLiteral("workAdded"), added.contains(ReminderKind::Work) },
                { QStringLiteral("privateAdded"), added.contains(ReminderKind::Private) },
            });
        }
        sections.append(QVariantMap {
            { QStringLiteral("category"), LibraryCategories::rawValue(section.category) },
            { QStringLiteral("title"), LibraryCategories::title(section.category) },
            { QStringLiteral("symbol"), categorySymbol(section.category) },
            { QStringLiteral("count"), int(section.entries.size()) },
            { QStringLiteral("cards"), cards },
        });
    }
    const bool noResults = sections.isEmpty();
    // An empty list means the search filtered out every section. Equal results emit nothing, so a
    // save that changes nothing does not rebind the view.
    if (sections == m_sections && noResults == m_noResults)
        return;
    m_sections = sections;
    m_noResults = noResults;
    emit sectionsChanged();
}

void LibraryScreenPresentation::setAddError(const QString &error)
{
    if (m_addError == error)
        return;
    m_addError = error;
    emit addErrorChanged();
}

bool LibraryScreenPresentation::addTemplate(const QString &templateId, const QString &kindRaw)
{
    // An unknown kind text or template id, or a missing context, settings or clock, fails without
    // touching addError.
    const std::optional<ReminderKind> kind = reminderKindFromRaw(kindRaw);
    const QList<ReminderTemplate> &library = ReminderTemplate::library();
    const auto found = std::find_if(
        library.begin(), library.end(), [&](const ReminderTemplate &t) { return t.id == templateId; });
    if (!kind || found == library.end() || !m_context || !m_in.settings || !m_in.clock)
        return false;
    bool ok = false;
    // Reads the store afresh, so the insert sees reminders saved since the last refresh; a failed
    // read shows the context's last error.
    const QList<Reminder *> stored = m_context->fetchReminders({}, &ok);
    if (!ok) {
        setAddError(m_context->lastError());
        return false;
    }
    const LibraryAdd::Result result = LibraryAdd::insert({ LibraryAdd::item(*found, *kind) },
        m_in.settings->workingHours(), stored, *m_context, m_in.clock->now());
    if (!result.saved) {
        setAddError(result.error);
        return false;
    }
    // On success, any earlier error is cleared.
    setAddError(QString());
    // The marker shows at once, not only after the queued save notice.
    m_existing.insert({ found->title, *kind });
    rebuild();
    return true;
}

void LibraryScreenPresentation::warmUpPlanner()
{
    // Without an intelligence service this does nothing.
    if (ReminderIntelligence *service = m_in.intelligence ? m_in.intelligence->service() : nullptr)
        service->prepare(IntelligenceTask::Plan);
}

void LibraryScreenPresentation::plan()
{
    ReminderIntelligence *service = m_in.intelligence ? m_in.intelligence->service() : nullptr;
    if (!service)
        return;
    // What is stored right now, not what the last save notice left.
    refresh();
    m_planner.plan(*service, m_existing);
}

bool LibraryScreenPresentation::addPlanned()
{
    if (!m_context || !m_in.settings || !m_in.clock)
        return false;
    // A successful add refreshes at once, so the added markers come from the store straight away.
    const bool added = m_planner.addChecked(*m_context, m_in.settings->workingHours(), m_in.clock->now());
    if (added)
        refresh();
    return added;
}
