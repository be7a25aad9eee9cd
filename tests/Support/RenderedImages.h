#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QGuiApplication;

// Checks on the images the screen tour and the component renders write.
namespace RenderedImages {

// Why `image` looks blank, or empty when it shows something: it must hold
// more than a handful of colours and either a fair share of it differs from
// its corner colour (a flat background) or it is a smooth gradient of many
// colours (a window's background itself).
QString blankness(const QImage &image);

// Checks every image the manifest `manifestName` in `dir` lists; prints each
// blank one and a summary. The exit status for the check: 0 when every image
// shows something, 1 otherwise (also without a manifest or with no images).
int checkManifest(const QString &dir, const QString &manifestName);

// How far two renders of the same scene lie apart, looked at in blocks of
// `block` pixels: the largest difference of any block's mean colour in any
// channel (0 to 255), and where. Text and antialiasing differ a little from
// one renderer to another and average out over a block; a shape one of them
// leaves out (a filled button, a ring) does not.
struct Difference
{
    int worst = 0;
    QRect where;
    QColor first;
    QColor second;
    QString problem;
};
// How far apart in a block's mean two renders of one scene under the
// software renderer and under OpenGL may lie: their text (glyphs from the
// font engine against distance fields), antialiasing and soft shadows
// differ by less.
inline constexpr int rendererTolerance = 48;

Difference difference(const QImage &first, const QImage &second, int block = 8);

// Compares every image the manifest in `firstDir` lists with the image of
// the same name in `secondDir`, in blocks of `block` pixels, and prints each
// pair further apart than `tolerance`. Images whose names start with one of
// `pending` are compared and printed but do not fail the check. The exit
// status: 0 when every other pair agrees, 1 otherwise (also without a
// manifest or with no images).
int compareManifests(const QString &firstDir, const QString &secondDir, const QString &manifestName,
    int tolerance, const QStringList &pending = {}, int block = 8);

// The contrast ratio of two colours as the web's accessibility guidelines
// define it, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &first, const QColor &second);

// The main of a program that renders shots (the screen tour's, the component
// gallery's) after the steadying both need: `--out DIR` calls `render` with
// DIR, with real time paced as `--pace` and `--wall-clock-shift` ask (see
// PacedRealTime); `--check DIR` and `--compare DIR --against DIR [--pending
// PREFIX] [--exact]` check the renders already there, listed in
// `manifestName`. Returns the exit status.
int runRenderProgram(QGuiApplication &app, const QString &manifestName,
    const std::function<int(const QString &outDir)> &render);

} // namespace RenderedImages
