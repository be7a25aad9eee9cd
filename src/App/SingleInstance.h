#pragma once

#include "Platform/NextTurnCall.h"

#include <QDBusConnection>
#include <QObject>

// One Zorvik per user session: the first instance owns a name on the session
// bus; a later launch asks the owner to open its main window and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.zorvik.Zorvik")

public:
    static inline const QString serviceName = QStringLiteral("app.zorvik.Zorvik");
    static inline const QString objectPath = QStringLiteral("/app/zorvik/Zorvik");

    enum class Claim {
        First, // this process owns the name
        HandedOver, // another instance runs and was told
        NoBus, // no session bus: nothing to claim
        Failed, // the name is taken but its owner did not answer
    };

    explicit SingleInstance(QDBusConnection bus, QObject *parent = nullptr);

    // Claims the name; when another instance has it, asks that one to open
    // its main window unless `opensWindow` is false (a login launch).
    Claim claim(bool opensWindow);

public slots:
    // Asks for the main window, once per turn of the loop however often it
    // is called.
    Q_SCRIPTABLE void OpenMainWindow();

signals:
    void openRequested();

private:
    QDBusConnection m_bus;
    NextTurnCall m_open { this, [this] { emit openRequested(); } };
};
