#pragma once

#include <QByteArray>
#include <QString>

// How Qt Quick draws Zorvik's windows. Where OpenGL draws in software (Mesa's
// llvmpipe, softpipe or swrast: no GPU, or a virtual display), Qt Quick's own
// software renderer draws them instead: it needs no OpenGL driver, whose
// code generator alone takes a first window a tenth of a second to load, and
// compiles no shaders as it first draws. Where OpenGL draws in software is
// remembered, so that a later start chooses at once, without the driver.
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

// What decides whether OpenGL draws in software here: the windowing system,
// the display the windows go to and the GPUs the kernel offers.
QByteArray displayPlace();
// Where a renderer found drawing in software is remembered, with its place.
QString defaultMemoryFile();
// Whether `memoryFile` remembers a renderer drawing in software at `place`.
bool remembersSoftware(const QString &memoryFile, const QByteArray &place);
// Remembers `renderer` at `place` if it draws in software, and forgets what
// was remembered otherwise.
void remember(const QString &memoryFile, const QByteArray &renderer, const QByteArray &place);

// Chooses Qt Quick's software renderer, loading no OpenGL driver, where
// OpenGL was found to draw in software at this place before and the user
// asked for nothing else; returns whether it did.
bool chooseRemembered(const QString &memoryFile = defaultMemoryFile());

// Once, before the first Qt Quick window is made: on OpenGL, chooses from
// memory, or else asks the driver for its renderer (loading it here if
// nothing loaded it yet, as Qt Quick would with the first window) and
// chooses for it.
void chooseBeforeFirstWindow(const QString &memoryFile = defaultMemoryFile());

} // namespace RenderLoop
