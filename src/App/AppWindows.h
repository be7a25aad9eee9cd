#pragma once

#include "Features/NotchAlert/AlertPreview.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QQuickWindow>

#include <memory>

class FeedbackMail;
class LoginItemControl;
class QmlEngineHolder;
class ZorvikApp;

// The application's windows: the main window "main", the welcome window
// "welcome" and the settings window. Each is one window: opening it again
// brings it to the front. A closed window is taken down with its content, so
// the next opening starts anew.
class AppWindows : public QObject
{
    Q_OBJECT

public:
    AppWindows(ZorvikApp &app, QmlEngineHolder &engine, QObject *parent = nullptr);
    ~AppWindows() override;

    // What the welcome window's "Show Me" shows: a five-second look away.
    static AlertPreview welcomeSample();
    // The preview-alert action of the main and settings windows (the
    // reminder editor, the alerts pane): a sample alert in the notch, never
    // inside the window.
    void previewAlert(const AlertPreview &preview);

    // The first launch's failed login-item registration: the General pane
    // shows it until the user changes the item.
    void keepLoginItemFailure(const QString &message);

    void openMain();
    void openWelcome();
    void openSettings();

    QQuickWindow *mainWindow() const { return m_main; }
    QQuickWindow *welcomeWindow() const { return m_welcome; }
    QQuickWindow *settingsWindow() const { return m_settings; }

    // Brings a window to the front and asks for the keyboard.
    static void activate(QQuickWindow *window);

private:
    static void loadGraphicsDriver();
    QQuickWindow *make(const QByteArray &qml, const QVariantMap &properties);
    QQuickWindow *placeholder(const QString &title, bool fixedSize);

    ZorvikApp &m_app;
    QmlEngineHolder &m_engine;
    QPointer<QQuickWindow> m_main;
    QPointer<QQuickWindow> m_welcome;
    QPointer<QQuickWindow> m_settings;
    std::unique_ptr<LoginItemControl> m_loginItem;
    QString m_loginItemFailure;
    std::unique_ptr<FeedbackMail> m_feedback;
};
