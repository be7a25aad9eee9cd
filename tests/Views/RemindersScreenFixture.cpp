/*
 * Registers a QML singleton that builds full reminder screens over a store it can reset, and helps
 * suites test screens against a failing store and measure how readable text is. Each screen call
 * starts a new round: it deletes the earlier screens, opens settings and a store in a fresh
 * numbered subfolder, fills the store and makes the presentation with the fixture's clock, guard
 * and account. The store file of the latest round lets storedCount and the trigger methods reach
 * the database directly. grabSurfaces captures a window once, and leastContrast measures text
 * against that capture.
 */
#include "RemindersScreenFixture.h"

#include "Domain/Calendar.h"
#include "Persistence/ModelContext.h"
#include "Persistence/StoreTestSupport.h"
#include "Shared/Appearance.h"
#include "Shared/Theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace {

// The one calendar for the clock's start and for every screen, through the lambda in present().
const Calendar screenCalendar = Calendar::forZone(QStringLiteral("UTC"));

void registerFixture()
{
    qmlRegisterSingletonType<RemindersScreenFixture>(
        "ZorvikTest", 1, 0, "RemindersScreens", [](QQmlEngine *, QJSEngine *) -> QObject * {
            // Set before the fixture exists, so its screens write times the same way each run.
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
    // Only when setDark installed a fake, so the shared Appearance is not left pointing at the
    // source about to be deleted.
    if (m_appearance)
        Appearance::instance()->setSource(nullptr);
}

void RemindersScreenFixture::reset()
{
    // Screens go first: they hold the old store's reminders and the old settings.
    qDeleteAll(children());
    m_container.reset();
    // Settings go before their defaults store is replaced, since they were built over it.
    m_settings.reset();
    // Each round gets its own folder, "1", then "2", so no rows or triggers of an earlier round
    // remain.
    const QString folder = m_folder.filePath(QString::number(++m_round));
    QDir().mkpath(folder);
    m_defaults = std::make_unique<DefaultsStore>(QDir(folder).filePath(QStringLiteral("defaults.json")));
    m_settings = std::make_unique<AppSettings>(*m_defaults);
    m_container = ModelContainer::open(QDir(folder).filePath(QStringLiteral("Zorvik")), nullptr, 0);
    // Kept for the raw connections below.
    m_storeFile
        = QDir(QDir(folder).filePath(QStringLiteral("Zorvik"))).filePath(ModelContainer::storeFileName());
    // A dirty mark left by an earlier round's screen would carry over otherwise.
    m_guard.setDirty(false);
}

RemindersScreenPresentation *RemindersScreenFixture::screen(bool isPrivate, int count)
{
    reset();
    ModelContext &context = m_container->mainContext();
    const QStringList titles { QStringLiteral("Drink water"), QStringLiteral("Stretch"),
        QStringLiteral("Look away"), QStringLiteral("Walk") };
    for (int i = 0; i < count; ++i) {
        // Titles cycle and hours climb: i = 5 gives "Stretch" at 14:00; timestamps a second apart
        // keep any two from tying.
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
        // All at 11:00, so the screen has many reminders sharing one time.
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
    // A separate connection, so the count is what reached the file.
    RawConnection connection(m_storeFile);
    return connection.text("SELECT COUNT(*) FROM reminders").toInt();
}

void RemindersScreenFixture::refuseDeletes()
{
    RawConnection connection(m_storeFile);
    // Every delete now aborts with 'kept', so a screen's delete fails while the rows stay.
    connection.exec("CREATE TRIGGER keep BEFORE DELETE ON reminders BEGIN SELECT RAISE(ABORT, 'kept'); END;");
}

void RemindersScreenFixture::refuseSaves()
{
    RawConnection connection(m_storeFile);
    // Inserts and updates both abort, so a save fails whether it adds or changes a reminder.
    connection.exec(
        "CREATE TRIGGER keepOut BEFORE INSERT ON reminders BEGIN SELECT RAISE(ABORT, 'full'); END;");
    connection.exec(
        "CREATE TRIGGER keepAsIs BEFORE UPDATE ON reminders BEGIN SELECT RAISE(ABORT, 'full'); END;");
}

void RemindersScreenFixture::setDark(bool dark)
{
    // The first call installs the fake for the rest of the fixture's life.
    if (!m_appearance) {
        m_appearance = std::make_unique<FakeAppearanceSource>();
        Appearance::instance()->setSource(m_appearance.get());
    }
    m_appearance->setDark(dark);
}

bool RemindersScreenFixture::grabSurfaces(QQuickItem *item)
{
    if (!item || !item->window())
        return false;
    // The whole window is captured; the item's scene position maps boxes given in item coordinates
    // into it.
    m_grab = item->window()->grabWindow();
    m_grabOrigin = item->mapToScene(QPointF(0, 0));
    return !m_grab.isNull();
}

double RemindersScreenFixture::leastContrast(
    const QRectF &box, const QColor &text, const QVariantMap &band) const
{
    // Without a capture there is nothing to measure.
    if (m_grab.isNull())
        return 0;
    // Item box to scene to device pixels, clipped to the capture: ratio 2, origin (10, 20) and box
    // (5, 5, 30, 10) give pixels (30, 50, 60, 20).
    const double ratio = m_grab.devicePixelRatio();
    const QRectF scene = box.translated(m_grabOrigin);
    const QRect inside
        = QRectF(scene.topLeft() * ratio, scene.size() * ratio).toAlignedRect().intersected(m_grab.rect());
    const QColor top = band.value(QStringLiteral("top")).value<QColor>();
    const QColor bottom = band.value(QStringLiteral("bottom")).value<QColor>();
    const QRectF area = band.value(QStringLiteral("rect")).toRectF();
    const double w = area.width();
    const double h = area.height();
    // 21 is the highest contrast ratio there is, and the answer when the box covers no pixel.
    double least = 21;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            QColor surface = m_grab.pixelColor(x, y);
            // Adjusted only when the band gives both colors and a non-empty rect.
            if (top.isValid() && bottom.isValid() && w > 0 && h > 0) {
                // How much further the diagonal gradient has gone at this
                // point than the vertical one; where it is lighter, the
                // layers above it (translucent, or the difference is all
                // they let through) let the difference through at most.
                const double bx = x / ratio - m_grabOrigin.x() - area.left();
                const double by = y / ratio - m_grabOrigin.y() - area.top();
                // Projection onto the diagonal minus the vertical fraction: with w = 100 and h =
                // 50, the top-right corner gives 0.8 - 0 = 0.8, the bottom-left 0.2 - 1 = -0.8,
                // which leaves the pixel as it is.
                const double ahead = (bx * w + by * h) / (w * w + h * h) - by / h;
                if (ahead > 0) {
                    const auto lifted = [ahead](double channel, double from, double to) {
                        // Moves each channel by the colors' difference times ahead: 0.2 with top
                        // 0.1, bottom 0.5 and ahead 0.8 gives 0.52, clamped to 0..1.
                        return std::clamp(channel + (to - from) * ahead, 0.0, 1.0);
                    };
                    surface = QColor::fromRgbF(float(lifted(surface.redF(), top.redF(), bottom.redF())),
                        float(lifted(surface.greenF(), top.greenF(), bottom.greenF())),
                        float(lifted(surface.blueF(), top.blueF(), bottom.blueF())));
                }
            }
            // The answer is the worst pixel in the box.
            least = std::min(least, double(Theme::contrastRatio(text, surface)));
        }
    }
    return least;
}
