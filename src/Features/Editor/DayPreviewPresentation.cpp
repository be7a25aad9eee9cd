#include "Features/Editor/DayPreviewPresentation.h"

#include "Domain/ReminderSchedule.h"
#include "Domain/ReminderStatus.h"
#include "Features/Editor/ReminderDraft.h"
#include "Features/Reminders/DayTimelinePresentation.h"

#include <tuple>

namespace {

// The identity of the draft's one item in the day model.
constexpr qint64 draftItemId = -1;

} // namespace

DayPreviewPresentation::DayPreviewPresentation(ReminderDraft *draft, QObject *parent)
    : QObject(parent)
    , m_draft(draft)
    , m_timeline(new DayTimelinePresentation(this))
    , m_now(QDateTime::currentDateTimeUtc())
{
    m_timeline->setShowsNow(false);
    if (draft) {
        connect(draft, &ReminderDraft::kindChanged, this, &DayPreviewPresentation::recompute);
        connect(draft, &ReminderDraft::startChanged, this, &DayPreviewPresentation::recompute);
        connect(draft, &ReminderDraft::intervalMinutesChanged, this, &DayPreviewPresentation::recompute);
        connect(draft, &ReminderDraft::titleChanged, this, &DayPreviewPresentation::recompute);
    }
    recompute();
}

DayPreviewPresentation::~DayPreviewPresentation() = default;

void DayPreviewPresentation::setWorkingHours(const WorkingHours &hours)
{
    if (m_hours == hours)
        return;
    m_hours = hours;
    recompute();
}

void DayPreviewPresentation::setNow(const QDateTime &now)
{
    if (m_now == now)
        return;
    m_now = now;
    recompute();
}

void DayPreviewPresentation::setCalendar(const Calendar &calendar)
{
    m_calendar = calendar;
    m_timeline->setCalendar(calendar);
    recompute();
}

void DayPreviewPresentation::setLocale(const QLocale &locale)
{
    m_locale = locale;
    recompute();
}

Calendar DayPreviewPresentation::calendar() const
{
    return m_calendar ? *m_calendar : Calendar::current();
}

QDateTime DayPreviewPresentation::referenceDay() const
{
    const Calendar cal = calendar();
    const QDateTime today = cal.startOfDay(m_now);
    if (!m_draft || m_draft->isPrivate())
        return today;
    for (int offset = 0; offset < 7; ++offset) {
        const QDateTime day = cal.addingDays(today, offset);
        if (day.isValid() && m_hours.workdays.contains(cal.weekday(day)))
            return cal.startOfDay(day);
    }
    return today;
}

QList<QDateTime> DayPreviewPresentation::alertTimes() const
{
    QList<QDateTime> times;
    times.reserve(m_day.dots.size());
    for (const TodayAlerts::Dot &dot : m_day.dots)
        times.append(dot.date);
    return times;
}

void DayPreviewPresentation::applyStartFix()
{
    if (m_draft)
        m_draft->setStart(m_draft->isPrivate() ? m_hours.end : m_hours.start);
}

void DayPreviewPresentation::applyMoveFix()
{
    if (m_draft)
        m_draft->setKind(m_draft->isPrivate() ? ReminderKind::Work : ReminderKind::Private);
}

void DayPreviewPresentation::recompute()
{
    if (!m_draft)
        return;
    const auto shown = [this] {
        return std::make_tuple(m_day, m_neverFires, m_countText, m_windowText, m_rangeText, m_warningTitle,
            m_warningDetail, m_startFixText, m_moveFixText);
    };
    const auto before = shown();
    const Calendar cal = calendar();
    const ReminderKind kind = m_draft->kind();
    const bool isPrivate = kind == ReminderKind::Private;
    const ReminderWindow window
        = isPrivate ? ReminderWindow::outsideWorkingHours(m_hours) : ReminderWindow::workingHours(m_hours);
    const ReminderSchedule schedule(m_draft->start(), m_draft->intervalMinutes());

    m_neverFires = !schedule.nextFireDate(m_now, window, cal).has_value();
    const TimeOfDay fixTime = isPrivate ? m_hours.end : m_hours.start;
    m_startFixText = tr("Start at %1").arg(fixTime.formatted(m_locale));
    m_moveFixText = isPrivate ? tr("Move to Work") : tr("Move to Private");
    m_warningTitle = isPrivate ? tr("Never fires outside working hours") : tr("Never fires on workdays");
    QString detail = ReminderStatus::neverFires(kind).text(m_now, m_hours, cal, m_locale);
    detail.remove(QStringLiteral("Never fires: "));
    if (!detail.isEmpty())
        detail[0] = detail[0].toUpper();
    m_warningDetail = detail;

    // The reference day's midnight is its "now", so that every alert of the
    // day counts as still to come; a slot at exactly midnight is not after
    // that moment and is added here, so the preview leaves no alert out.
    const QDateTime reference = referenceDay();
    const TodayAlerts::Item item { draftItemId, m_draft->title(), true, schedule, window };
    m_day = TodayAlerts::day(kind, { item }, {}, m_hours, reference, cal);
    const ReminderSchedule::DaySlots daySlots = schedule.slotsOn(reference, window, cal);
    const qint64 midnightMs = reference.toMSecsSinceEpoch();
    if (daySlots.firstMs == midnightMs && daySlots.isOpen(midnightMs)
        && (m_day.dots.isEmpty() || m_day.dots.first().date.toMSecsSinceEpoch() != midnightMs)) {
        TodayAlerts::Dot midnight;
        midnight.date = reference;
        midnight.members.append({ draftItemId, m_draft->title(), TodayAlerts::State::Coming });
        m_day.dots.prepend(midnight);
        m_day.rows[draftItemId].beads.prepend(TodayAlerts::State::Coming);
    }

    const int count = int(m_day.dots.size());
    const bool isToday = cal.localDate(reference) == cal.localDate(m_now);
    const QString dayWord = isToday
        ? tr("today")
        : tr("on %1").arg(m_locale.dayName(cal.localDate(reference).dayOfWeek(), QLocale::LongFormat));
    m_countText = count == 1 ? tr("1 alert %1").arg(dayWord) : tr("%1 alerts %2").arg(count).arg(dayWord);
    m_windowText = isPrivate ? tr("outside working hours") : tr("within working hours");
    m_rangeText.clear();
    if (count > 0) {
        const auto text
            = [&](const QDateTime &date) { return TimeOfDay::fromDate(date, cal).formatted(m_locale); };
        m_rangeText
            = text(m_day.dots.first().date) + QStringLiteral(" \u2192 ") + text(m_day.dots.last().date);
    }

    m_timeline->setDay(m_day);
    m_timeline->setNow(m_now);
    if (shown() != before)
        emit changed();
}
