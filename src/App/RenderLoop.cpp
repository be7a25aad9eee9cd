#include "App/RenderLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSaveFile>
#include <QStandardPaths>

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

namespace {

bool softwareChosen = false;

// A backend or render loop the user set in the environment is kept.
bool userChose()
{
    return qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QMLSCENE_DEVICE")
        || qEnvironmentVariableIsSet("QSG_RHI_BACKEND") || qEnvironmentVariableIsSet(variable);
}

void chooseSoftware()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    softwareChosen = true;
}

// The driver's renderer string, empty when no OpenGL context can be made.
QByteArray askRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const QByteArray renderer(reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER)));
    context.doneCurrent();
    return renderer;
}

} // namespace

bool drawsWithOpenGL()
{
    if (softwareChosen || qgetenv("QT_QUICK_BACKEND") == "software"
        || qgetenv("QMLSCENE_DEVICE") == "softwarecontext")
        return false;
    return QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL;
}

QByteArray displayPlace()
{
    QByteArray place = QGuiApplication::platformName().toUtf8() + '\n' + qgetenv("DISPLAY") + '\n'
        + qgetenv("WAYLAND_DISPLAY");
    const QStringList gpus
        = QDir(QStringLiteral("/dev/dri")).entryList(QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &gpu : gpus)
        place += '\n' + gpu.toUtf8();
    return place;
}

QString defaultMemoryFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        + QStringLiteral("/software-renderer");
}

bool remembersSoftware(const QString &memoryFile, const QByteArray &place)
{
    QFile file(memoryFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.read(64 * 1024);
    const qsizetype end = content.indexOf('\n');
    return end > 0 && isSoftwareRenderer(content.first(end)) && content.sliced(end + 1) == place;
}

void remember(const QString &memoryFile, const QByteArray &renderer, const QByteArray &place)
{
    if (!isSoftwareRenderer(renderer) || renderer.contains('\n')) {
        QFile::remove(memoryFile);
        return;
    }
    // A memory that cannot be written costs the next start only the driver.
    QDir().mkpath(QFileInfo(memoryFile).absolutePath());
    QSaveFile file(memoryFile);
    const QByteArray content = renderer + '\n' + place;
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        qCInfo(lcRenderLoop, "where OpenGL draws in software could not be remembered in %s",
            qUtf8Printable(memoryFile));
}

bool chooseRemembered(const QString &memoryFile)
{
    // The memory is looked at once: the first main window asks before it
    // loads the driver, and again before the window is made.
    static bool looked = false;
    if (std::exchange(looked, true))
        return softwareChosen;
    if (userChose() || !drawsWithOpenGL() || !remembersSoftware(memoryFile, displayPlace()))
        return false;
    chooseSoftware();
    qCInfo(lcRenderLoop,
        "OpenGL drew in software on this display before: Qt Quick's software renderer draws the windows");
    return true;
}

void chooseBeforeFirstWindow(const QString &memoryFile)
{
    static bool chosen = false;
    if (std::exchange(chosen, true))
        return;
    // Qt Quick's software renderer draws every window on the GUI thread.
    if (!drawsWithOpenGL() || chooseRemembered(memoryFile))
        return;
    if (qEnvironmentVariableIsSet(variable)) {
        qCInfo(lcRenderLoop, "render loop %s, as %s asks", qgetenv(variable).constData(), variable);
        return;
    }
    const QByteArray renderer = askRenderer();
    if (renderer.isEmpty()) {
        qCWarning(
            lcRenderLoop, "no OpenGL context to ask for its renderer: Qt Quick chooses its render loop");
        return;
    }
    if (!userChose()) {
        remember(memoryFile, renderer, displayPlace());
        if (isSoftwareRenderer(renderer)) {
            chooseSoftware();
            qCInfo(lcRenderLoop,
                "OpenGL renderer \"%s\" draws in software: Qt Quick's software renderer draws the windows",
                renderer.constData());
            return;
        }
    }
    if (apply(renderer) == "basic")
        qCInfo(lcRenderLoop,
            "OpenGL renderer \"%s\" draws in software: every window renders on the GUI thread "
            "(basic render loop)",
            renderer.constData());
    else
        qCInfo(
            lcRenderLoop, "OpenGL renderer \"%s\": Qt Quick chooses its render loop", renderer.constData());
}

} // namespace RenderLoop
