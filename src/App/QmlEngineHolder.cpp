#include "App/QmlEngineHolder.h"

#include "Shared/AppFonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

Q_LOGGING_CATEGORY(lcEngine, "zorvik.engine")

namespace {

// The graphics driver the scene graph loaded stays mapped after the last
// window (a software driver brings a whole code generator along), and its
// pages count as ours until the system reclaims them. They are clean file
// pages that nothing runs while no window shows: they are handed back now
// and read again from the page cache or disk by the next window. Pages
// other processes map too stay where they are.
void pageOutGraphicsDriver()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range;
        std::string permissions;
        std::string offset;
        std::string device;
        std::string inode;
        std::string path;
        fields >> range >> permissions >> offset >> device >> inode >> path;
        const bool driver = path.find("/dri/") != std::string::npos
            || path.find("libLLVM") != std::string::npos || path.find("libgallium") != std::string::npos;
        // Code and constants only: a writable page may hold the driver's
        // state.
        if (!driver || permissions.size() < 2 || permissions[1] == 'w')
            continue;
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos)
            continue;
        const std::uintptr_t start = std::stoull(range.substr(0, dash), nullptr, 16);
        const std::uintptr_t end = std::stoull(range.substr(dash + 1), nullptr, 16);
        madvise(reinterpret_cast<void *>(start), end - start, MADV_PAGEOUT);
    }
}

} // namespace

QmlEngineHolder::QmlEngineHolder(TimerService &timers, std::function<void()> trimHeap)
    : m_idle(timers)
    , m_trimHeap(std::move(trimHeap))
{
    if (!m_trimHeap)
        m_trimHeap = [] {
            malloc_trim(0);
            pageOutGraphicsDriver();
        };
}

QmlEngineHolder::~QmlEngineHolder() = default;

QQmlEngine &QmlEngineHolder::engine()
{
    if (!m_engine) {
        // The fonts load with the first view, not at start-up.
        AppFonts::install();
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Qt.quit() (Ctrl+Q in any window) quits; the application's
        // aboutToQuit runs the quit hooks.
        QObject::connect(m_engine.get(), &QQmlEngine::quit, QCoreApplication::instance(),
            &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return *m_engine;
}

void QmlEngineHolder::addUser(std::function<bool()> showing, std::function<void()> drop)
{
    m_users.push_back({ std::move(showing), std::move(drop) });
}

bool QmlEngineHolder::anyShowing() const
{
    return std::any_of(m_users.begin(), m_users.end(), [](const User &user) { return user.showing(); });
}

void QmlEngineHolder::viewClosed()
{
    if (!m_engine)
        return;
    m_idle.start(idleDelay, [this] { releaseIfIdle(); });
}

void QmlEngineHolder::releaseIfIdle()
{
    // A view that shows again closes again and says so then.
    if (!m_engine || anyShowing())
        return;
    for (const User &user : m_users) {
        if (user.drop)
            user.drop();
    }
    // Windows closed in the meantime are deleted later: they go before the
    // engine they were made in.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_trimHeap();
    qCInfo(lcEngine, "no window or alert for %llds: the QML engine was dropped",
        static_cast<long long>(idleDelay.count()));
}
