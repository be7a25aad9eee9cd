#pragma once

#include "Domain/ReminderEvent.h"

#include <QLocale>
#include <QString>

// Counts of one bucket, habit, day or range. Done and break-taken count as
// done, skipped and expired as missed; snoozes are kept apart and never enter
// a total or a rate.
struct StatsTally
{
    int done = 0;
    int missed = 0;
    int snoozed = 0;

    void count(ReminderEvent::Outcome outcome)
    {
        switch (outcome) {
        case ReminderEvent::Outcome::Done:
        case ReminderEvent::Outcome::BreakTaken:
            ++done;
            break;
        case ReminderEvent::Outcome::Snoozed:
            ++snoozed;
            break;
        case ReminderEvent::Outcome::Skipped:
        case ReminderEvent::Outcome::Expired:
            ++missed;
            break;
        }
    }

    int total() const { return done + missed; }
    // At least one counted alert and at least 60 % done, in whole numbers.
    bool isGoodDay() const { return total() >= 1 && qint64(done) * 100 >= qint64(total()) * 60; }
    // "2 done · 1 snoozed", the counts in the locale's form ("1,204 done");
    // the empty text when every count is 0.
    QString countsText(const QLocale &locale = QLocale()) const;

    friend bool operator==(const StatsTally &, const StatsTally &) = default;
};
