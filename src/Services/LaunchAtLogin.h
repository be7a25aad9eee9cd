#pragma once

#include <QObject>
#include <QString>

#include <optional>

// The switch for opening Zorvik at login: an XDG autostart entry,
// `<autostart folder>/zorvik.desktop`, whose Exec line starts the program
// with the login flag. The entry is the registration; this object keeps an
// observable copy of its status and of the last error. Each user (the first
// launch, the General pane, the welcome flow) makes its own.
class LaunchAtLogin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY statusChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)

public:
    enum class Status { NotRegistered, Enabled, RequiresApproval, NotFound };
    Q_ENUM(Status)

    static inline const QString entryName = QStringLiteral("zorvik.desktop");

    // Reads the status; changes nothing on disk. `program` is the executable
    // the entry starts.
    LaunchAtLogin(QString autostartFolder, QString program, QObject *parent = nullptr);
    // $XDG_CONFIG_HOME/autostart and this process's executable.
    explicit LaunchAtLogin(QObject *parent = nullptr);

    // $XDG_CONFIG_HOME/autostart
    static QString defaultFolder();

    Status status() const { return m_status; }
    // Registered: enabled, or waiting for approval (never the case here).
    bool isEnabled() const { return m_status == Status::Enabled || m_status == Status::RequiresApproval; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }

    // Writes (true) or removes (false) the entry; a failure shows only in
    // errorMessage, which a success clears. The status is read afresh after.
    Q_INVOKABLE void setEnabled(bool enabled);
    // Reads the status afresh; the error stays.
    Q_INVOKABLE void refresh();

    QString entryPath() const;
    // The entry's text for `program`; empty when its path cannot be written.
    static QByteArray entryText(const QString &program);
    // `program` as one argument of an Exec line that desktop-entry readers
    // (GLib's among them) read back as exactly that path: quoted when it
    // holds anything but plain path characters, with the desktop entry
    // escapes. Nothing for a path no Exec line can carry that way (see
    // programProblem()).
    static std::optional<QString> execArgument(const QString &program);
    // Why no login entry can start `program`, worded for the user, or
    // nothing: no path at all, a path that is not valid UTF-8 text (it
    // reads back with U+FFFD in place of its stray bytes; an entry is
    // UTF-8), or one that holds a %.
    static std::optional<QString> programProblem(const QString &program);
    // This process's executable: Qt's answer, or, where Qt gives none (a
    // path that is not UTF-8), the kernel's link with its stray bytes read
    // as U+FFFD.
    static QString runningProgram();
    // Present and not `Hidden=true` means enabled.
    static Status statusOf(const QString &entryPath);

signals:
    void statusChanged();
    void errorMessageChanged();

private:
    QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    void setStatus(Status status);
    void setErrorMessage(std::optional<QString> message);

    QString m_folder;
    QString m_program;
    Status m_status = Status::NotRegistered;
    std::optional<QString> m_errorMessage;
};
