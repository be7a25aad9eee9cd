/*
 * Keeps the autostart desktop entry that starts the program at login and mirrors its state.
 * setEnabled checks the program path with programProblem, writes the text built by entryText
 * (whose Exec argument comes from execArgument) or removes the file, records any failure, then
 * reads the status back from the file with statusOf. The status is whatever the file on disk says,
 * so refresh and setEnabled both end by reading it again rather than trusting what they did.
 */
#include "Services/LaunchAtLogin.h"

#include "Persistence/WholeFile.h"
#include "Platform/LaunchContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <climits>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcLoginEntry, "zorvik.login")

LaunchAtLogin::LaunchAtLogin(QString autostartFolder, QString program, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(autostartFolder))
    , m_program(std::move(program))
{
    // Only reads: the entry is neither created nor changed here.
    m_status = statusOf(entryPath());
}

LaunchAtLogin::LaunchAtLogin(QObject *parent)
    : LaunchAtLogin(defaultFolder(), runningProgram(), parent)
{ }

QString LaunchAtLogin::runningProgram()
{
    const QString path = QCoreApplication::applicationFilePath();
    if (!path.isEmpty())
        return path;
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink does not end the buffer with a NUL; a length that fills the whole buffer may be a
    // cut path, so it counts as no answer, as does an error.
    if (length <= 0 || size_t(length) >= sizeof buffer)
        return {};
    return QFile::decodeName(QByteArray(buffer, qsizetype(length)));
}

std::optional<QString> LaunchAtLogin::programProblem(const QString &program)
{
    if (program.isEmpty())
        return tr("Zorvik can't tell where its program is installed, so it can't open at login.");
    if (program.contains(QChar::ReplacementCharacter))
        return tr("Zorvik can't open at login from where it is installed: the name of its folder holds "
                  "characters that aren't valid text, and a login entry can't name such a folder. "
                  "Move Zorvik to another folder.");
    // GLib looks the program up by its path before it expands %% back to
    // %, so it refuses every entry whose program path holds a %: no Exec
    // line can carry one.
    if (program.contains(QLatin1Char('%')))
        return tr("Zorvik can't open at login from where it is installed: its path holds a %. "
                  "Move Zorvik to another folder.");
    return std::nullopt;
}

QString LaunchAtLogin::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart");
}

QString LaunchAtLogin::entryPath() const
{
    return QDir(m_folder).filePath(entryName);
}

std::optional<QString> LaunchAtLogin::execArgument(const QString &program)
{
    if (programProblem(program))
        return std::nullopt;
    // A path of only these characters reads back unchanged without quotes: "/usr/bin/zorvik" is
    // returned as it is.
    bool plain = true;
    for (const QChar c : program) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('_')
                || c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            plain = false;
            break;
        }
    }
    if (plain)
        return program;
    // Inside double quotes a backslash escapes ", `, $ and itself. The key's
    // value then escapes every backslash once more and writes line breaks
    // and tabs as \n, \r and \t, so the line stays one line and the path
    // comes back exactly.
    QString quoted;
    // Each escape is written twice over, once for the quoting and once for the key value: a single
    // backslash becomes four, and "$" becomes two backslashes then "$". For example, "/opt/my app"
    // has only a space to handle and comes back as "\"/opt/my app\"".
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\") + c;
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('\n'))
            quoted += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            quoted += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            quoted += QStringLiteral("\\t");
        else
            quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray LaunchAtLogin::entryText(const QString &program)
{
    const std::optional<QString> argument = execArgument(program);
    if (!argument)
        return {};
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=Zorvik\n");
    text += QStringLiteral("Comment=Small breaks while you work\n");
    text += QStringLiteral("Icon=zorvik\n");
    // The login flag follows as a separate argument, so a launch from this entry can be told apart
    // from one started by the user.
    text += QStringLiteral("Exec=%1 %2\n").arg(*argument, LaunchContext::loginFlag);
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

LaunchAtLogin::Status LaunchAtLogin::statusOf(const QString &path)
{
    QFile file(path);
    // A missing or unreadable entry counts as not registered.
    if (!file.open(QIODevice::ReadOnly))
        return Status::NotRegistered;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each group header switches whether the following keys count; only keys in the main
            // group are looked at, so a Hidden key in another group changes nothing.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // Spaces around the key and the value are ignored: "Hidden = true" hides the entry too.
        // Any other present file, even an empty one, counts as enabled.
        if (line.left(equals).trimmed() == QLatin1String("Hidden")
            && line.mid(equals + 1).trimmed() == QLatin1String("true"))
            return Status::NotRegistered;
    }
    return Status::Enabled;
}

void LaunchAtLogin::setEnabled(bool enabled)
{
    const QString path = entryPath();
    std::optional<QString> error;
    if (enabled) {
        // The program is checked before the folder is made, so an unusable path leaves nothing new
        // on disk.
        if (const std::optional<QString> problem = programProblem(m_program)) {
            error = problem;
        } else if (!QDir().mkpath(m_folder)) {
            error = tr("Couldn't create the folder %1.").arg(QDir::toNativeSeparators(m_folder));
        } else {
            QString why;
            if (!WholeFile::write(path, entryText(m_program), &why))
                error = tr("Couldn't write %1: %2").arg(QDir::toNativeSeparators(path), why);
        }
    } else if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        QFile file(path);
        if (!file.remove())
            error = tr("Couldn't remove %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    }
    // The error shows only in the General pane, the first launch's only
    // once the pane is opened: the log keeps every one for a report.
    if (error)
        qCWarning(lcLoginEntry).noquote()
            << "login entry not" << (enabled ? "written:" : "removed:") << *error;
    // On success this clears any earlier error.
    setErrorMessage(error);
    // The status is read back from disk, so it shows what the write or removal actually left
    // there.
    setStatus(statusOf(path));
}

void LaunchAtLogin::refresh()
{
    setStatus(statusOf(entryPath()));
}

void LaunchAtLogin::setStatus(Status status)
{
    // Both setters emit only when the value really changes, so reading the same status again emits
    // no signal.
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void LaunchAtLogin::setErrorMessage(std::optional<QString> message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}
