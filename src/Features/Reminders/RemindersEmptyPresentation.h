#pragma once

#include "Domain/ReminderKind.h"
#include "Domain/ReminderTemplate.h"
#include "Domain/WorkingHours.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Clock;
class ModelContext;

// What a reminders screen shows while it holds no reminder of its kind: the
// kind's symbol and title, the way to the library, the way to the editor,
// and the popular starters, each added with one click.
class RemindersEmptyPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the reminders screen")
    Q_PROPERTY(bool isPrivate READ isPrivate CONSTANT)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    // [{ id, title, symbol, summary }], in starter order.
    Q_PROPERTY(QVariantList popular READ popular CONSTANT)
    // The store's reason for the last add it refused; empty when none.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

public:
    RemindersEmptyPresentation(
        ReminderKind kind, ModelContext *context, const Clock &clock, QObject *parent = nullptr);

    // The working hours new reminders are placed in.
    void setWorkingHours(const WorkingHours &hours) { m_hours = hours; }

    ReminderKind kind() const { return m_kind; }
    bool isPrivate() const { return m_kind == ReminderKind::Private; }
    QString symbol() const;
    // The starters the library marks as suggested, in starter order.
    const QList<ReminderTemplate> &popularTemplates() const { return m_popular; }
    QVariantList popular() const;
    // "Every 20 min · 20s break", or the interval alone without a timer.
    static QString summary(const ReminderTemplate &reminderTemplate);
    QString saveError() const { return m_saveError; }

    // Adds the popular template with this id as a reminder of the screen's
    // kind; the screen then shows its grid. False when nothing was added.
    Q_INVOKABLE bool addPopular(const QString &templateId);
    Q_INVOKABLE void browseLibrary() { emit libraryRequested(); }
    Q_INVOKABLE void createOwn() { emit createRequested(); }
    Q_INVOKABLE void clearSaveError();

signals:
    void saveErrorChanged();
    // The main window should show the Library screen.
    void libraryRequested();
    // The screen should open the editor on a new reminder of its kind.
    void createRequested();

private:
    ReminderKind m_kind;
    QPointer<ModelContext> m_context;
    const Clock &m_clock;
    WorkingHours m_hours;
    QList<ReminderTemplate> m_popular;
    QString m_saveError;
};
