#pragma once

#include "Features/Tray/TrayMark.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SettingsPresentation;

// The Tray & Notch pane's picture of the top of the screen at one of three
// moments, following the pane's four toggles: what the tray item shows, what
// the notch holds, and what a click on either changes. The moment is the
// pane's own view state; it starts at "In Focus" each time the pane is built.
class TrayPreview : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SettingsPresentation *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(Moment moment READ moment WRITE setMoment NOTIFY momentChanged)
    Q_PROPERTY(TrayItem trayItem READ trayItem NOTIFY changed)
    Q_PROPERTY(TrayMark::Phase trayMark READ trayMark NOTIFY changed)
    Q_PROPERTY(bool showsCountdown READ showsCountdown NOTIFY changed)
    Q_PROPERTY(bool trayClickable READ trayClickable NOTIFY changed)
    Q_PROPERTY(QString trayHelp READ trayHelp NOTIFY changed)
    Q_PROPERTY(NotchContent notch READ notch NOTIFY changed)
    Q_PROPERTY(int notchWidth READ notchWidth NOTIFY changed)
    Q_PROPERTY(QString notchHelp READ notchHelp NOTIFY changed)
    Q_PROPERTY(bool showsFullScreenNote READ showsFullScreenNote NOTIFY changed)

public:
    enum class Moment { Normal, Focus, Paused };
    Q_ENUM(Moment)
    // The Zorvik icon (with the countdown when on), Focus time, or the pause symbol.
    enum class TrayItem { Icon, FocusTime, PauseSymbol };
    Q_ENUM(TrayItem)
    enum class NotchContent { Empty, Focus, Pause };
    Q_ENUM(NotchContent)

    // The four settings the picture follows.
    struct Toggles
    {
        bool countdown = false;
        bool focusInNotch = true;
        bool pausesInNotch = true;
        bool hidesInFullScreen = false;
    };

    struct State
    {
        TrayItem trayItem = TrayItem::Icon;
        bool showsCountdown = false;
        bool trayClickable = true;
        NotchContent notch = NotchContent::Empty;
        bool showsFullScreenNote = false;

        int notchWidth() const { return notch == NotchContent::Empty ? 130 : 190; }
        friend bool operator==(const State &, const State &) = default;
    };

    static State stateFor(Moment moment, const Toggles &toggles);

    explicit TrayPreview(QObject *parent = nullptr);

    SettingsPresentation *settings() const { return m_settings; }
    void setSettings(SettingsPresentation *settings);
    Moment moment() const { return m_moment; }
    void setMoment(Moment moment);

    TrayItem trayItem() const { return m_state.trayItem; }
    // The tray item's mark with the phase it carries, as the real tray item
    // draws it: the item's symbol travels in the mark, since tray hosts draw
    // no symbol beside it.
    TrayMark::Phase trayMark() const { return markOf(m_state.trayItem); }
    static TrayMark::Phase markOf(TrayItem item);
    bool showsCountdown() const { return m_state.showsCountdown; }
    bool trayClickable() const { return m_state.trayClickable; }
    QString trayHelp() const;
    NotchContent notch() const { return m_state.notch; }
    int notchWidth() const { return m_state.notchWidth(); }
    QString notchHelp() const;
    bool showsFullScreenNote() const { return m_state.showsFullScreenNote; }

    // A click on the tray item or on the notch's clickable part writes the
    // setting it names; where the part takes no click nothing changes.
    Q_INVOKABLE void clickTray();
    Q_INVOKABLE void clickNotch();

signals:
    void settingsChanged();
    void momentChanged();
    void changed();

private:
    Toggles toggles() const;
    void follow();

    QPointer<SettingsPresentation> m_settings;
    Moment m_moment = Moment::Focus;
    State m_state;
    QList<QMetaObject::Connection> m_connections;
};
