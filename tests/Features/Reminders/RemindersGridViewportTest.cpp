// What a scroll of the reminders grid walks. Qt 6.4 has a Text that has never
// held a text follow every move of the view it is in: each step of a scroll
// then visits every item of every card made, and marks those texts changed.
// Cards hide their empty texts instead, so that nothing in a grid asks.

#include "Features/Reminders/ReminderCardsFixture.h"
#include "Features/Reminders/RemindersGridPresentation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

class RemindersGridViewport : public ReminderCardsFixture
{
protected:
    RemindersGridPresentation grid { &context, clock, clock };

    RemindersGridViewport() { grid.setCalendar(calendar); }

    // A reminder with nothing but a title: no note, its count shown (so no
    // counts text), or switched off (so no count).
    Reminder *bare(const QString &title, bool isOn)
    {
        Reminder *inserted = context.insert(std::make_unique<Reminder>(
            ReminderKind::Work, title, QString(), TimeOfDay { 9, 0 }, 30, std::nullopt, isOn, clock.now()));
        EXPECT_TRUE(context.save());
        return inserted;
    }
};

TEST_F(RemindersGridViewport, NoItemOfAScrollingGridFollowsItsMoves)
{
    grid.setReminders({ bare(QStringLiteral("Stretch"), true), bare(QStringLiteral("Walk"), false),
        bare(QStringLiteral("Blink"), true) });
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Zorvik
        Window {
            width: 900; height: 600
            property RemindersGridPresentation source
            RemindersGrid { anchors.fill: parent; scrolls: true; presentation: source }
        })",
        QUrl(QStringLiteral("qrc:/test/GridWindow.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(
        component.createWithInitialProperties({ { QStringLiteral("source"), QVariant::fromValue(&grid) } })));
    ASSERT_TRUE(window) << component.errorString().toStdString();
    window->show();

    QStringList cards;
    QStringList following;
    std::function<void(QQuickItem *, const QString &)> walk = [&](QQuickItem *item, const QString &path) {
        const QString here = path + QLatin1Char('/') + QString::fromLatin1(item->metaObject()->className())
            + QLatin1Char(':') + item->objectName();
        if (item->objectName() == QLatin1String("reminderCard"))
            cards.append(here);
        if (item->flags().testFlag(QQuickItem::ItemObservesViewport))
            following.append(here);
        for (QQuickItem *child : item->childItems())
            walk(child, here);
    };
    // The rows are made once the grid has its width, after the first frame.
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        cards.clear();
        following.clear();
        walk(window->contentItem(), QString());
    } while (cards.size() < 3 && waited.elapsed() < 5000);
    ASSERT_EQ(cards.size(), 3);
    EXPECT_TRUE(following.isEmpty()) << following.join(QLatin1Char('\n')).toStdString();
}

} // namespace
