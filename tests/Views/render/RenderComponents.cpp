// Renders every shared component in the light and the dark appearance to PNG
// files, so that anyone can look at them, and checks such renders for blank
// images.
//
//   zorvik_render_components --out DIR     writes DIR/<Component>-light.png and -dark.png
//            [--pace FACTOR]               with real time passing FACTOR times as fast
//            [--wall-clock-shift=SECONDS]  and the wall clock SECONDS later
//   zorvik_render_components --check DIR   fails unless every listed image shows something
//   zorvik_render_components --compare DIR --against OTHER [--pending PREFIX]... [--exact]
//                                          fails unless every image in DIR looks like the one
//                                          of the same name in OTHER (the other renderer's;
//                                          with --exact, the same renderer's, to the last
//                                          pixel); images named PREFIX... are only reported

#include "Shared/AppFonts.h"
#include "Shared/Appearance.h"
#include "Support/AnimationClock.h"
#include "Support/FakeAppearanceSource.h"
#include "Support/RenderedImages.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

const QString manifestName = QStringLiteral("manifest.txt");

// Plays the views' animations (on the gallery's own clock, a frame at a
// time) until what a new entry or appearance sets moving has come to rest,
// the view presenting each frame: loaders, layouts and effect sources are
// then ready, however fast the machine.
void settle(QQuickView &view)
{
    // The previous entry's popups go only when their item is deleted, which
    // processing events alone never does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (AnimationClock *clock = AnimationClock::current())
        clock->playToRest(std::chrono::seconds(1), { &view });
}

int render(const QString &outDir)
{
    QDir().mkpath(outDir);
    AnimationClock animations;
    FakeAppearanceSource appearance;
    Appearance::instance()->setSource(&appearance);

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setSource(QUrl::fromLocalFile(QStringLiteral(ZORVIK_GALLERY_QML)));
    if (view.status() != QQuickView::Ready) {
        for (const auto &error : view.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return 1;
    }
    QQuickItem *gallery = view.rootObject();
    const int count = gallery->property("entries").toList().size();
    view.show();

    QStringList written;
    for (bool dark : { false, true }) {
        appearance.setDark(dark);
        for (int i = 0; i < count; ++i) {
            gallery->setProperty("current", i);
            settle(view);
            const QString name = gallery->property("currentName").toString();
            const QString file = QStringLiteral("%1-%2.png").arg(name, dark ? "dark" : "light");
            const QImage image = view.grabWindow();
            if (image.isNull() || !image.save(QDir(outDir).filePath(file))) {
                std::fprintf(stderr, "could not render %s\n", qPrintable(file));
                return 1;
            }
            written << file;
        }
    }
    QFile manifest(QDir(outDir).filePath(manifestName));
    if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream(&manifest) << written.join(QLatin1Char('\n')) << '\n';
    std::printf("%lld images in %s\n", qsizetype(written.size()), qPrintable(outDir));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The gallery's animations run on its own clock, which must be the GUI
    // thread's: the basic render loop leaves it so.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    return RenderedImages::runRenderProgram(app, manifestName, [](const QString &outDir) {
        AppFonts::install();
        return render(outDir);
    });
}
