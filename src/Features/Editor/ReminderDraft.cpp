/*
 * Keeps an editable copy of one reminder's fields apart from the stored object and writes them
 * back only in save(). Every setter goes through change(), which records the fields and the
 * derived values before the write and emits a signal for each one that differs afterwards.
 * m_initial is the copy of the fields taken at construction, so dirtiness is a plain comparison.
 * The break flag lives outside Fields and never makes the draft dirty. The QVariant accessors turn
 * an absent optional into an invalid QVariant for QML, and a null QVariant back into nullopt.
 */
#include "Features/Editor/ReminderDraft.h"

#include "Domain/Reminder.h"
#include "Domain/ReminderSymbol.h"
#include "Persistence/ModelContext.h"

#include <QDateTime>

namespace {

// An empty optional yields a default-constructed QVariant, which the setters below treat as null
// through isNull(), so a value read and written back stays empty.
template<typename T> QVariant optionalValue(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

// m_editing stays true even after the original is destroyed, which is how save() and isGone() tell
// a vanished edit from a new draft. The id is kept separately because the QPointer clears itself
// when the Reminder object is destroyed.
ReminderDraft::ReminderDraft(Reminder &editing, QObject *parent)
    : QObject(parent)
    , m_editing(true)
    , m_originalId(editing.id())
    , m_original(&editing)
{
    m_fields.symbolName = editing.symbolName();
    m_fields.animationChoice = editing.animationChoice();
    m_fields.title = editing.title();
    m_fields.details = editing.details();
    m_fields.kind = editing.kind();
    m_fields.start = editing.start();
    m_fields.intervalMinutes = editing.intervalMinutes();
    m_fields.durationSeconds = editing.durationSeconds();
    m_fields.skipsWhenAwayChoice = editing.skipsWhenAwayChoice();
    // Copied with the other values but kept outside Fields, so it is excluded from the isDirty
    // comparison.
    m_isBreakSuggestion = editing.isBreakSuggestion();
    // The baseline isDirty compares against; only equality with this exact copy counts as clean.
    m_initial = m_fields;
}

// A new draft has no original and id 0. Every field not set here keeps its Fields default: no
// symbol, empty title and details, no timer and no away choice.
ReminderDraft::ReminderDraft(ReminderKind kind, const WorkingHours &workingHours, QObject *parent)
    : QObject(parent)
{
    m_fields.kind = kind;
    m_fields.start = workingHours.start;
    m_fields.intervalMinutes = 30;
    m_initial = m_fields;
}

ReminderDraft::~ReminderDraft() = default;

template<typename Write> void ReminderDraft::change(Write &&write)
{
    // Derived values are taken before the write because the old state cannot be rebuilt
    // afterwards. For example, setting the title of a new draft from "" to "Tea" emits
    // titleChanged, isDirtyChanged and isValidChanged, and displaySymbolChanged if the suggested
    // symbol differs. Writing an unchanged value emits nothing.
    const Fields before = m_fields;
    const std::optional<bool> breakBefore = m_isBreakSuggestion;
    const bool dirty = isDirty();
    const bool valid = isValid();
    const bool skips = skipsWhenAway();
    const QString symbol = displaySymbol();
    write();
    if (before.symbolName != m_fields.symbolName)
        emit symbolNameChanged();
    if (before.animationChoice != m_fields.animationChoice)
        emit animationChoiceChanged();
    if (before.title != m_fields.title)
        emit titleChanged();
    if (before.details != m_fields.details)
        emit detailsChanged();
    if (before.kind != m_fields.kind)
        emit kindChanged();
    if (before.start != m_fields.start)
        emit startChanged();
    if (before.intervalMinutes != m_fields.intervalMinutes)
        emit intervalMinutesChanged();
    if (before.durationSeconds != m_fields.durationSeconds)
        emit durationSecondsChanged();
    if (before.skipsWhenAwayChoice != m_fields.skipsWhenAwayChoice)
        emit skipsWhenAwayChoiceChanged();
    if (breakBefore != m_isBreakSuggestion)
        emit isBreakSuggestionChanged();
    if (dirty != isDirty())
        emit isDirtyChanged();
    if (valid != isValid())
        emit isValidChanged();
    // Covers writes to the break flag, the explicit choice and the timer, since each of these
    // feeds skipsWhenAway().
    if (skips != skipsWhenAway())
        emit skipsWhenAwayChanged();
    if (symbol != displaySymbol())
        emit displaySymbolChanged();
}

void ReminderDraft::setSymbolName(const std::optional<QString> &value)
{
    change([&] { m_fields.symbolName = value; });
}

void ReminderDraft::setAnimationChoice(const std::optional<QString> &value)
{
    change([&] { m_fields.animationChoice = value; });
}

void ReminderDraft::setTitle(const QString &value)
{
    change([&] { m_fields.title = value; });
}

void ReminderDraft::setDetails(const QString &value)
{
    change([&] { m_fields.details = value; });
}

void ReminderDraft::setKind(ReminderKind value)
{
    change([&] { m_fields.kind = value; });
}

void ReminderDraft::setStart(TimeOfDay value)
{
    change([&] { m_fields.start = value; });
}

void ReminderDraft::setIntervalMinutes(int value)
{
    change([&] { m_fields.intervalMinutes = value; });
}

void ReminderDraft::setDurationSeconds(std::optional<int> value)
{
    change([&] { m_fields.durationSeconds = value; });
}

void ReminderDraft::setSkipsWhenAwayChoice(std::optional<bool> value)
{
    change([&] { m_fields.skipsWhenAwayChoice = value; });
}

void ReminderDraft::setIsBreakSuggestion(std::optional<bool> value)
{
    // Only the break flag changes, so isDirty cannot move, but skipsWhenAway can when no explicit
    // choice is set.
    change([&] { m_isBreakSuggestion = value; });
}

bool ReminderDraft::isValid() const
{
    // A name of only spaces, such as "   ", is invalid.
    return !m_fields.title.trimmed().isEmpty();
}

bool ReminderDraft::isGone() const
{
    // A new draft has nothing stored to lose.
    if (!m_editing)
        return false;
    // The original object has been destroyed.
    if (!m_original)
        return true;
    ModelContext *context = m_original->context();
    // Without a context to ask, only a draft that had a real id is counted as gone.
    if (!context)
        return m_originalId != 0;
    bool readFailed = false;
    Reminder *stored = context->findReminder(m_originalId, &readFailed);
    // A failing read says nothing about the reminder; only a clear answer
    // that it is missing counts.
    return !readFailed && stored != m_original;
}

bool ReminderDraft::skipsWhenAway() const
{
    // The precedence runs explicit choice, then break flag, then timer. With neither of the first
    // two set, a 60-second timer gives true and no timer gives false.
    if (m_fields.skipsWhenAwayChoice)
        return *m_fields.skipsWhenAwayChoice;
    if (m_isBreakSuggestion)
        return *m_isBreakSuggestion;
    return m_fields.durationSeconds.has_value();
}

QString ReminderDraft::displaySymbol() const
{
    return ::displaySymbol(m_fields.symbolName, m_fields.title);
}

Reminder *ReminderDraft::save(ModelContext &context, QString *error)
{
    // Null when the draft is new or when the edited reminder has been destroyed.
    Reminder *target = m_original.data();
    // An edit whose reminder vanished fails before the context is touched.
    if (m_editing && !target) {
        if (error)
            *error = QStringLiteral("The reminder no longer exists.");
        return nullptr;
    }
    if (!target) {
        // The new reminder is inserted with placeholder title, details, interval and timer. The
        // setters below overwrite them with the draft's values before the single save().
        target = context.insert(std::make_unique<Reminder>(m_fields.kind, QString(), QString(),
            m_fields.start, 30, std::nullopt, true, QDateTime::currentDateTimeUtc()));
        if (!target) {
            // The message is taken before rollback() is called.
            const QString why = context.lastError();
            context.rollback();
            if (error)
                *error = why;
            return nullptr;
        }
    }
    target->setSymbolName(m_fields.symbolName);
    target->setAnimationChoice(m_fields.animationChoice);
    // Only the stored title is trimmed: " Tea " is saved as "Tea", while the draft keeps what was
    // typed.
    target->setTitle(m_fields.title.trimmed());
    target->setDetails(m_fields.details);
    target->setKindRaw(rawValue(m_fields.kind));
    target->setStart(m_fields.start);
    target->setIntervalMinutes(m_fields.intervalMinutes);
    target->setDurationSeconds(m_fields.durationSeconds);
    target->setSkipsWhenAwayChoice(m_fields.skipsWhenAwayChoice);
    target->setIsBreakSuggestion(m_isBreakSuggestion);
    if (!context.save()) {
        // The context has rolled back: what the user sees as saved must be
        // what the store holds, so the caller keeps the editor open.
        if (error)
            *error = context.lastError();
        return nullptr;
    }
    // The same object as original() for an edit, or the newly inserted reminder.
    return target;
}

QVariant ReminderDraft::symbolNameValue() const
{
    return optionalValue(m_fields.symbolName);
}

void ReminderDraft::setSymbolNameValue(const QVariant &value)
{
    // Any non-null value is read as text.
    setSymbolName(value.isNull() ? std::nullopt : std::optional<QString>(value.toString()));
}

QVariant ReminderDraft::animationChoiceValue() const
{
    return optionalValue(m_fields.animationChoice);
}

void ReminderDraft::setAnimationChoiceValue(const QVariant &value)
{
    setAnimationChoice(value.isNull() ? std::nullopt : std::optional<QString>(value.toString()));
}

QVariant ReminderDraft::durationSecondsValue() const
{
    return optionalValue(m_fields.durationSeconds);
}

void ReminderDraft::setDurationSecondsValue(const QVariant &value)
{
    setDurationSeconds(value.isNull() ? std::nullopt : std::optional<int>(value.toInt()));
}

QVariant ReminderDraft::skipsWhenAwayChoiceValue() const
{
    return optionalValue(m_fields.skipsWhenAwayChoice);
}

void ReminderDraft::setSkipsWhenAwayChoiceValue(const QVariant &value)
{
    // A non-null value is converted with QVariant::toBool.
    setSkipsWhenAwayChoice(value.isNull() ? std::nullopt : std::optional<bool>(value.toBool()));
}

QVariant ReminderDraft::isBreakSuggestionValue() const
{
    // Read-only from QML: the property has no write path, so only C++ sets the flag.
    return optionalValue(m_isBreakSuggestion);
}
