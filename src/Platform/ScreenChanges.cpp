#include "Platform/ScreenChanges.h"

#include <QGuiApplication>
#include <QScreen>

ScreenChanges::ScreenChanges(QObject *parent)
    : QObject(parent)
{
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    auto *app = qGuiApp;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watch(screen);
        noteChange();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &ScreenChanges::noteChange);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &ScreenChanges::noteChange);
}

void ScreenChanges::watch(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenChanges::noteChange, Qt::UniqueConnection);
    connect(
        screen, &QScreen::availableGeometryChanged, this, &ScreenChanges::noteChange, Qt::UniqueConnection);
    connect(
        screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenChanges::noteChange, Qt::UniqueConnection);
    connect(
        screen, &QScreen::physicalDotsPerInchChanged, this, &ScreenChanges::noteChange, Qt::UniqueConnection);
}
