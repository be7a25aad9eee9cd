#pragma once

#include "Domain/LiveActivity.h"
#include "Features/LivePill/LivePillHosting.h"
#include "Features/LivePill/NotchLiveGeometry.h"
#include "Features/LivePill/NotchLiveModel.h"
#include "Features/NotchAlert/LivePillLink.h"
#include "Platform/TimerService.h"

#include <QObject>

#include <functional>
#include <map>
#include <optional>

class AppSettings;
class FullScreenMonitor;
class ScreenSource;

// Owns the live pill: keeps the latest activity of each source, shows the one
// of highest priority that the settings allow on the screen with a notch,
// hides it in full screen when asked to, turns the pointer resting on the
// pill into its card, and reports card buttons and clicks to its owner.
// Screens without a notch show no pill.
class NotchLiveController : public QObject, public LivePillLink
{
    Q_OBJECT

public:
    using Source = LiveActivity::Source;
    using Control = LiveActivity::Control;

    static constexpr std::chrono::milliseconds expandDelay { 300 };
    static constexpr std::chrono::milliseconds shrinkDelay { 350 };

    // `panel` may be null: the pill is then only modelled, never placed.
    NotchLiveController(AppSettings &settings, ScreenSource &screens, FullScreenMonitor &fullScreen,
        TimerService &timers, LivePillHosting *panel, QObject *parent = nullptr);
    ~NotchLiveController() override;

    // Set by the composition root.
    std::function<void(Control)> onControl = [](Control) {};
    std::function<void(Source)> onOpen = [](Source) {};
    std::function<void()> onShowingChange = [] {};

    // Whether the pill shows `source`, or shows the micro break over a stored
    // and allowed activity of `source`: the tray label leaves those out.
    bool shows(Source source) const;
    NotchLiveModel &model() { return m_model; }
    const NotchLiveGeometry &geometry() const { return m_geometry; }
    bool hasHoverTask() const { return m_hover.isActive(); }

    // LivePillLink
    bool canShow(Source source, const QString &screenName) const override;
    void update(const std::optional<LiveActivity> &activity, Source source) override;
    std::optional<Source> showing() const override { return m_showing; }
    std::optional<double> restingWidth(const QString &screenName) const override;
    void cancelHover() override { m_hover.cancel(); }
    void shrink() override { m_model.shrink(); }
    void setCovered(bool covered) override { m_model.setCovered(covered); }

    // Screens or full-screen windows changed.
    void refresh();
    // A card button.
    void control(Control control);
    // A click on the pill, or on the card's titles.
    void open();
    // The pointer moved.
    void updatePointer();

private:
    bool allows(Source source) const;
    bool hiddenForFullScreen(const ScreenDescription &screen) const;
    void hide();
    void place(const ScreenDescription &screen, const QSizeF &notch);
    void setShowing(std::optional<Source> value);
    void schedule(std::chrono::milliseconds delay, void (NotchLiveModel::*action)());

    AppSettings &m_settings;
    ScreenSource &m_screens;
    FullScreenMonitor &m_fullScreen;
    LivePillHosting *m_panel;
    NotchLiveModel m_model;
    std::map<Source, LiveActivity> m_activities;
    std::optional<Source> m_showing;
    std::optional<QString> m_screen;
    // The notch screen as measured at the last placement.
    std::optional<ScreenDescription> m_placedOn;
    NotchLiveGeometry m_geometry;
    TimerSlot m_hover;
};
