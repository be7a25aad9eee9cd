// Renders every shared component in the light and the dark appearance to PNG
// files, so that anyone can look at them, and checks such renders for blank
// images.
//
//   zorvik_render_components --out DIR     writes DIR/<Component>-light.png and -dark.png
//   zorvik_render_components --check DIR   fails unless every listed image shows something

#include "Support/FakeAppearanceSource.h"
#include "Shared/AppFonts.h"
#include "Shared/Appearance.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

const QString manifestName = QStringLiteral("manifest.txt");

void settle(QQuickView &view)
{
    // A few frames, so that loaders, layouts and effect sources are ready.
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        view.update();
        QThread::msleep(15);
    }
}

int render(const QString &outDir)
{
    QDir().mkpath(outDir);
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

// An image shows something when it holds more than a handful of colours and
// either a fair share of it differs from its corner colour (the flat gallery
// background) or it is a smooth gradient of many colours (the window
// background itself).
QString blankness(const QImage &source)
{
    if (source.isNull() || source.width() < 8 || source.height() < 8)
        return QStringLiteral("missing or tiny");
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb corner = image.pixel(0, 0);
    QSet<QRgb> colours;
    qint64 differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            colours.insert(pixel);
            if (qAbs(qRed(pixel) - qRed(corner)) + qAbs(qGreen(pixel) - qGreen(corner))
                    + qAbs(qBlue(pixel) - qBlue(corner))
                > 24)
                ++differing;
        }
    }
    const double share = double(differing) / (double(image.width()) * image.height());
    if (colours.size() < 8)
        return QStringLiteral("only %1 colours").arg(colours.size());
    if (share < 0.002 && colours.size() < 16)
        return QStringLiteral("almost nothing drawn (%1 %, %2 colours)")
            .arg(share * 100, 0, 'f', 3)
            .arg(colours.size());
    return {};
}

int check(const QString &dir)
{
    QFile manifest(QDir(dir).filePath(manifestName));
    if (!manifest.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no %s in %s\n", qPrintable(manifestName), qPrintable(dir));
        return 1;
    }
    const QStringList files
        = QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int failures = files.isEmpty() ? 1 : 0;
    for (const QString &file : files) {
        const QString problem = blankness(QImage(QDir(dir).filePath(file)));
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(problem));
            ++failures;
        }
    }
    std::printf("%lld images checked, %d blank\n", qsizetype(files.size()), failures);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption out(
        QStringLiteral("out"), QStringLiteral("Render into DIR."), QStringLiteral("DIR"));
    const QCommandLineOption checkOption(
        QStringLiteral("check"), QStringLiteral("Check the renders in DIR."), QStringLiteral("DIR"));
    parser.addOption(out);
    parser.addOption(checkOption);
    parser.process(app);
    if (parser.isSet(checkOption))
        return check(parser.value(checkOption));
    if (!parser.isSet(out))
        parser.showHelp(2);
    AppFonts::install();
    return render(parser.value(out));
}
