#include "App/RenderLoop.h"

#include "Persistence/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QSurfaceFormat>

#include <utility>

#include <unistd.h>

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

QList<QByteArray> placeVariables()
{
    return {
        "DISPLAY",
        "WAYLAND_DISPLAY",
        // Mesa: draw in software, or with this driver.
        "LIBGL_ALWAYS_SOFTWARE",
        "LIBGL_ALWAYS_INDIRECT",
        "LIBGL_DRIVERS_PATH",
        "GALLIUM_DRIVER",
        "MESA_LOADER_DRIVER_OVERRIDE",
        "DRI_PRIME",
        // GLVND: which vendor's library answers.
        "__GLX_VENDOR_LIBRARY_NAME",
        "__EGL_VENDOR_LIBRARY_FILENAMES",
        "__EGL_VENDOR_LIBRARY_DIRS",
        "LD_LIBRARY_PATH",
        // Qt: how it reaches OpenGL.
        "QT_XCB_GL_INTEGRATION",
        "QT_OPENGL",
    };
}

QStringList PlaceSources::defaultDriverFiles()
{
    // A driver installed or updated changes its folder (packages write each
    // file beside its place and rename it in) or, for a vendor's library,
    // the loader's cache. A few stats, no folder read.
    QStringList files = {
        QStringLiteral("/etc/ld.so.cache"),
        QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/dri"),
        QStringLiteral("/usr/lib64/dri"),
        QStringLiteral("/usr/lib/dri"),
        QStringLiteral("/usr/share/glvnd/egl_vendor.d"),
        QStringLiteral("/etc/glvnd/egl_vendor.d"),
    };
    files.removeDuplicates();
    return files;
}

Place currentPlace(const PlaceSources &sources)
{
    Place place;
    place.platform = QGuiApplication::platformName().toUtf8();
    for (const QByteArray &name : placeVariables()) {
        if (qEnvironmentVariableIsSet(name.constData()))
            place.environment.append({ name, qgetenv(name.constData()) });
    }
    const QDir devices(sources.devices);
    const QStringList names
        = devices.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        RenderNode node;
        node.name = name.toUtf8();
        // Read and write, as the driver opens it.
        node.openable = ::access(QFile::encodeName(devices.filePath(name)).constData(), R_OK | W_OK) == 0;
        const QString device = sources.sysfs + u'/' + name + QStringLiteral("/device");
        const QString driver = QFileInfo(device + QStringLiteral("/driver")).symLinkTarget();
        const QString where = QFileInfo(device).symLinkTarget();
        node.driver = (QFileInfo(driver).fileName() + u' ' + QFileInfo(where).fileName()).toUtf8();
        place.nodes.append(node);
    }
    for (const QString &path : sources.driverFiles) {
        const QFileInfo info(path);
        DriverFile file;
        file.path = QFile::encodeName(path);
        if (info.exists()) {
            file.modified = info.lastModified().toMSecsSinceEpoch();
            file.size = info.size();
        }
        place.driverFiles.append(file);
    }
    return place;
}

QByteArray placeKey(const Place &place)
{
    QByteArray key = "platform " + place.platform;
    for (const auto &[name, value] : place.environment)
        key += '\n' + name + '=' + value;
    for (const RenderNode &node : place.nodes)
        key += "\nnode " + node.name + (node.openable ? " open " : " closed ") + node.driver;
    for (const DriverFile &file : place.driverFiles)
        key += "\nfile " + file.path + ' ' + QByteArray::number(file.modified) + ' '
            + QByteArray::number(file.size);
    return key;
}

QByteArray displayPlace()
{
    return placeKey(currentPlace());
}

QString defaultMemoryFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        + QStringLiteral("/software-renderer");
}

// The memory: the renderer, when it was found (seconds since the epoch), and
// the place, a line each but the place.
bool remembersSoftware(const QString &memoryFile, const QByteArray &place, qint64 now)
{
    QFile file(memoryFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.read(64 * 1024);
    const qsizetype rendererEnd = content.indexOf('\n');
    if (rendererEnd <= 0 || !isSoftwareRenderer(content.first(rendererEnd)))
        return false;
    const qsizetype foundEnd = content.indexOf('\n', rendererEnd + 1);
    if (foundEnd < 0)
        return false;
    bool read = false;
    const qint64 found = content.sliced(rendererEnd + 1, foundEnd - rendererEnd - 1).toLongLong(&read);
    // A clock set back makes the memory's age unknown: the driver is asked.
    if (!read || now < found || now - found >= memoryLifetime)
        return false;
    return content.sliced(foundEnd + 1) == place;
}

void remember(const QString &memoryFile, const QByteArray &renderer, const QByteArray &place, qint64 now)
{
    if (!isSoftwareRenderer(renderer) || renderer.contains('\n')) {
        QFile::remove(memoryFile);
        return;
    }
    // A memory that cannot be written costs the next start only the driver.
    QDir().mkpath(QFileInfo(memoryFile).absolutePath());
    const QByteArray content = renderer + '\n' + QByteArray::number(now) + '\n' + place;
    if (!WholeFile::write(memoryFile, content, nullptr))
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
    if (userChose() || !drawsWithOpenGL()
        || !remembersSoftware(memoryFile, displayPlace(), QDateTime::currentSecsSinceEpoch()))
        return false;
    chooseSoftware();
    qCInfo(lcRenderLoop,
        "OpenGL drew in software on this display before: Qt Quick's software renderer draws the windows");
    return true;
}

namespace {

void shareOneFormat()
{
    if (!drawsWithOpenGL() || qgetenv(variable) != "basic")
        return;
    // Qt Quick gives each window it makes the default format; the notch
    // panels then set the alpha channel it already has.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setAlphaBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
    qCInfo(lcRenderLoop, "one OpenGL context draws every window: each gets the same format, with alpha");
}

void chooseLoop(const QString &memoryFile)
{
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
        remember(memoryFile, renderer, displayPlace(), QDateTime::currentSecsSinceEpoch());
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

} // namespace

void chooseBeforeFirstWindow(const QString &memoryFile)
{
    static bool chosen = false;
    if (std::exchange(chosen, true))
        return;
    chooseLoop(memoryFile);
    shareOneFormat();
}

} // namespace RenderLoop
