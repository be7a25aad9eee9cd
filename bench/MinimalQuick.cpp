// The yardstick of bench/budget: the smallest Qt Quick program, built like
// Zorvik, showing one window with one text.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(
        "import QtQuick\nWindow { width: 320; height: 200; visible: true; Text { text: \"Hello\" } }\n");
    return app.exec();
}
