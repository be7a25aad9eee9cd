/*
 * Reads the XWD file that Xvfb keeps for screen 0 into an opaque RGB32 QImage. It loads the whole
 * file, takes header fields as big-endian 32-bit words by their position in Field, and accepts
 * only a 32-bit Z-pixmap whose red, green and blue masks are the low three bytes. It checks that
 * every row fits in the data, then copies the pixels row by row in the file's byte order. Each
 * failure returns a null image and, when asked, a message.
 */
#include "Support/XvfbFramebuffer.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {

// XWD's file header: 25 big-endian 32-bit fields, then the window's name.
enum Field {
    // The enumerators count from zero, so each one is the index of its 32-bit word; FieldCount
    // marks the full header of 25 words, more than are named here.
    HeaderSize,
    FileVersion,
    PixmapFormat,
    PixmapDepth,
    PixmapWidth,
    PixmapHeight,
    XOffset,
    ByteOrder,
    BitmapUnit,
    BitmapBitOrder,
    BitmapPad,
    BitsPerPixel,
    BytesPerLine,
    VisualClass,
    RedMask,
    GreenMask,
    BlueMask,
    BitsPerRgb,
    ColormapEntries,
    NColors,
    FieldCount = 25,
};

// XWD's value for a Z-pixmap, where each pixel's bits lie together; this is the only layout read.
constexpr quint32 zPixmap = 2;
// Bytes per colormap entry; NColors of these lie between the header, which includes the window's
// name, and the pixels.
constexpr int colorEntrySize = 12;

} // namespace

QString XvfbFramebuffer::directory()
{
    return qEnvironmentVariable("ZORVIK_XVFB_FBDIR");
}

QImage XvfbFramebuffer::read(const QString &dir, QString *error)
{
    // Sets the message only when the caller asked for one, so each check ends in a single return.
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QImage();
    };
    QFile file(QDir(dir).filePath(QStringLiteral("Xvfb_screen0")));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1: %2").arg(file.fileName(), file.errorString()));
    const QByteArray data = file.readAll();
    // After this, every Field index below 25 reads inside the data.
    if (data.size() < FieldCount * 4)
        return fail(QStringLiteral("%1 is too short for an XWD header").arg(file.fileName()));
    const auto field = [&data](int index) { return qFromBigEndian<quint32>(data.constData() + index * 4); };
    const quint32 width = field(PixmapWidth);
    const quint32 height = field(PixmapHeight);
    const quint32 stride = field(BytesPerLine);
    // With these masks, the low 24 bits of a pixel are already a QRgb's red, green and blue.
    if (field(PixmapFormat) != zPixmap || field(BitsPerPixel) != 32 || field(RedMask) != 0xff0000
        || field(GreenMask) != 0xff00 || field(BlueMask) != 0xff)
        return fail(QStringLiteral("only 32-bit RGB framebuffers are read (run Xvfb at depth 24)"));
    // Pixels start after the header and the colormap: a HeaderSize of 100 with 2 colors puts them
    // at 124.
    const qint64 offset = qint64(field(HeaderSize)) + qint64(field(NColors)) * colorEntrySize;
    // A 640×480 image with a stride of 2560 needs offset + 1228800 bytes.
    if (width == 0 || height == 0 || stride < width * 4 || offset + qint64(stride) * height > data.size())
        return fail(QStringLiteral("%1 holds a truncated image").arg(file.fileName()));
    const bool littleEndian = field(ByteOrder) == 0;
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const char *line = data.constData() + offset + qint64(y) * stride;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (quint32 x = 0; x < width; ++x) {
            const quint32 pixel = littleEndian ? qFromLittleEndian<quint32>(line + x * 4)
                                               : qFromBigEndian<quint32>(line + x * 4);
            // Alpha is forced opaque: 0x00123456 becomes 0xff123456.
            out[x] = 0xff000000u | (pixel & 0xffffff);
        }
    }
    return image;
}
