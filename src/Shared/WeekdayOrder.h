#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The days of the week in the order a locale shows them, with its short day
// names. Weekday numbers run 1 = Sunday to 7 = Saturday, as stored workdays do.
class WeekdayOrder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A locale name such as "de_DE"; empty means the system locale.
    Q_PROPERTY(QString localeName READ localeName WRITE setLocaleName NOTIFY changed)
    // The first day of the week; 0 (the default) takes the locale's.
    Q_PROPERTY(int firstWeekday READ firstWeekday WRITE setFirstWeekday NOTIFY changed)
    Q_PROPERTY(QList<int> weekdays READ weekdays NOTIFY changed)
    // Short day names, indexed by weekday number - 1.
    Q_PROPERTY(QStringList shortNames READ shortNames NOTIFY changed)
    // One-letter and full day names, indexed the same way.
    Q_PROPERTY(QStringList narrowNames READ narrowNames NOTIFY changed)
    Q_PROPERTY(QStringList fullNames READ fullNames NOTIFY changed)
public:
    using QObject::QObject;

    QString localeName() const { return m_localeName; }
    void setLocaleName(const QString &name);
    int firstWeekday() const;
    void setFirstWeekday(int weekday);
    QList<int> weekdays() const { return ordered(firstWeekday()); }
    QStringList shortNames() const { return shortNamesOf(locale()); }
    QStringList narrowNames() const { return namesOf(locale(), QLocale::NarrowFormat); }
    QStringList fullNames() const { return namesOf(locale(), QLocale::LongFormat); }

    // ((first - 1 + i) mod 7) + 1 for i = 0..6; a first day outside 1..7 counts as Sunday.
    static QList<int> ordered(int firstWeekday);
    static int firstWeekdayOf(const QLocale &locale);
    static QStringList shortNamesOf(const QLocale &locale);
    // The locale's stand-alone day names in `format`, Sunday first.
    static QStringList namesOf(const QLocale &locale, QLocale::FormatType format);
    // `days` with `weekday` added (on) or removed (off); every other number,
    // even one outside 1..7, stays as it was. Sorted, without duplicates.
    static QList<int> withDay(const QList<int> &days, int weekday, bool on);

    Q_INVOKABLE QList<int> toggled(const QVariantList &days, int weekday, bool on) const;
    Q_INVOKABLE static bool contains(const QVariantList &days, int weekday);

signals:
    void changed();

private:
    QLocale locale() const { return m_localeName.isEmpty() ? QLocale() : QLocale(m_localeName); }

    QString m_localeName;
    int m_firstWeekday = 0;
};
