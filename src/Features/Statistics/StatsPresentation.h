#pragma once

#include "Domain/Calendar.h"
#include "Domain/FocusBlock.h"
#include "Domain/StatsFilter.h"
#include "Domain/StatsRange.h"
#include "Domain/StatsRecord.h"
#include "Features/Statistics/StatsChartModel.h"
#include "Features/Statistics/StatsHabitsModel.h"
#include "Features/Statistics/StatsHistory.h"
#include "Platform/TimerService.h"
#include "Services/Intelligence/IntelligenceRequest.h"
#include "Services/StatsWords.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

class AppSettings;
class Clock;
class IntelligenceAvailability;
class ModelContext;

// The statistics screen: everything it shows for the current minute, worked
// out from all stored events and ended focus blocks under the chosen range
// and filter. It redraws at each minute's start only while the screen is
// visible, and on store changes and choices; the store is read again only
// after a save, and then only what the save added. It asks for the summary
// sentence of the facts shown, and cancels that request when the facts
// change or the screen goes away.
class StatsPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    // Indexes into the labels: All, Work, Private and Today, Week, Month.
    Q_PROPERTY(int filterIndex READ filterIndex WRITE setFilterIndex NOTIFY choiceChanged)
    Q_PROPERTY(int rangeIndex READ rangeIndex WRITE setRangeIndex NOTIFY choiceChanged)
    Q_PROPERTY(QStringList filterLabels READ filterLabels CONSTANT)
    Q_PROPERTY(QStringList rangeLabels READ rangeLabels CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY choiceChanged)
    // Nothing stored at all: the screen shows its empty state.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY contentChanged)
    // The figures come from a successful read of the store. A read that
    // fails keeps the last good figures; before the first good read the
    // screen claims neither emptiness nor zeros.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY contentChanged)
    Q_PROPERTY(int doneCount READ doneCount NOTIFY contentChanged)
    Q_PROPERTY(int alertCount READ alertCount NOTIFY contentChanged)
    // "<done> of <total>", the counts in the locale's form.
    Q_PROPERTY(QString doneCountsText READ doneCountsText NOTIFY contentChanged)
    // The done share from 0 to 1; -1 while the range holds no alert.
    Q_PROPERTY(double doneRate READ doneRate NOTIFY contentChanged)
    Q_PROPERTY(QString doneRateText READ doneRateText NOTIFY contentChanged)
    Q_PROPERTY(QString streakText READ streakText NOTIFY contentChanged)
    Q_PROPERTY(QString bestStreakText READ bestStreakText NOTIFY contentChanged)
    Q_PROPERTY(bool streakEmpty READ streakEmpty NOTIFY contentChanged)
    Q_PROPERTY(QString focusText READ focusText NOTIFY contentChanged)
    Q_PROPERTY(QString focusBlocksText READ focusBlocksText NOTIFY contentChanged)
    Q_PROPERTY(bool focusEmpty READ focusEmpty NOTIFY contentChanged)
    // One row per habit, in habit order.
    Q_PROPERTY(StatsHabitsModel *habits READ habits CONSTANT)
    // The summary sentence; empty while there is none.
    Q_PROPERTY(QString sentence READ sentence NOTIFY sentenceChanged)
    Q_PROPERTY(bool thinking READ isThinking NOTIFY sentenceChanged)
    Q_PROPERTY(StatsChartModel *charts READ charts CONSTANT)

public:
    struct Inputs
    {
        ModelContext &context;
        AppSettings &settings;
        const Clock &clock;
        TimerService &timers;
        // Either may be absent: then no sentence is asked for or shown.
        IntelligenceAvailability *intelligence = nullptr;
        StatsWords *words = nullptr;
        std::function<Calendar()> calendar = &Calendar::current;
    };

    explicit StatsPresentation(Inputs inputs, QObject *parent = nullptr);
    ~StatsPresentation() override;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // Reads the store and works out the figures while the screen is hidden,
    // for a window that may show it soon: showing it then reads only the
    // answers written since, and the habits' symbols are known. Nothing
    // ticks and no sentence is asked for until the screen shows.
    void prepare();
    int filterIndex() const;
    void setFilterIndex(int index);
    int rangeIndex() const;
    void setRangeIndex(int index);
    QStringList filterLabels() const;
    QStringList rangeLabels() const;
    QString subtitle() const;

    bool isEmpty() const { return m_shown.empty; }
    bool isLoaded() const { return m_shown.loaded; }
    int doneCount() const { return m_shown.done; }
    int alertCount() const { return m_shown.total; }
    QString doneCountsText() const { return m_shown.countsText; }
    double doneRate() const { return m_shown.rate; }
    QString doneRateText() const { return m_shown.rateText; }
    QString streakText() const { return m_shown.streakText; }
    QString bestStreakText() const { return m_shown.bestText; }
    bool streakEmpty() const { return m_shown.streakEmpty; }
    QString focusText() const { return m_shown.focusText; }
    QString focusBlocksText() const { return m_shown.blocksText; }
    bool focusEmpty() const { return m_shown.focusEmpty; }
    StatsHabitsModel *habits() { return &m_habits; }
    QString sentence() const { return m_sentence; }
    bool isThinking() const { return m_thinking; }
    StatsChartModel *charts() { return &m_charts; }

    // The words key of the facts shown; none without a fact sheet.
    const std::optional<StatsWords::Key> &wordsKey() const { return m_key; }

    // "Mostly missed 3 AM–5 AM" for a window starting at `hour`.
    static QString missedWindowText(int hour);

signals:
    void visibleChanged();
    void choiceChanged();
    void contentChanged();
    void sentenceChanged();

private:
    struct Shown
    {
        bool loaded = false;
        bool empty = false;
        int done = 0;
        int total = 0;
        QString countsText;
        double rate = -1;
        QString rateText;
        QString streakText;
        QString bestText;
        bool streakEmpty = true;
        QString focusText;
        QString blocksText;
        bool focusEmpty = true;

        friend bool operator==(const Shown &, const Shown &) = default;
    };

    // What the figures are worked out from: nothing in them moves within a
    // day unless one of these does.
    struct Basis
    {
        quint64 history = 0;
        quint64 focus = 0;
        QDateTime dayStart;
        QString zone;
        StatsRange range = StatsRange::Today;
        StatsFilter filter = StatsFilter::All;

        friend bool operator==(const Basis &, const Basis &) = default;
    };

    void redraw();
    QString symbolOf(const QString &title);
    void scheduleMinute();
    void requestSentence();
    void updateSentence();
    void cancelRequest();

    Inputs m_in;
    TimerSlot m_minute;
    StatsChartModel m_charts;
    StatsHabitsModel m_habits;
    // The suggested symbol of each title seen: the suggestion folds the
    // title and matches it against the library, too much to do again for
    // every habit at every redraw.
    QHash<QString, QString> m_symbols;
    bool m_visible = false;
    // The store is read again at the next redraw: after a save, and after
    // a read that failed.
    bool m_stale = true;
    bool m_loaded = false;
    StatsHistory m_history;
    QList<FocusRecord> m_focus;
    quint64 m_focusVersion = 0;
    // The basis of the figures last worked out, none before.
    std::optional<Basis> m_drawn;
    Shown m_shown;
    std::optional<StatsWords::Key> m_key;
    IntelligenceRequest m_request;
    QString m_sentence;
    bool m_thinking = false;
};
