#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

class AppWindows;
class FocusTimer;
class QQuickWindow;
class QmlEngineHolder;
class TrayController;
class TrayItem;
class ZorvikApp;

// The tray item and its panel: a StatusNotifierItem where the desktop runs a
// watcher (or may start one), else the XEmbed tray icon. A click on the item
// opens the panel beside it, a second click closes it.
class AppTray : public QObject
{
    Q_OBJECT

public:
    // The item with its mark and title, or null without a tray. Made before
    // the store opens, so the tray shows Zorvik as soon as it can.
    static std::unique_ptr<TrayItem> makeItem();

    AppTray(ZorvikApp &app, AppWindows &windows, QmlEngineHolder &engine, std::unique_ptr<TrayItem> item,
        QObject *parent = nullptr);
    ~AppTray() override;

    // The item, whose isShown() says whether a tray shows it now (the
    // launch rules follow it); null where none could be made (no session
    // bus and no tray).
    TrayItem *item() const { return m_item.get(); }

    void openPanel(std::optional<QPoint> at);

    // Where the panel goes: beside the tray's bar at the point the host gave,
    // below it when the bar is at the top of `screen`, above it when at the
    // bottom, and always inside `available` (the screen less its bars);
    // without a point, the top right of `available`.
    static QPoint panelPosition(
        std::optional<QPoint> at, QSize panel, const QRect &screen, const QRect &available);

private:
    void showAbout();

    ZorvikApp &m_app;
    AppWindows &m_windows;
    QmlEngineHolder &m_engine;
    std::unique_ptr<TrayItem> m_item;
    std::unique_ptr<TrayController> m_controller;
    QPointer<QQuickWindow> m_panel;
    QPointer<QQuickWindow> m_about;
};
