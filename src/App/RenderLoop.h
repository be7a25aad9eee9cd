#pragma once

#include <QByteArray>

// Which of Qt Quick's render loops draws Zorvik's windows. Qt's threaded loop
// gives every window a render thread of its own. A software OpenGL renderer
// (Mesa's llvmpipe, softpipe or swrast: no GPU, or a virtual display) does
// not bear two contexts drawing at once from two threads: a crash at quit came
// from llvmpipe walking another context's scene while the alert panel and the
// main window each drew on their own thread. There every window renders on
// the GUI thread instead (the basic loop): one render thread at most.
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

// Once, before the first Qt Quick window is made: on OpenGL, asks the driver
// for its renderer and applies the loop. The driver is loaded here if nothing
// loaded it yet, as Qt Quick would with the first window.
void chooseBeforeFirstWindow();

} // namespace RenderLoop
