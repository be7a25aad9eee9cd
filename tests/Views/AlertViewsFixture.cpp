/*
 * Builds alert presentations for the QML suites from maps of field names, all on one ManualClock
 * that the fixture owns and passes as both of a presentation's clock arguments. content() turns a
 * map into NotchAlertContent, falling back to defaults for the common fields and leaving the rest
 * as the content has them unless the map names them. alert() makes a presentation as the fixture's
 * child, fills it and shows it; show() refills one; advance() moves the clock, which is the only
 * thing that moves the views' countdowns.
 */
#include "AlertViewsFixture.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>

AlertViewsFixture::AlertViewsFixture(QObject *parent)
    : QObject(parent)
    , m_clock(QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC))
{ }

AlertViewsFixture::~AlertViewsFixture()
{
    // The presentations cancel their ticks on the clock: they go before it.
    qDeleteAll(findChildren<AlertContentPresentation *>(Qt::FindDirectChildrenOnly));
}

NotchAlertContent AlertViewsFixture::content(const QVariantMap &fields) const
{
    NotchAlertContent c;
    // A string that does not parse as a UUID gives a null id.
    c.id = QUuid::fromString(
        fields.value(QStringLiteral("id"), QStringLiteral("{6a0c0c0e-0000-4000-8000-000000000001}"))
            .toString());
    c.title = fields.value(QStringLiteral("title"), QStringLiteral("Look away")).toString();
    c.detail = fields.value(QStringLiteral("detail"), QStringLiteral("Rest your eyes")).toString();
    c.systemImage = fields.value(QStringLiteral("systemImage"), QStringLiteral("eye")).toString();
    c.queuedCount = fields.value(QStringLiteral("queuedCount"), 0).toInt();
    c.snoozeMinutes = fields.value(QStringLiteral("snoozeMinutes"), 10).toInt();
    c.offersHadBreak = fields.value(QStringLiteral("offersHadBreak"), true).toBool();
    c.canHideInPill = fields.value(QStringLiteral("canHideInPill"), false).toBool();
    // The map gives the style as the enum's integer.
    c.style = NotchAlertContent::Style(fields.value(QStringLiteral("style"), 0).toInt());
    // Named keys only, so the content's own values stand otherwise.
    if (fields.contains(QStringLiteral("animation")))
        c.animation = ExerciseAnimations::fromRaw(fields.value(QStringLiteral("animation")).toString());
    if (fields.contains(QStringLiteral("durationSeconds")))
        c.durationSeconds = fields.value(QStringLiteral("durationSeconds")).toInt();
    // Fractional seconds count: 1.5 puts the end 1500 ms after the clock's current time.
    if (fields.contains(QStringLiteral("breakEndsIn")))
        c.breakEndsAt
            = m_clock.now().addMSecs(qint64(fields.value(QStringLiteral("breakEndsIn")).toDouble() * 1000));
    if (fields.contains(QStringLiteral("notice")))
        c.notice = fields.value(QStringLiteral("notice")).toString();
    return c;
}

AlertContentPresentation *AlertViewsFixture::alert(const QVariantMap &fields)
{
    // As a child of the fixture, it is deleted by the destructor, before the clock.
    auto *alert = new AlertContentPresentation(m_clock, m_clock, this);
    show(alert, fields);
    // Content is set first, so the view shows filled.
    alert->setShown(true);
    return alert;
}

void AlertViewsFixture::show(AlertContentPresentation *alert, const QVariantMap &fields)
{
    if (alert)
        alert->setContent(content(fields));
}

void AlertViewsFixture::advance(int ms)
{
    m_clock.advance(std::chrono::milliseconds(ms));
}

// Swaps only the family of the current application font and installs it again; passing the
// returned family back restores it.
QString AlertViewsFixture::useTextFamily(const QString &family)
{
    QFont font = QGuiApplication::font();
    const QString previous = font.family();
    font.setFamily(family);
    QGuiApplication::setFont(font);
    return previous;
}
