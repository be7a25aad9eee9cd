#pragma once

#include "Features/NotchAlert/AlertContentPresentation.h"
#include "Support/ManualClock.h"

#include <QObject>
#include <QVariantMap>

// Alert presentations for the Quick tests, on a manual clock the tests move:
// the views' countdowns tick only when a test advances it.
class AlertViewsFixture : public QObject
{
    Q_OBJECT

public:
    explicit AlertViewsFixture(QObject *parent = nullptr);
    ~AlertViewsFixture() override;

    // A presentation showing `fields` (the content's properties by name;
    // `breakEndsIn` gives the break's end in seconds from now).
    Q_INVOKABLE AlertContentPresentation *alert(const QVariantMap &fields);
    Q_INVOKABLE void show(AlertContentPresentation *alert, const QVariantMap &fields);
    Q_INVOKABLE void advance(int ms);
    Q_INVOKABLE int pendingTimers() const { return m_clock.pendingTimers(); }
    // Makes `family` the application's text font for the views made from now
    // on, as the application does with its own; gives the family it replaced.
    Q_INVOKABLE QString useTextFamily(const QString &family);

private:
    NotchAlertContent content(const QVariantMap &fields) const;

    ManualClock m_clock;
};
