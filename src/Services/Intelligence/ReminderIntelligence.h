#pragma once

#include "Domain/RawPlanItem.h"
#include "Domain/ReminderSuggestion.h"
#include "Domain/StatsFacts.h"
#include "Services/Intelligence/IntelligenceRequest.h"
#include "Services/Intelligence/IntelligenceResult.h"
#include "Services/Intelligence/IntelligenceTask.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The language model as the rest of the application sees it: three requests
// and a way to warm it up ahead of one. Obtain the one instance from
// IntelligenceAvailability; use it on the main thread only.
//
// Every request answers later, through its callback, exactly once: with its
// value, an IntelligenceError, or cancelled. The callback never runs from
// inside the call that starts the request, and never once `receiver` is gone;
// the receiver's destruction cancels the request. Each request stands alone:
// it never sees the text or answer of an earlier one.
class ReminderIntelligence : public QObject
{
    Q_OBJECT

public:
    template<typename T> using Done = std::function<void(IntelligenceResult<T>)>;

    using QObject::QObject;

    // Warms the model for the next request of `task`, without waiting for it.
    // A second call before that request comes does nothing.
    virtual void prepare(IntelligenceTask task) = 0;
    // The request in the user's own words, passed as it is. Gives the items in
    // the model's order, at most 6, possibly none, not yet checked against the
    // library.
    virtual IntelligenceRequest plan(const QString &request, QObject *receiver, Done<QList<RawPlanItem>> done)
        = 0;
    // A note, interval, break timer and break flag for a reminder of this title.
    virtual IntelligenceRequest suggest(
        const QString &title, QObject *receiver, Done<ReminderSuggestion> done)
        = 0;
    // One or two encouraging sentences about the facts; possibly empty.
    virtual IntelligenceRequest describe(const StatsFacts &facts, QObject *receiver, Done<QString> done) = 0;
};
