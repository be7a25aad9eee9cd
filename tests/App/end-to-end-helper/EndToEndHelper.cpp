// What the end-to-end script needs beside the application:
//
//   zorvik_end_to_end_helper watcher      a tray watcher (org.kde.StatusNotifierWatcher) on the
//                                         session bus that prints "registered SERVICE MS" for each
//                                         item that registers (MS: the wall clock in milliseconds
//                                         since the epoch as the call arrived), and "answered SERVICE"
//                                         once the item, after asking whether a tray host runs, has
//                                         answered a call sent after that answer (so it has read it),
//                                         until killed
//   zorvik_end_to_end_helper click X Y    a real left click through the X server (XTEST) at
//                                         root coordinates X, Y
//   zorvik_end_to_end_helper pixel X Y    prints "R G B" of the screen at root coordinates X, Y
//   zorvik_end_to_end_helper shade X Y    prints "LIGHTNESS SPREAD" of the 8x8 patch from X, Y
//   zorvik_end_to_end_helper move X Y     moves the pointer to X, Y (XTEST): the user's input
//   zorvik_end_to_end_helper key X Y COMBO  the pointer to X, Y, then a real key press such as
//                                         "ctrl+w", "ctrl+comma" or "Escape" (XTEST)
//   zorvik_end_to_end_helper portal       the desktop portal's settings (org.freedesktop.portal.
//                                         Desktop): the colour scheme starts light; each line
//                                         "dark" or "light" on stdin changes it and sends
//                                         SettingChanged, as a desktop does when the user switches

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDateTime>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// In ScreenPixel.cpp, apart from Qt: Xlib's macros clash with moc's output.
int pixel(int x, int y);
int shade(int x, int y);
int move(int x, int y);
int key(int x, int y, const char *combo);

namespace {

class Watcher : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    QStringList items() const { return m_items; }
    bool hostRegistered() const
    {
        // An item asks after it registered. The answer goes out as this
        // returns; a call sent after it reaches the item after it too, so the
        // item's reply to that call means it has read the answer.
        if (!m_items.isEmpty() && !m_followedUp.contains(m_items.last())) {
            const QString item = m_items.last();
            m_followedUp << item;
            QTimer::singleShot(0, this, [this, item] { followUp(item); });
        }
        return true;
    }
    int protocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString &service)
    {
        // An item may name itself by path: the sender is then the service.
        const QString name = service.startsWith(QLatin1Char('/')) ? message().service() : service;
        m_items << name;
        std::printf("registered %s %lld\n", qPrintable(name),
            static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stdout);
        emit StatusNotifierItemRegistered(name);
    }
    void RegisterStatusNotifierHost(const QString &) { }

signals:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierHostRegistered();

private:
    void followUp(const QString &item) const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get.setArguments({ QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Id") });
        auto *pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get));
        connect(pending, &QDBusPendingCallWatcher::finished, pending, [item](QDBusPendingCallWatcher *done) {
            done->deleteLater();
            if (done->isError()) {
                std::printf("no answer from %s: %s\n", qPrintable(item), qPrintable(done->error().message()));
            } else {
                std::printf("answered %s\n", qPrintable(item));
            }
            std::fflush(stdout);
        });
    }

    QStringList m_items;
    mutable QStringList m_followedUp;
};

// The portal's Settings interface, with the one setting Zorvik follows.
class PortalSettings : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    void setScheme(uint scheme)
    {
        m_scheme = scheme;
        emit SettingChanged(appearance(), colorScheme(), QDBusVariant(QVariant::fromValue(m_scheme)));
        std::printf("scheme %u\n", m_scheme);
        std::fflush(stdout);
    }

public slots:
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        if (nameSpace != appearance() || key != colorScheme()) {
            sendErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
            return {};
        }
        // Read answers a variant inside a variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(m_scheme))));
    }

signals:
    void SettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    static QString appearance() { return QStringLiteral("org.freedesktop.appearance"); }
    static QString colorScheme() { return QStringLiteral("color-scheme"); }

    uint m_scheme = 2; // prefers light
};

int portal(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    PortalSettings settings;
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &settings,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "the portal could not take its name\n");
        return 1;
    }
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[64];
        const ssize_t got = ::read(0, line, sizeof line - 1);
        if (got <= 0) {
            input.setEnabled(false);
            return;
        }
        line[got] = 0;
        const QByteArray command = QByteArray(line).trimmed();
        if (command == "dark")
            settings.setScheme(1);
        else if (command == "light")
            settings.setScheme(2);
    });
    std::printf("portal\n");
    std::fflush(stdout);
    return app.exec();
}

int watch(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Watcher watcher;
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                | QDBusConnection::ExportAllProperties)
        || !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "the watcher could not take its name\n");
        return 1;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    return app.exec();
}

// Xlib is reached through dlsym: its macros would clash with Qt's moc output.
int click(int x, int y)
{
    void *xlib = dlopen("libX11.so.6", RTLD_NOW);
    void *xtest = dlopen("libXtst.so.6", RTLD_NOW);
    if (!xlib || !xtest) {
        std::fprintf(stderr, "no libX11.so.6 or libXtst.so.6\n");
        return 1;
    }
    using Open = void *(*)(const char *);
    using Sync = int (*)(void *, int);
    using Close = int (*)(void *);
    using Motion = int (*)(void *, int, int, int, unsigned long);
    using Button = int (*)(void *, unsigned int, int, unsigned long);
    auto open = reinterpret_cast<Open>(dlsym(xlib, "XOpenDisplay"));
    auto sync = reinterpret_cast<Sync>(dlsym(xlib, "XSync"));
    auto close = reinterpret_cast<Close>(dlsym(xlib, "XCloseDisplay"));
    auto motion = reinterpret_cast<Motion>(dlsym(xtest, "XTestFakeMotionEvent"));
    auto button = reinterpret_cast<Button>(dlsym(xtest, "XTestFakeButtonEvent"));
    if (!open || !sync || !close || !motion || !button)
        return 1;
    void *display = open(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    motion(display, -1, x, y, 0);
    sync(display, 0);
    button(display, 1, 1, 50);
    button(display, 1, 0, 50);
    sync(display, 0);
    close(display);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("watcher"))
        return watch(argc, argv);
    if (mode == QLatin1String("click") && argc == 4)
        return click(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == QLatin1String("pixel") && argc == 4)
        return pixel(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == QLatin1String("shade") && argc == 4)
        return shade(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == QLatin1String("move") && argc == 4)
        return move(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == QLatin1String("key") && argc == 5)
        return key(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    if (mode == QLatin1String("portal"))
        return portal(argc, argv);
    std::fprintf(stderr,
        "usage: %s watcher | portal | click X Y | pixel X Y | shade X Y | move X Y | key X Y COMBO\n",
        argv[0]);
    return 2;
}

#include "EndToEndHelper.moc"
