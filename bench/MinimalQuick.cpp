// The yardstick of bench/budget: the smallest Qt Quick program, built like
// Zorvik, showing one window with one text.
//
//   zorvik_minimal_quick                 shows the window until it is ended
//   zorvik_minimal_quick --first-frame   prints "first frame at MS" (the wall
//                                        clock in ms since the epoch) as its
//                                        first frame is presented, and quits
#include <QDateTime>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    const bool firstFrame = argc > 1 && std::strcmp(argv[1], "--first-frame") == 0;
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(
        "import QtQuick\nWindow { width: 320; height: 200; visible: true; Text { text: \"Hello\" } }\n");
    if (firstFrame) {
        auto *window = engine.rootObjects().isEmpty()
            ? nullptr
            : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        if (!window)
            return 1;
        // Stamped on the thread that presents the frame, as it is presented.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [] {
                static bool stamped = false;
                if (stamped)
                    return;
                stamped = true;
                std::printf(
                    "first frame at %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
                std::fflush(stdout);
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }
    return app.exec();
}
