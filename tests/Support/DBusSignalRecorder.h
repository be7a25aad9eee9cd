#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>

// Records the D-Bus signals a connection receives from one peer, the way a
// tray host follows an item.
class DBusSignalRecorder : public QObject
{
    Q_OBJECT

public:
    bool follow(QDBusConnection &connection, const QString &service, const QString &path,
        const QString &interface, const QString &name)
    {
        return connection.connect(service, path, interface, name, this, SLOT(record(QDBusMessage)));
    }

    // The received signals called `name`.
    QList<QDBusMessage> named(const QString &name) const
    {
        QList<QDBusMessage> result;
        for (const QDBusMessage &message : received) {
            if (message.member() == name)
                result.append(message);
        }
        return result;
    }

    QList<QDBusMessage> received;

public slots:
    void record(const QDBusMessage &message) { received.append(message); }
};
