#include "RemindersScreenFixture.h"

#include "Domain/Calendar.h"
#include "Persistence/ModelContext.h"
#include "Persistence/StoreTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>

namespace {

const Calendar screenCalendar = Calendar::forZone(QStringLiteral("UTC"));

void registerFixture()
{
    qmlRegisterSingletonType<RemindersScreenFixture>(
        "ZorvikTest", 1, 0, "RemindersScreens", [](QQmlEngine *, QJSEngine *) -> QObject * {
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
            return new RemindersScreenFixture;
        });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerFixture)

RemindersScreenFixture::RemindersScreenFixture(QObject *parent)
    : QObject(parent)
    , m_clock(screenCalendar.instantOf(QDate(2026, 6, 15), 10, 0))
{ }

RemindersScreenFixture::~RemindersScreenFixture()
{
    // Screens hold timers of the clock and reminders of the store, both
    // members that go before the QObject children would.
    qDeleteAll(children());
}

void RemindersScreenFixture::reset()
{
    qDeleteAll(children());
    m_container.reset();
    m_settings.reset();
    const QString folder = m_folder.filePath(QString::number(++m_round));
    QDir().mkpath(folder);
    m_defaults = std::make_unique<DefaultsStore>(QDir(folder).filePath(QStringLiteral("defaults.json")));
    m_settings = std::make_unique<AppSettings>(*m_defaults);
    m_container = ModelContainer::open(QDir(folder).filePath(QStringLiteral("Zorvik")), nullptr, 0);
    m_storeFile
        = QDir(QDir(folder).filePath(QStringLiteral("Zorvik"))).filePath(ModelContainer::storeFileName());
    m_guard.setDirty(false);
}

RemindersScreenPresentation *RemindersScreenFixture::screen(bool isPrivate, int count)
{
    reset();
    ModelContext &context = m_container->mainContext();
    const QStringList titles { QStringLiteral("Drink water"), QStringLiteral("Stretch"),
        QStringLiteral("Look away"), QStringLiteral("Walk") };
    for (int i = 0; i < count; ++i) {
        context.insert(std::make_unique<Reminder>(isPrivate ? ReminderKind::Private : ReminderKind::Work,
            titles.value(i % titles.size()), QString(), TimeOfDay { 9 + i % 8, 0 }, 60, std::nullopt, true,
            m_clock.now().addSecs(i)));
    }
    context.save();
    return present(isPrivate ? ReminderKind::Private : ReminderKind::Work);
}

RemindersScreenPresentation *RemindersScreenFixture::sharedTimeScreen(int count)
{
    reset();
    ModelContext &context = m_container->mainContext();
    for (int i = 0; i < count; ++i) {
        context.insert(
            std::make_unique<Reminder>(ReminderKind::Work, QStringLiteral("Bulk reminder %1").arg(i + 1),
                QString(), TimeOfDay { 11, 0 }, 60, std::nullopt, true, m_clock.now().addSecs(i)));
    }
    context.save();
    return present(ReminderKind::Work);
}

RemindersScreenPresentation *RemindersScreenFixture::present(ReminderKind kind)
{
    RemindersScreenPresentation::Dependencies dependencies { &m_container->mainContext(), m_settings.get(),
        &m_clock, &m_clock, &m_guard, &m_account, [] { return screenCalendar; }, nullptr, {} };
    return new RemindersScreenPresentation(kind, dependencies, this);
}

int RemindersScreenFixture::storedCount()
{
    RawConnection connection(m_storeFile);
    return connection.text("SELECT COUNT(*) FROM reminders").toInt();
}

void RemindersScreenFixture::refuseDeletes()
{
    RawConnection connection(m_storeFile);
    connection.exec("CREATE TRIGGER keep BEFORE DELETE ON reminders BEGIN SELECT RAISE(ABORT, 'kept'); END;");
}

void RemindersScreenFixture::refuseSaves()
{
    RawConnection connection(m_storeFile);
    connection.exec(
        "CREATE TRIGGER keepOut BEFORE INSERT ON reminders BEGIN SELECT RAISE(ABORT, 'full'); END;");
    connection.exec(
        "CREATE TRIGGER keepAsIs BEFORE UPDATE ON reminders BEGIN SELECT RAISE(ABORT, 'full'); END;");
}
