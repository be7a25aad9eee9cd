#include "Features/Editor/PillChooserPresentation.h"

#include "Domain/DurationText.h"
#include "Domain/IntervalText.h"

#include <QLocale>
#include <QVariantMap>

#include <algorithm>

const QList<int> &PillChooserPresentation::presets(Kind kind)
{
    static const QList<int> interval { 15, 20, 30, 45, 60, 90, 120 };
    static const QList<int> breaks { 20, 30, 60, 120, 300 };
    return kind == Kind::Interval ? interval : breaks;
}

void PillChooserPresentation::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit changed();
}

QVariant PillChooserPresentation::value() const
{
    return m_value ? QVariant(*m_value) : QVariant();
}

void PillChooserPresentation::setValue(const QVariant &value)
{
    setCurrent(value.isValid() && !value.isNull() ? std::optional<int>(value.toInt()) : std::nullopt);
}

void PillChooserPresentation::setCurrent(std::optional<int> value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit changed();
}

QString PillChooserPresentation::label(int value) const
{
    return m_kind == Kind::Interval ? IntervalText::shortText(value) : DurationText::shortText(value);
}

QVariantList PillChooserPresentation::pills() const
{
    QVariantList list;
    if (m_kind == Kind::Break) {
        list.append(QVariantMap { { QStringLiteral("label"), QStringLiteral("None") },
            { QStringLiteral("value"), QVariant() }, { QStringLiteral("selected"), !m_value },
            { QStringLiteral("quiet"), true } });
    }
    for (int preset : presets(m_kind)) {
        list.append(
            QVariantMap { { QStringLiteral("label"), label(preset) }, { QStringLiteral("value"), preset },
                { QStringLiteral("selected"), m_value == preset }, { QStringLiteral("quiet"), false } });
    }
    return list;
}

bool PillChooserPresentation::isCustom() const
{
    return m_value && !presets(m_kind).contains(*m_value);
}

QString PillChooserPresentation::customLabel() const
{
    return isCustom() ? label(*m_value) + QStringLiteral("…") : QStringLiteral("Custom…");
}

int PillChooserPresentation::customValue() const
{
    return m_value.value_or(60);
}

QString PillChooserPresentation::customText() const
{
    return QLocale().toString(customValue());
}

void PillChooserPresentation::choose(const QVariant &value)
{
    setLimitNote({});
    write(value.isValid() && !value.isNull() ? std::optional<int>(value.toInt()) : std::nullopt);
}

void PillChooserPresentation::setCustom(int value)
{
    setLimitNote({});
    write(std::clamp(value, minimum(), maximum()));
}

void PillChooserPresentation::stepCustom(int direction)
{
    setLimitNote({});
    const qint64 next = qint64(customValue()) + (direction < 0 ? -step() : step());
    write(int(std::clamp<qint64>(next, minimum(), maximum())));
}

bool PillChooserPresentation::typeCustom(const QString &text)
{
    bool ok = false;
    const qlonglong typed = QLocale().toLongLong(text.trimmed(), &ok);
    if (!ok) {
        setLimitNote({});
        // The field goes back to the value that stands.
        emit changed();
        return false;
    }
    const int held = int(std::clamp<qlonglong>(typed, minimum(), maximum()));
    const bool interval = m_kind == Kind::Interval;
    const auto unit = [interval](int value) {
        if (interval)
            return value == 1 ? tr("1 minute") : tr("%1 minutes").arg(QLocale().toString(value));
        return value == 1 ? tr("1 second") : tr("%1 seconds").arg(QLocale().toString(value));
    };
    if (typed < minimum())
        setLimitNote(tr("At least %1").arg(unit(minimum())));
    else if (typed > maximum())
        setLimitNote(tr("At most %1").arg(unit(maximum())));
    else
        setLimitNote({});
    write(held);
    // A number held at the value that already stood changes nothing else, yet
    // the field must show what was kept rather than what was typed.
    emit changed();
    return true;
}

void PillChooserPresentation::forgetLimitNote()
{
    setLimitNote({});
}

void PillChooserPresentation::setLimitNote(const QString &note)
{
    if (m_limitNote == note)
        return;
    m_limitNote = note;
    emit changed();
}

void PillChooserPresentation::write(std::optional<int> value)
{
    // The interval always has a value; only a break timer can be cleared.
    if (!value && m_kind == Kind::Interval)
        return;
    setCurrent(value);
    emit chosen(value ? QVariant(*value) : QVariant());
}
