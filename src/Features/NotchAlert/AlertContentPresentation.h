#pragma once

#include "Features/NotchAlert/AlertAnswerButton.h"
#include "Features/NotchAlert/BreakCountdown.h"
#include "Features/NotchAlert/NotchAlertModel.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Clock;

// One alert as the card and the strip draw it: ready texts, the answers each
// surface offers, the badge's figure and the running break's countdown. The
// views bind to these and compute nothing themselves.
class AlertContentPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the alert's presentation")
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY contentChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY contentChanged)
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY contentChanged)
    Q_PROPERTY(QString stripTooltip READ stripTooltip NOTIFY contentChanged)
    Q_PROPERTY(QString systemImage READ systemImage NOTIFY contentChanged)
    Q_PROPERTY(QString figure READ figure NOTIFY contentChanged)
    Q_PROPERTY(bool hasFigure READ hasFigure NOTIFY contentChanged)
    Q_PROPERTY(QString figureLabel READ figureLabel NOTIFY contentChanged)
    Q_PROPERTY(QDateTime figureStart READ figureStart NOTIFY contentChanged)
    Q_PROPERTY(int queuedCount READ queuedCount NOTIFY contentChanged)
    Q_PROPERTY(bool canHideInPill READ canHideInPill NOTIFY contentChanged)
    Q_PROPERTY(bool showsHadBreak READ showsHadBreak NOTIFY contentChanged)
    Q_PROPERTY(bool breakRuns READ breakRuns NOTIFY contentChanged)
    Q_PROPERTY(QList<AlertAnswerButton> cardButtons READ cardButtons NOTIFY contentChanged)
    Q_PROPERTY(QList<AlertAnswerButton> stripButtons READ stripButtons NOTIFY contentChanged)
    Q_PROPERTY(BreakCountdown *countdown READ countdown CONSTANT)

public:
    AlertContentPresentation(const Clock &clock, TimerService &timers, QObject *parent = nullptr);

    const NotchAlertContent &content() const { return m_content; }
    void setContent(const NotchAlertContent &content);
    // Whether a view shows it: only then does its countdown tick.
    void setShown(bool shown) { m_countdown.setShown(shown); }
    void setReduceMotion(bool reduce) { m_countdown.setReduceMotion(reduce); }

    QString title() const { return m_content.title; }
    QString detail() const { return m_content.detail; }
    QString notice() const { return m_content.notice.value_or(QString()); }
    bool hasNotice() const { return m_content.notice.has_value(); }
    QString stripTooltip() const;
    QString systemImage() const { return m_content.systemImage; }
    // The exercise's raw value, empty without one.
    QString figure() const;
    bool hasFigure() const { return m_content.animation.has_value(); }
    QString figureLabel() const;
    // The figure loops from the break's start while a break runs, else plays
    // once a quarter second after the alert appeared.
    QDateTime figureStart() const;
    int queuedCount() const { return m_content.queuedCount; }
    bool canHideInPill() const { return m_content.canHideInPill; }
    bool showsHadBreak() const;
    bool breakRuns() const;
    QList<AlertAnswerButton> cardButtons() const;
    QList<AlertAnswerButton> stripButtons() const;
    BreakCountdown *countdown() { return &m_countdown; }

signals:
    void contentChanged();

private:
    const Clock &m_clock;
    NotchAlertContent m_content;
    QDateTime m_appearedAt;
    BreakCountdown m_countdown;
};
