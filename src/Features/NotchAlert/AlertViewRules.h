#pragma once

#include "Features/NotchAlert/AlertAnswerButton.h"
#include "Features/NotchAlert/NotchAlertModel.h"
#include "Features/NotchAlert/NotchAlertStyle.h"

#include <QColor>

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The rules behind the alert views' texts, buttons and countdowns; the
// presentations apply them so that the views only draw. QML reads the accent
// colours and the waiting count's texts here.
class AlertViewRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accentFirst READ accentFirst CONSTANT)
    Q_PROPERTY(QColor accentLast READ accentLast CONSTANT)

public:
    // The accent of every alert surface and the two stops of its gradient.
    static QColor accent() { return NotchAlertStyle::accent(); }
    static QColor accentFirst() { return NotchAlertStyle::accentColors().first(); }
    static QColor accentLast() { return NotchAlertStyle::accentColors().last(); }

    enum class Surface { Card, Strip };

    // The extra minutes the focus alerts' buttons offer.
    static constexpr int focusExtensionMinutes = 5;

    using Style = NotchAlertContent::Style;
    static QList<AlertAnswerButton> buttons(Surface surface, Style style, bool breakRunning,
        std::optional<int> durationSeconds, int snoozeMinutes);
    // 45s, 2m, 1m 30s.
    static QString shortDuration(int seconds);
    // "%d:%02d" of whole seconds, negative values reading 0:00.
    static QString minutesSeconds(qint64 seconds);
    // The card's break text rounds the remaining time up; the strip drops the fraction.
    static qint64 secondsLeftRoundedUp(const QDateTime &endsAt, const QDateTime &now);
    static qint64 secondsLeftTruncated(const QDateTime &endsAt, const QDateTime &now);
    // Remaining time over the break length (at least 1 s); not capped at 1, never negative.
    static double breakFraction(const QDateTime &endsAt, int durationSeconds, const QDateTime &now);
    // The step caption of the exercise in progress, or the detail without one.
    static QString breakCaption(std::optional<ExerciseAnimation> animation, const QString &detail,
        const QDateTime &endsAt, int durationSeconds, const QDateTime &now);
    // Detail then notice, the empty ones left out, one a line.
    static QString stripTooltip(const QString &detail, const std::optional<QString> &notice);
    // "12 seconds left".
    static QString secondsLeftLabel(qint64 seconds);

    // Only both the end and the length make a running break.
    static bool breakRuns(const NotchAlertContent &content);
    // "I had a break": offered, a reminder, and no break running.
    static bool showsHadBreak(const NotchAlertContent &content);
    // The exercise's title, empty without one.
    static QString figureLabel(std::optional<ExerciseAnimation> animation);

    // "+3" and its spoken form.
    Q_INVOKABLE QString queueText(int count) const;
    Q_INVOKABLE QString queueLabel(int count) const;
};
