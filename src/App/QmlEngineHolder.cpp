#include "App/QmlEngineHolder.h"

#include "App/RenderLoop.h"
#include "Shared/AppFonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>

#include <malloc.h>

#include <algorithm>

Q_LOGGING_CATEGORY(lcEngine, "zorvik.engine")

QmlEngineHolder::QmlEngineHolder(TimerService &timers, std::function<void()> trimHeap)
    : m_idle(timers)
    , m_trim(timers)
    , m_trimHeap(std::move(trimHeap))
{
    if (!m_trimHeap)
        m_trimHeap = [] { malloc_trim(0); };
}

QmlEngineHolder::~QmlEngineHolder() = default;

QQmlEngine &QmlEngineHolder::engine()
{
    QQmlEngine &made = engineForTypes();
    // Every window is made in this engine: the render loop is chosen before
    // the first.
    RenderLoop::chooseBeforeFirstWindow();
    return made;
}

QQmlEngine &QmlEngineHolder::engineForTypes()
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
    m_trim.start(trimDelay, [this] { m_trimHeap(); });
}

void QmlEngineHolder::launchFinished()
{
    if (m_engine)
        return;
    m_idle.start(settleDelay, [this] {
        // A view made since then trims the heap when it has gone.
        if (m_engine)
            return;
        m_trimHeap();
        qCInfo(lcEngine, "the launch showed nothing for %llds: its freed heap was handed back",
            static_cast<long long>(settleDelay.count()));
    });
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
    m_trim.cancel();
    m_trimHeap();
    qCInfo(lcEngine, "no window or alert for %llds: the QML engine was dropped",
        static_cast<long long>(idleDelay.count()));
}
