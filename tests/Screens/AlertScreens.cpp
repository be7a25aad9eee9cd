// The alert card and the compact strip as the alert's window draws them: an
// alert with its start button and the waiting badge, its running break with
// the ring, and the completion's check mark. Each shot with a main button also
// reads that button off the render: its fill must be the accent's mint and its
// title must read on it, whichever renderer drew the window.
#include "Features/NotchAlert/AlertViewRules.h"
#include "Features/NotchAlert/NotchAlertModel.h"
#include "Features/NotchAlert/NotchAlertPresentation.h"
#include "Screens/ScreenTour.h"
#include "Support/ManualClock.h"
#include "Support/RenderedImages.h"

#include <QQuickItem>

namespace {

using namespace std::chrono_literals;

// The lowest contrast of a text against its background that reads (the web's
// accessibility guidelines, for text of this size).
constexpr double readableContrast = 4.5;

double shownOpacity(const QQuickItem *item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

void collectMainButtons(QQuickItem *item, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible() || shownOpacity(child) < 0.99)
            continue;
        if (child->property("prominent").toBool() && child->property("title").isValid())
            found << child;
        else
            collectMainButtons(child, found);
    }
}

QColor meanColour(const QImage &image, QRect box)
{
    box = box.intersected(image.rect());
    double red = 0, green = 0, blue = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    }
    const double count = std::max(1.0, double(box.width()) * box.height());
    return QColor(int(red / count), int(green / count), int(blue / count));
}

// Whether `colour` lies between the accent's two ends, channel by channel,
// give or take what blending at an edge adds.
bool isAccent(const QColor &colour)
{
    const QColor first = AlertViewRules::accentFirst();
    const QColor last = AlertViewRules::accentLast();
    const auto within = [](int value, int a, int b) {
        return value >= std::min(a, b) - 20 && value <= std::max(a, b) + 20;
    };
    return within(colour.red(), first.red(), last.red())
        && within(colour.green(), first.green(), last.green())
        && within(colour.blue(), first.blue(), last.blue());
}

// Reads every main button of the window off its render: the capsule's fill
// beside the title at both ends, and the title's glyphs against it.
void expectReadableMainButton(ScreenTour &tour, QQuickWindow *window, const QString &shot)
{
    QList<QQuickItem *> buttons;
    collectMainButtons(window->contentItem(), buttons);
    if (buttons.isEmpty()) {
        tour.fail(QStringLiteral("%1: no main button shows").arg(shot));
        return;
    }
    const QImage image = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    const double ratio = image.devicePixelRatio();
    for (QQuickItem *button : buttons) {
        const QString title = button->property("title").toString();
        const QRectF box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        QQuickItem *label = nullptr;
        for (QQuickItem *child : button->childItems()) {
            if (child->property("text").toString() == title)
                label = child;
        }
        if (!label) {
            tour.fail(QStringLiteral("%1: the button %2 has no title").arg(shot, title));
            continue;
        }
        const auto device = [ratio](const QRectF &rect) {
            return QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect();
        };
        // Between the capsule's rounded end and the title, half the height
        // from the edge: inside the fill, clear of the glyphs.
        const double centreY = box.center().y();
        const double inset = box.height() / 4;
        const QColor leading = meanColour(image, device(QRectF(box.left() + inset, centreY - 2, 3, 4)));
        const QColor trailing = meanColour(image, device(QRectF(box.right() - inset - 3, centreY - 2, 3, 4)));
        if (!isAccent(leading) || !isAccent(trailing)) {
            tour.fail(QStringLiteral("%1: the button %2 is filled %3 to %4, not with the accent (%5 to %6)")
                          .arg(shot, title, leading.name(), trailing.name(),
                              AlertViewRules::accentFirst().name(), AlertViewRules::accentLast().name()));
        }
        const QRect glyphs
            = device(label->mapRectToScene(QRectF(0, 0, label->width(), label->height())).intersected(box));
        const QColor &darkerFill = RenderedImages::contrastRatio(leading, Qt::black)
                < RenderedImages::contrastRatio(trailing, Qt::black)
            ? leading
            : trailing;
        double best = 1;
        QColor ink = darkerFill;
        for (int y = glyphs.top(); y <= glyphs.bottom() && y < image.height(); ++y) {
            for (int x = glyphs.left(); x <= glyphs.right() && x < image.width(); ++x) {
                const QColor pixel(image.pixel(x, y));
                const double contrast = RenderedImages::contrastRatio(pixel, darkerFill);
                if (contrast > best) {
                    best = contrast;
                    ink = pixel;
                }
            }
        }
        if (best < readableContrast) {
            tour.fail(QStringLiteral("%1: the title %2 reads %3:1 on its fill (%4 on %5), under %6:1")
                          .arg(shot, title)
                          .arg(best, 0, 'f', 2)
                          .arg(ink.name(), darkerFill.name())
                          .arg(readableContrast));
        }
    }
}

NotchAlertContent lookAway()
{
    NotchAlertContent content;
    content.id = QUuid::fromString(QStringLiteral("{6a0c0c0e-0000-4000-8000-0000000000a1}"));
    content.title = QStringLiteral("Look away from the screen");
    content.detail = QStringLiteral("Find something twenty feet away and rest your eyes on it.");
    content.systemImage = QStringLiteral("eye");
    content.animation = ExerciseAnimation::LookAway;
    content.durationSeconds = 20;
    content.snoozeMinutes = 10;
    content.queuedCount = 2;
    content.offersHadBreak = true;
    return content;
}

NotchAlertContent drinkWater()
{
    NotchAlertContent content;
    content.id = QUuid::fromString(QStringLiteral("{6a0c0c0e-0000-4000-8000-0000000000a2}"));
    content.title = QStringLiteral("Drink some water");
    content.detail = QStringLiteral("A glass now keeps the headache away.");
    content.systemImage = QStringLiteral("drop.fill");
    content.snoozeMinutes = 10;
    content.queuedCount = 1;
    return content;
}

ManualClock &tourClock()
{
    static ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC));
    return clock;
}

// One alert's model and presentation; they outlive the tour's views, which
// read them to the end.
struct Stage
{
    NotchAlertModel model { tourClock() };
    NotchAlertPresentation presentation { tourClock(), tourClock() };
};

} // namespace

void takeScreens(ScreenTour &tour)
{
    static std::vector<std::unique_ptr<Stage>> stages;
    ManualClock &clock = tourClock();
    // The badge's figures move on the tour's clock.
    tour.useClock(clock);
    for (AlertStyle style : { AlertStyle::Full, AlertStyle::Compact }) {
        const QString prefix = QStringLiteral("alert-%1-").arg(rawValue(style));
        stages.push_back(std::make_unique<Stage>());
        NotchAlertModel &model = stages.back()->model;
        NotchAlertPresentation &presentation = stages.back()->presentation;
        NotchAlertGeometry geometry;
        geometry.style = style;
        presentation.setGeometry(geometry);
        presentation.setModel(&model);

        QQuickView *view = tour.load(R"(
            import QtQuick
            import Zorvik
            Rectangle {
                id: root
                required property NotchAlertPresentation presentation
                width: Math.max(view.width + 40, 200); height: view.height + 20
                color: "#5a6f86"
                NotchAlertView { id: view; x: 20; presentation: root.presentation }
            })",
            { { QStringLiteral("presentation"), QVariant::fromValue(&presentation) } });
        if (!view)
            return;
        const auto expand = [&] {
            for (int waited = 0; model.phase() != NotchAlertModel::Phase::Expanded && waited < 2000;
                 waited += 20)
                clock.advance(20ms);
            clock.advance(600ms);
        };

        // Plain alerts, one with a timed break ("Start") and one without ("Done").
        for (const auto &[name, content] :
            { std::pair { "start", lookAway() }, std::pair { "done", drinkWater() } }) {
            model.present(content);
            expand();
            const QString shot = prefix + QLatin1String(name);
            tour.shoot(shot, view);
            expectReadableMainButton(tour, view, shot);
        }

        // The break runs, a quarter gone: the ring and the "Done" button.
        NotchAlertContent running = lookAway();
        running.queuedCount = 0;
        running.breakEndsAt = clock.now().addSecs(20);
        model.present(running);
        clock.advance(5s);
        tour.shoot(prefix + QStringLiteral("break"), view);
        expectReadableMainButton(tour, view, prefix + QStringLiteral("break"));

        model.complete(std::nullopt, NotchAlertModel::defaultCompletionMessage());
        clock.advance(100ms);
        tour.shoot(prefix + QStringLiteral("completed"), view);

        model.dismiss();
        clock.advance(3s);
        ScreenTour::settle(view);
        view->hide();
    }
}
