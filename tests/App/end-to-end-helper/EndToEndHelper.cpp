// What the end-to-end script needs beside the application:
//
//   zorvik_end_to_end_helper watcher      a tray watcher (org.kde.StatusNotifierWatcher) on the
//                                         session bus that prints "registered SERVICE MS" for each
//                                         item that registers (MS: the wall clock in milliseconds
//                                         since the epoch as the call arrived), until killed
//   zorvik_end_to_end_helper click X Y    a real left click through the X server (XTEST) at
//                                         root coordinates X, Y

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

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
    bool hostRegistered() const { return true; }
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
    QStringList m_items;
};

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
    std::fprintf(stderr, "usage: %s watcher | click X Y\n", argv[0]);
    return 2;
}

#include "EndToEndHelper.moc"
