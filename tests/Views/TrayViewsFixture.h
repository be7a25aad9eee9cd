#pragma once

#include "Features/Tray/TrayPanelModel.h"

#include <QObject>

#include <memory>

// The tray panel's presentation over a scheduler and a Focus timer of its own
// on a manual clock (Monday 15 June 2026, 11:18 UTC, one Look away reminder
// every 20 minutes from 9:10, no answers until the test records some), for
// the Quick tests; QML reaches it as the
// singleton TrayViews of the module ZorvikTest.
class TrayViewsFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TrayPanelModel *panel READ panel CONSTANT)
    Q_PROPERTY(TrayPanelModel *panelWithUpdate READ panelWithUpdate CONSTANT)

public:
    explicit TrayViewsFixture(QObject *parent = nullptr);
    ~TrayViewsFixture() override;

    TrayPanelModel *panel();
    // The same panel with version 9.9 offered.
    TrayPanelModel *panelWithUpdate();

    Q_INVOKABLE bool isPaused() const;
    // Minutes from now to the end of the pause; -1 without one.
    Q_INVOKABLE int pauseMinutesLeft() const;
    Q_INVOKABLE int windowRequests() const;
    Q_INVOKABLE QString requestedItem() const;
    Q_INVOKABLE bool focusRuns() const;
    Q_INVOKABLE void advanceMinutes(int minutes);
    Q_INVOKABLE void advanceSeconds(int seconds);
    // Records an answer to the reminder's alert at today's hour and minute.
    Q_INVOKABLE void answer(int hour, int minute, bool done);

private:
    struct Shop;
    std::unique_ptr<Shop> m_shop;
};
