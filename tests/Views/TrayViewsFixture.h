#pragma once

#include "Features/Tray/TrayPanelModel.h"

#include <QObject>

#include <memory>

// The tray panel's presentation over a scheduler and a Focus timer of its own
// on a manual clock (Monday 15 June 2026, 11:18 UTC, one Look away reminder
// every 20 minutes from 9:10), for the Quick tests; QML reaches it as the
// singleton TrayViews of the module ZorvikTest.
class TrayViewsFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TrayPanelModel *panel READ panel CONSTANT)

public:
    explicit TrayViewsFixture(QObject *parent = nullptr);
    ~TrayViewsFixture() override;

    TrayPanelModel *panel();

    Q_INVOKABLE bool isPaused() const;
    // Minutes from now to the end of the pause; -1 without one.
    Q_INVOKABLE int pauseMinutesLeft() const;
    Q_INVOKABLE int windowRequests() const;
    Q_INVOKABLE QString requestedItem() const;
    Q_INVOKABLE bool focusRuns() const;
    Q_INVOKABLE void advanceMinutes(int minutes);

private:
    struct Shop;
    std::unique_ptr<Shop> m_shop;
};
