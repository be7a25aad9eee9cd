#pragma once

#include "Shared/AppFonts.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include <memory>

// The one QML engine of the application, made when the first window or alert
// needs it: an idle Zorvik after a login launch keeps the engine, the scene
// graph and OpenGL out of memory.
class QmlEngineHolder
{
public:
    QQmlEngine &engine()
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
    bool exists() const { return m_engine != nullptr; }

private:
    std::unique_ptr<QQmlEngine> m_engine;
};
