/*
 * Support for render-test programs. runRenderProgram reads the command line and either checks the
 * images a manifest lists for blankness, compares two directories' images under one manifest, or
 * sets paced time and runs the caller's render into an output directory. Both checkManifest and
 * compareManifests read their lists through readManifest and return exit codes, 0 only when
 * nothing failed. blankness judges one image and difference a pair by block averages;
 * contrastRatio is a separate colour helper.
 */
#include "Support/RenderedImages.h"

#include "Support/PacedRealTime.h"

#include <QCommandLineParser>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QStringList>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace RenderedImages {

namespace {

// The file names the manifest `manifestName` in `dir` lists, or nothing (and
// a word on stderr) when there is no manifest.
std::optional<QStringList> readManifest(const QString &dir, const QString &manifestName)
{
    // For a comparison only the first directory's manifest is read; the second directory must hold
    // files of the same names.
    QFile manifest(QDir(dir).filePath(manifestName));
    if (!manifest.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no %s in %s\n", qPrintable(manifestName), qPrintable(dir));
        return std::nullopt;
    }
    // One file name per line; empty lines are dropped.
    return QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// An empty string means the image looks drawn; otherwise the text gives the reason.
QString blankness(const QImage &source)
{
    if (source.isNull() || source.width() < 8 || source.height() < 8)
        return QStringLiteral("missing or tiny");
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // The top-left pixel stands for the background: a pixel counts as drawn when its summed red,
    // green and blue distance from it exceeds 24, alpha ignored; against a corner of (10,10,10), a
    // pixel of (20,20,20) is 30 away and counts.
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
    // Fewer than 8 distinct colours fail whatever the drawn share.
    if (colours.size() < 8)
        return QStringLiteral("only %1 colours").arg(colours.size());
    // Both limits must hold to fail: a 1000x1000 image with 1500 drawn pixels (0.15 %) and 12
    // colours fails, the same with 20 colours passes.
    if (share < 0.002 && colours.size() < 16)
        return QStringLiteral("almost nothing drawn (%1 %, %2 colours)")
            .arg(share * 100, 0, 'f', 3)
            .arg(colours.size());
    return {};
}

int checkManifest(const QString &dir, const QString &manifestName)
{
    const std::optional<QStringList> listed = readManifest(dir, manifestName);
    if (!listed)
        return 1;
    const QStringList &files = *listed;
    // An empty manifest counts as one failure, so checking nothing never passes.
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

// worst is the largest difference, 0 to 255, between the two images' mean red, green or blue over
// any block; a missing image or a size mismatch gives 255 and a problem text instead.
Difference difference(const QImage &firstImage, const QImage &secondImage, int block)
{
    Difference result;
    if (firstImage.isNull() || secondImage.isNull()) {
        result.problem = QStringLiteral("missing");
        result.worst = 255;
        return result;
    }
    if (firstImage.size() != secondImage.size()) {
        result.problem = QStringLiteral("sizes differ (%1x%2 and %3x%4)")
                             .arg(firstImage.width())
                             .arg(firstImage.height())
                             .arg(secondImage.width())
                             .arg(secondImage.height());
        result.worst = 255;
        return result;
    }
    const QImage first = firstImage.convertToFormat(QImage::Format_ARGB32);
    const QImage second = secondImage.convertToFormat(QImage::Format_ARGB32);
    // Blocks overlap by half, so that a shape across a block's edge counts
    // whole in one of them. Every block is whole, the last of a row or a
    // column moved in to fit: a hairline along the window's edge weighs no
    // more there than anywhere else.
    const int step = std::max(1, block / 2);
    // Clamps a block's start so it fits: with width 100 and block 16, starts 88 and 96 both become
    // 84, and an image narrower than the block starts at 0 and is trimmed by the intersection
    // below.
    const auto blockStart
        = [block](int position, int extent) { return std::max(0, std::min(position, extent - block)); };
    for (int top = 0; top < first.height(); top += step) {
        for (int left = 0; left < first.width(); left += step) {
            const QRect box
                = QRect(blockStart(left, first.width()), blockStart(top, first.height()), block, block)
                      .intersected(first.rect());
            double sums[2][3] = {};
            for (int y = box.top(); y <= box.bottom(); ++y) {
                const auto *a = reinterpret_cast<const QRgb *>(first.constScanLine(y));
                const auto *b = reinterpret_cast<const QRgb *>(second.constScanLine(y));
                for (int x = box.left(); x <= box.right(); ++x) {
                    sums[0][0] += qRed(a[x]);
                    sums[0][1] += qGreen(a[x]);
                    sums[0][2] += qBlue(a[x]);
                    sums[1][0] += qRed(b[x]);
                    sums[1][1] += qGreen(b[x]);
                    sums[1][2] += qBlue(b[x]);
                }
            }
            // Comparing means rather than pixels: in a 2x2 block with red sums 400 and 440, the
            // channel differs by 10.
            const double count = double(box.width()) * box.height();
            int worst = 0;
            for (int channel = 0; channel < 3; ++channel)
                worst = std::max(
                    worst, int(std::lround(std::abs(sums[0][channel] - sums[1][channel]) / count)));
            // Strictly greater, so among equally bad blocks the earliest one found is reported.
            if (worst > result.worst) {
                result.worst = worst;
                result.where = box;
                // The two blocks' mean colours, truncated, are kept for the report.
                result.first
                    = QColor(int(sums[0][0] / count), int(sums[0][1] / count), int(sums[0][2] / count));
                result.second
                    = QColor(int(sums[1][0] / count), int(sums[1][1] / count), int(sums[1][2] / count));
            }
        }
    }
    return result;
}

// A file passes when its worst difference is at most tolerance; a file matching a pending prefix
// is reported but left out of the failures.
int compareManifests(const QString &firstDir, const QString &secondDir, const QString &manifestName,
    int tolerance, const QStringList &pending, int block)
{
    const std::optional<QStringList> listed = readManifest(firstDir, manifestName);
    if (!listed)
        return 1;
    const QStringList &files = *listed;
    int failures = files.isEmpty() ? 1 : 0;
    int tolerated = 0;
    for (const QString &file : files) {
        const Difference found = difference(
            QImage(QDir(firstDir).filePath(file)), QImage(QDir(secondDir).filePath(file)), block);
        if (found.worst <= tolerance)
            continue;
        const bool isPending = std::any_of(
            pending.begin(), pending.end(), [&](const QString &prefix) { return file.startsWith(prefix); });
        // A problem text from difference (missing image, sizes differ) takes the place of the
        // block report.
        const QString why = !found.problem.isEmpty()
            ? found.problem
            : QStringLiteral("the renders differ by %1 at %2,%3 %4x%5 (%6 and %7)")
                  .arg(found.worst)
                  .arg(found.where.x())
                  .arg(found.where.y())
                  .arg(found.where.width())
                  .arg(found.where.height())
                  .arg(found.first.name(), found.second.name());
        std::fprintf(stderr, "%s%s: %s\n", isPending ? "pending: " : "", qPrintable(file), qPrintable(why));
        if (isPending)
            ++tolerated;
        else
            ++failures;
    }
    std::printf(
        "%lld pairs compared, %d apart, %d more pending\n", qsizetype(files.size()), failures, tolerated);
    return failures == 0 ? 0 : 1;
}

// Uses the sRGB linearisation and luminance weights to give a ratio from 1 to 21, the same
// whichever colour comes first; black against white gives 1.05 / 0.05 = 21.
double contrastRatio(const QColor &first, const QColor &second)
{
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
            + 0.0722 * linear(colour.blueF());
    };
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The mode is chosen in this order: --check, then --compare with --against, then --out; without
// any of them Qt prints help and exits with 2.
int runRenderProgram(QGuiApplication &app, const QString &manifestName,
    const std::function<int(const QString &outDir)> &render)
{
    // A text cursor that blinks on real time would show in one shot and not
    // in the next: it stands still.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    // Nor does the pointer of a virtual X display, in its middle, hover what
    // lies there in one renderer's shots and not in the other's: it goes to
    // the far corner, beyond the windows. (The offscreen platform has no
    // pointer; moving its own would hover what lies there.)
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            QCursor::setPos(screen, screen->geometry().bottomRight());
    }
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption out(
        QStringLiteral("out"), QStringLiteral("Render into DIR."), QStringLiteral("DIR"));
    const QCommandLineOption checkOption(
        QStringLiteral("check"), QStringLiteral("Check the renders in DIR."), QStringLiteral("DIR"));
    const QCommandLineOption compareOption(QStringLiteral("compare"),
        QStringLiteral("Compare the renders in DIR with those in --against."), QStringLiteral("DIR"));
    const QCommandLineOption againstOption(
        QStringLiteral("against"), QStringLiteral("The renders to compare with."), QStringLiteral("DIR"));
    const QCommandLineOption pendingOption(QStringLiteral("pending"),
        QStringLiteral("Report but tolerate differences in images named PREFIX..."),
        QStringLiteral("PREFIX"));
    const QCommandLineOption exactOption(QStringLiteral("exact"),
        QStringLiteral("Compare pixel by pixel: the renders come from the same renderer."));
    const QCommandLineOption paceOption(QStringLiteral("pace"),
        QStringLiteral("Render with real time passing FACTOR times as fast as the machine's."),
        QStringLiteral("FACTOR"));
    const QCommandLineOption shiftOption(QStringLiteral("wall-clock-shift"),
        QStringLiteral("Render with the wall clock SECONDS later (earlier when negative)."),
        QStringLiteral("SECONDS"));
    parser.addOption(out);
    parser.addOption(checkOption);
    parser.addOption(compareOption);
    parser.addOption(againstOption);
    parser.addOption(pendingOption);
    parser.addOption(exactOption);
    parser.addOption(paceOption);
    parser.addOption(shiftOption);
    parser.process(app);
    // --check wins over every other option given with it.
    if (parser.isSet(checkOption))
        return checkManifest(parser.value(checkOption), manifestName);
    if (parser.isSet(compareOption) && parser.isSet(againstOption)) {
        // One renderer draws the same picture alike to the last pixel.
        if (parser.isSet(exactOption))
            return compareManifests(parser.value(compareOption), parser.value(againstOption), manifestName, 0,
                parser.values(pendingOption), 1);
        // Otherwise rendererTolerance and difference's default block apply.
        return compareManifests(parser.value(compareOption), parser.value(againstOption), manifestName,
            rendererTolerance, parser.values(pendingOption));
    }
    if (!parser.isSet(out))
        parser.showHelp(2);
    // Time is paced only when asked; otherwise the clocks run untouched.
    if (parser.isSet(paceOption) || parser.isSet(shiftOption)) {
        bool paceRead = true;
        bool shiftRead = true;
        // An option not given takes its neutral value: pace 1, shift 0.
        const double pace = parser.isSet(paceOption) ? parser.value(paceOption).toDouble(&paceRead) : 1.0;
        const qint64 shift = parser.isSet(shiftOption) ? parser.value(shiftOption).toLongLong(&shiftRead) : 0;
        // A pace of 0 or below is refused, and a shift such as 1.5 fails to read as whole seconds.
        if (!paceRead || pace <= 0 || !shiftRead) {
            std::fprintf(stderr, "--pace takes a factor above 0, --wall-clock-shift whole seconds\n");
            return 2;
        }
        // Set before render runs, so the whole render sees the paced clocks.
        PacedRealTime::set(pace, std::chrono::seconds(shift));
    }
    // The render's own result becomes the program's exit code.
    return render(parser.value(out));
}

} // namespace RenderedImages
