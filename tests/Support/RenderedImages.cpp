#include "Support/RenderedImages.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <cstdio>

namespace RenderedImages {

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

int checkManifest(const QString &dir, const QString &manifestName)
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

} // namespace RenderedImages
