#pragma once

#include "Persistence/ModelContext.h"
#include "Persistence/StoreTestSupport.h"

#include <QString>
#include <QStringList>

// A store of its own for each test, read back through a second SQLite
// connection as another process would see it.
class WelcomeStore
{
public:
    StoreFolder folder;
    std::unique_ptr<ModelContainer> container = folder.open();
    ModelContext &context = container->mainContext();

    // "work Look away 9:00", one line per stored reminder in creation order.
    QStringList stored()
    {
        RawConnection raw(folder.storeFile());
        const QString text = raw.text(
            "SELECT group_concat(line, '|') FROM (SELECT kindRaw || ' ' || title || ' ' || startHour || ':' "
            "|| printf('%02d', startMinute) AS line FROM reminders ORDER BY createdAt, id)");
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('|'));
    }

    void add(const QString &title, ReminderKind kind)
    {
        context.insert(makeReminder(title, kind));
        context.save();
    }
};
