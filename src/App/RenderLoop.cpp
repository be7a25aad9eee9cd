#include "App/RenderLoop.h"

#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

#include <utility>

Q_LOGGING_CATEGORY(lcRenderLoop, "zorvik.renderloop")

namespace RenderLoop {

bool isSoftwareRenderer(const QByteArray &renderer)
{
    // Mesa's llvmpipe, softpipe and classic swrast, and Windows' WARP where
    // Mesa runs on it (WSL). "LLVM" alone is no sign: AMD's hardware drivers
    // name the LLVM that compiles their shaders too.
    static const char *const software[]
        = { "llvmpipe", "softpipe", "swrast", "software rasterizer", "basic render driver" };
    const QByteArray lower = renderer.toLower();
    for (const char *name : software) {
        if (lower.contains(name))
            return true;
    }
    return false;
}

QByteArray loopFor(const QByteArray &renderer, const QByteArray &userChoice)
{
    if (!userChoice.isEmpty())
        return userChoice;
    return isSoftwareRenderer(renderer) ? QByteArrayLiteral("basic") : QByteArray();
}

QByteArray apply(const QByteArray &renderer)
{
    const QByteArray userChoice = qgetenv(variable);
    const QByteArray loop = loopFor(renderer, userChoice);
    if (userChoice.isEmpty() && !loop.isEmpty())
        qputenv(variable, loop);
    return loop;
}

void chooseBeforeFirstWindow()
{
    static bool chosen = false;
    if (std::exchange(chosen, true))
        return;
    // Qt Quick's software backend draws every window on the GUI thread already.
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        return;
    if (qEnvironmentVariableIsSet(variable)) {
        qCInfo(lcRenderLoop, "render loop %s, as %s asks", qgetenv(variable).constData(), variable);
        return;
    }
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) {
        qCWarning(
            lcRenderLoop, "no OpenGL context to ask for its renderer: Qt Quick chooses its render loop");
        return;
    }
    const QByteArray renderer(reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER)));
    context.doneCurrent();
    if (apply(renderer) == "basic")
        qCInfo(lcRenderLoop,
            "OpenGL renderer \"%s\" draws in software: every window renders on the GUI "
            "thread (basic render loop)",
            renderer.constData());
    else
        qCInfo(
            lcRenderLoop, "OpenGL renderer \"%s\": Qt Quick chooses its render loop", renderer.constData());
}

} // namespace RenderLoop
