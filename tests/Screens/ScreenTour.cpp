#include "Screens/ScreenTour.h"

#include "Features/Editor/AnimationPickerPresentation.h"
#include "Features/Exercises/ExerciseFigureItem.h"
#include "Shared/AppFonts.h"
#include "Shared/Appearance.h"
#include "Support/AnimationClock.h"
#include "Support/FakeAppearanceSource.h"
#include "Support/ManualClock.h"
#include "Support/RenderedImages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSet>
#include <QTest>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

const QString manifestName = QStringLiteral("manifest.txt");

void holdTimeUnder(QQuickItem *item, ManualClock &clock)
{
    // A preview first: its figure then starts anew from the tour clock's now.
    for (auto *preview : item->findChildren<AnimationPickerPresentation *>(Qt::FindDirectChildrenOnly))
        preview->setClock(clock);
    if (auto *figure = qobject_cast<ExerciseFigureItem *>(item))
        figure->setTimeSource(clock, clock);
    for (QQuickItem *child : item->childItems())
        holdTimeUnder(child, clock);
}

} // namespace

ScreenTour::ScreenTour(QString outDir)
    : m_outDir(std::move(outDir))
    , m_appearance(std::make_unique<FakeAppearanceSource>())
{
    QDir().mkpath(m_outDir);
    Appearance::instance()->setSource(m_appearance.get());
}

ScreenTour::~ScreenTour()
{
    m_views.clear();
    Appearance::instance()->setSource(nullptr);
}

QQuickView *ScreenTour::load(const QByteArray &qml, const QVariantMap &properties, QSize size)
{
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setInitialProperties(properties);
    view->setResizeMode(size.isValid() ? QQuickView::SizeRootObjectToView : QQuickView::SizeViewToRootObject);
    if (size.isValid())
        view->resize(size);
    QQmlComponent component(view->engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/screen-tour/Scene.qml")));
    if (component.isError()) {
        for (const auto &error : component.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        m_failed = true;
        return nullptr;
    }
    QObject *root = component.createWithInitialProperties(properties, view->engine()->rootContext());
    auto *item = qobject_cast<QQuickItem *>(root);
    if (!item) {
        std::fprintf(stderr, "the scene's root is not an item\n");
        delete root;
        m_failed = true;
        return nullptr;
    }
    view->setContent(QUrl(), &component, item);
    if (!size.isValid())
        view->resize(qMax(1, int(item->width())), qMax(1, int(item->height())));
    view->show();
    m_views.push_back(std::move(view));
    return m_views.back().get();
}

void ScreenTour::settle(QQuickWindow *window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (AnimationClock *clock = AnimationClock::current()) {
        clock->playToRest(std::chrono::seconds(1), { window });
        // What the last frame made (a repeater's new buttons) starts its
        // transitions only at the next one: play once more from there.
        clock->playToRest(std::chrono::seconds(1), { window });
    }
}

void ScreenTour::play(std::chrono::milliseconds duration, QQuickWindow *window)
{
    // Views left behind go first, as the application's event loop would see to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (AnimationClock *clock = AnimationClock::current())
        clock->play(duration, { window });
}

void ScreenTour::shoot(const QString &name, QQuickWindow *window, const std::function<void()> &prepare)
{
    if (!window) {
        std::fprintf(stderr, "%s: no window\n", qPrintable(name));
        m_failed = true;
        return;
    }
    if (!window->isVisible())
        window->show();
    // The window shot has the keyboard focus, as the offscreen platform gives
    // every window it shows; an X server with no window manager gives it to
    // none, and the two renderers' shots would differ by a focused field.
    if (!window->isActive()) {
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window, 2000))
            std::fprintf(stderr, "%s: the window did not get the focus\n", qPrintable(name));
    }
    // An X server resizes a window in its own time: the scene takes the new
    // size when the server says it has, which may be after the views came
    // to rest at the old one.
    if (!QTest::qWaitFor([window] { return window->contentItem()->size() == QSizeF(window->size()); }, 2000))
        std::fprintf(stderr, "%s: the window's scene did not take its size\n", qPrintable(name));
    for (bool dark : { false, true }) {
        m_appearance->setDark(dark);
        if (prepare)
            prepare();
        holdTime(window);
        settle(window);
        const QString file = QStringLiteral("%1-%2.png").arg(name, dark ? "dark" : "light");
        const QImage image = window->grabWindow();
        if (image.isNull() || !image.save(QDir(m_outDir).filePath(file))) {
            std::fprintf(stderr, "could not render %s\n", qPrintable(file));
            m_failed = true;
            continue;
        }
        m_written << file;
    }
    m_appearance->setDark(false);
}

void ScreenTour::holdTime(QQuickWindow *window)
{
    if (m_clock)
        holdTimeUnder(window->contentItem(), *m_clock);
}

void ScreenTour::fail(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    m_failed = true;
}

int ScreenTour::finish()
{
    QFile manifest(QDir(m_outDir).filePath(manifestName));
    if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream(&manifest) << m_written.join(QLatin1Char('\n')) << '\n';
    std::printf("%lld images in %s\n", qsizetype(m_written.size()), qPrintable(m_outDir));
    return m_failed ? 1 : 0;
}

int main(int argc, char *argv[])
{
    // The views' animations run on the tour's clock, which must be the GUI
    // thread's: the basic render loop leaves it so (the software scene graph
    // renders there anyway).
    qputenv("QSG_RENDER_LOOP", "basic");
    // The application Zorvik itself makes: the tours link Qt Widgets through
    // the views, and Qt's test input helpers then take qApp for one.
    QApplication app(argc, argv);
    return RenderedImages::runRenderProgram(app, manifestName, [](const QString &outDir) {
        AppFonts::install();
        AnimationClock animations;
        ScreenTour tour(outDir);
        takeScreens(tour);
        return tour.finish();
    });
}
