#include "Features/Editor/AnimationPickerPresentation.h"

#include "Domain/ExerciseSuggestion.h"
#include "Domain/ReminderSymbol.h"
#include "Platform/Clock.h"

#include <QVariantMap>

namespace {

QVariantMap row(const char *type, const QString &text, const QVariant &value)
{
    return { { QStringLiteral("type"), QString::fromLatin1(type) }, { QStringLiteral("text"), text },
        { QStringLiteral("value"), value } };
}

} // namespace

AnimationPickerPresentation::AnimationPickerPresentation(QObject *parent)
    : QObject(parent)
    , m_playedAt(clockNow())
{
    m_resulting = resulting();
}

void AnimationPickerPresentation::setClock(const Clock &clock)
{
    if (m_clock == &clock)
        return;
    m_clock = &clock;
    m_playedAt = clockNow();
    emit resultingChanged();
}

QDateTime AnimationPickerPresentation::clockNow() const
{
    return m_clock ? m_clock->now() : QDateTime::currentDateTimeUtc();
}

QVariant AnimationPickerPresentation::choice() const
{
    return m_choice ? QVariant(*m_choice) : QVariant();
}

void AnimationPickerPresentation::setChoice(const QVariant &choice)
{
    update(choice.isValid() && !choice.isNull() ? std::optional<QString>(choice.toString()) : std::nullopt,
        m_title);
}

void AnimationPickerPresentation::setTitle(const QString &title)
{
    update(m_choice, title);
}

void AnimationPickerPresentation::update(const std::optional<QString> &choice, const QString &title)
{
    const bool choiceChange = choice != m_choice;
    const bool titleChange = title != m_title;
    if (!choiceChange && !titleChange)
        return;
    const QVariantList before = rows();
    const int selectedBefore = selectedRow();
    m_choice = choice;
    m_title = title;
    if (choiceChange)
        emit choiceChanged();
    if (titleChange)
        emit titleChanged();
    if (rows() != before || selectedRow() != selectedBefore)
        emit rowsChanged();
    const std::optional<ExerciseAnimation> now = resulting();
    if (now != m_resulting) {
        m_resulting = now;
        m_playedAt = clockNow();
        emit resultingChanged();
    }
}

QVariantList AnimationPickerPresentation::rows() const
{
    QVariantList list;
    const auto suggested = ExerciseAnimations::suggested(m_title, ReminderTemplate::library());
    list.append(row("automatic",
        QStringLiteral("Automatic (%1)")
            .arg(suggested ? ExerciseAnimations::title(*suggested) : QStringLiteral("none")),
        QVariant()));
    for (ExerciseAnimations::Kit kit : ExerciseAnimations::allKits()) {
        list.append(row("section", ExerciseAnimations::kitTitle(kit), QVariant()));
        for (ExerciseAnimation animation : ExerciseAnimations::animations(kit)) {
            list.append(row(
                "animation", ExerciseAnimations::title(animation), ExerciseAnimations::rawValue(animation)));
        }
    }
    list.append(row("divider", QString(), QVariant()));
    list.append(row("none", QStringLiteral("None"), QStringLiteral("none")));
    return list;
}

int AnimationPickerPresentation::selectedRow() const
{
    const QVariantList list = rows();
    for (int i = 0; i < list.size(); ++i) {
        const QVariantMap map = list[i].toMap();
        const QString type = map.value(QStringLiteral("type")).toString();
        if (!m_choice && type == QLatin1String("automatic"))
            return i;
        if (m_choice && (type == QLatin1String("animation") || type == QLatin1String("none"))
            && map.value(QStringLiteral("value")).toString() == *m_choice)
            return i;
    }
    return -1;
}

QString AnimationPickerPresentation::selectedText() const
{
    const int index = selectedRow();
    return index < 0 ? QString() : rows().at(index).toMap().value(QStringLiteral("text")).toString();
}

std::optional<ExerciseAnimation> AnimationPickerPresentation::resulting() const
{
    return displayAnimation(m_choice, m_title);
}

QString AnimationPickerPresentation::resultingName() const
{
    return m_resulting ? ExerciseAnimations::rawValue(*m_resulting) : QString();
}

QStringList AnimationPickerPresentation::symbols()
{
    return ReminderSymbol::choices();
}

void AnimationPickerPresentation::choose(const QVariant &value)
{
    setChoice(value);
    emit chosen(choice());
}
