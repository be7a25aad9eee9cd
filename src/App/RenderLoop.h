#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// How Qt Quick draws Zorvik's windows. Where OpenGL draws in software (Mesa's
// llvmpipe, softpipe or swrast: no GPU, or a virtual display), Qt Quick's own
// software renderer draws them instead: it needs no OpenGL driver, whose
// code generator alone takes a first window a tenth of a second to load, and
// compiles no shaders as it first draws. Where OpenGL draws in software is
// remembered, so that a later start chooses at once, without the driver, as
// long as nothing that verdict depended on changed.
//
// Where the user asks for OpenGL anyway (a backend or render loop set in the
// environment) on such a renderer, every window renders on the GUI thread
// (the basic loop) instead of Qt's threaded loop, which gives every window a
// render thread of its own: a software renderer does not bear two contexts
// drawing at once from two threads (a crash at quit came from llvmpipe
// walking another context's scene while the alert panel and the main window
// each drew on their own thread).
namespace RenderLoop {

// The environment variable through which Qt Quick takes the loop; a value the
// user set is kept.
inline constexpr char variable[] = "QSG_RENDER_LOOP";

// Whether an OpenGL renderer string (GL_RENDERER) names a renderer that draws
// on the CPU.
bool isSoftwareRenderer(const QByteArray &renderer);

// The loop for a renderer: "basic" for a software renderer, else empty (Qt's
// own choice). A loop the user chose is kept whatever the renderer.
QByteArray loopFor(const QByteArray &renderer, const QByteArray &userChoice);

// Sets the loop for `renderer` unless the user chose one; returns the loop
// then in force ("basic", the user's, or empty for Qt's own choice).
QByteArray apply(const QByteArray &renderer);

// Whether the windows draw with OpenGL: not where Qt Quick's software
// renderer was chosen, here or by the user.
bool drawsWithOpenGL();

// What whether OpenGL draws in software here depends on: the windowing
// system and display, the variables that pick Mesa's or GLVND's driver (one
// launch with LIBGL_ALWAYS_SOFTWARE=1 says nothing about the next without
// it), the render nodes the kernel offers with whether this user may open
// them and the driver behind each, and the files a driver comes in. Any
// change asks the driver again.
struct RenderNode
{
    QByteArray name; // renderD128, card0
    bool openable = false;
    QByteArray driver; // the kernel's driver and device: "i915 0000:00:02.0"
};
struct DriverFile
{
    QByteArray path;
    qint64 modified = 0; // ms since the epoch; 0 where missing
    qint64 size = 0;
};
struct Place
{
    QByteArray platform;
    QList<QPair<QByteArray, QByteArray>> environment; // the variables set, in a fixed order
    QList<RenderNode> nodes;
    QList<DriverFile> driverFiles;
};

// Where a place's facts are read from; tests point them at a folder of
// their own.
struct PlaceSources
{
    QString devices = QStringLiteral("/dev/dri");
    QString sysfs = QStringLiteral("/sys/class/drm");
    QStringList driverFiles = defaultDriverFiles();
    static QStringList defaultDriverFiles();
};

// The variables that choose the display or the OpenGL driver.
QList<QByteArray> placeVariables();
Place currentPlace(const PlaceSources &sources = {});
// The place as one text, which the memory compares whole.
QByteArray placeKey(const Place &place);
QByteArray displayPlace();

// How long a remembered renderer holds (seconds) even where nothing seen
// changed: what no fact above shows (a virtual machine's host turning 3D
// on) is found within a week, for the cost of one driver load.
inline constexpr qint64 memoryLifetime = 7 * 24 * 60 * 60;

// Where a renderer found drawing in software is remembered, with its place.
QString defaultMemoryFile();
// Whether `memoryFile` remembers a renderer drawing in software at `place`,
// found within `memoryLifetime` before `now` (seconds since the epoch).
bool remembersSoftware(const QString &memoryFile, const QByteArray &place, qint64 now);
// Remembers `renderer` at `place`, found `now`, if it draws in software, and
// forgets what was remembered otherwise.
void remember(const QString &memoryFile, const QByteArray &renderer, const QByteArray &place, qint64 now);

// Chooses Qt Quick's software renderer, loading no OpenGL driver, where
// OpenGL was found to draw in software at this place before and the user
// asked for nothing else; returns whether it did.
bool chooseRemembered(const QString &memoryFile = defaultMemoryFile());

// Once, before the first Qt Quick window is made: on OpenGL, chooses from
// memory, or else asks the driver for its renderer (loading it here if
// nothing loaded it yet, as Qt Quick would with the first window) and
// chooses for it.
//
// Where the basic loop then draws with OpenGL, every window gets one format,
// with the alpha channel that the translucent windows (the alert, the live
// pill) need: that loop draws all windows with one context, made for the
// first window shown, and a context draws only into windows of the format it
// was made for. With two formats, a window shown while one of the other kind
// is up (the main window beside an alert; an alert or the live pill beside the
// main, welcome or settings window or the tray panel) is mapped but never
// drawn.
void chooseBeforeFirstWindow(const QString &memoryFile = defaultMemoryFile());

} // namespace RenderLoop
