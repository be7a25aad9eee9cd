#pragma once

#include "Domain/Calendar.h"
#include "Domain/SidebarItem.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppNavigation;
class AppSettings;
class FocusTimer;
class ModelContext;
class ReminderScheduler;

// What the tray panel shows and does: the pause or resume button, the
// next-reminder card, the Focus card and the rows. Every action that leads
// elsewhere asks first for the panel to close.
class TrayPanelModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY changed)
    Q_PROPERTY(QStringList pauseTitles READ pauseTitles CONSTANT)
    Q_PROPERTY(QString cardKind READ cardKind NOTIFY changed)
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY changed)
    Q_PROPERTY(QString cardSubtitle READ cardSubtitle NOTIFY changed)
    Q_PROPERTY(QString cardSymbol READ cardSymbol NOTIFY changed)
    Q_PROPERTY(double cardProgress READ cardProgress NOTIFY changed)
    Q_PROPERTY(bool hasFocusTimer READ hasFocusTimer CONSTANT)
    Q_PROPERTY(QString focusForm READ focusForm NOTIFY changed)
    Q_PROPERTY(QString focusTitle READ focusTitle NOTIFY changed)
    Q_PROPERTY(QString focusSubtitle READ focusSubtitle NOTIFY changed)
    Q_PROPERTY(bool focusPaused READ focusPaused NOTIFY changed)

public:
    struct Sources
    {
        AppSettings &settings;
        ReminderScheduler &scheduler;
        AppNavigation &navigation;
        ModelContext &context;
        FocusTimer *focus = nullptr;
        std::function<Calendar()> calendar = &Calendar::current;
        // The moment of a choice (the pause menu's start).
        std::function<QDateTime()> now;
    };

    explicit TrayPanelModel(Sources sources, QObject *parent = nullptr);

    bool isPaused() const;
    QStringList pauseTitles() const;
    // "pause", "next" or "empty".
    QString cardKind() const { return m_cardKind; }
    QString cardTitle() const { return m_cardTitle; }
    QString cardSubtitle() const { return m_cardSubtitle; }
    QString cardSymbol() const { return m_cardSymbol; }
    // The ring's share, or -1 for no arc.
    double cardProgress() const { return m_cardProgress; }
    bool hasFocusTimer() const;
    // "idle", "ready" or "running".
    QString focusForm() const { return m_focusForm; }
    QString focusTitle() const { return m_focusTitle; }
    QString focusSubtitle() const { return m_focusSubtitle; }
    bool focusPaused() const { return m_focusPaused; }

    Q_INVOKABLE void pauseFor(int option);
    Q_INVOKABLE void resume();
    Q_INVOKABLE void openCard();
    Q_INVOKABLE void openMain();
    Q_INVOKABLE void openSettings();
    // 0: feedback, 1: a feature request.
    Q_INVOKABLE void sendFeedback(int kind);
    Q_INVOKABLE void showAbout();
    Q_INVOKABLE void quit();
    Q_INVOKABLE void focusStart();
    Q_INVOKABLE void focusStartNext();
    Q_INVOKABLE void focusPauseOrResume();
    Q_INVOKABLE void focusSkip();
    Q_INVOKABLE void focusStop();

    // Chooses the texts again from the values they read.
    void refresh();

signals:
    void changed();
    void closeRequested();
    void settingsRequested();
    void feedbackRequested(int kind);
    void aboutRequested();
    void quitRequested();

private:
    void refreshCard();
    void refreshFocus();
    void openScreen(std::optional<SidebarItem> item);

    Sources m_sources;
    QPointer<FocusTimer> m_focus;
    std::optional<SidebarItem> m_cardTarget;
    QString m_cardKind;
    QString m_cardTitle;
    QString m_cardSubtitle;
    QString m_cardSymbol;
    double m_cardProgress = -1;
    QString m_focusForm;
    QString m_focusTitle;
    QString m_focusSubtitle;
    bool m_focusPaused = false;
};
