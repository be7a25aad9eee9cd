#include "Platform/FolderRevealer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool DesktopFolderRevealer::reveal(const QString &path)
{
    const QFileInfo info(path);
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << QStringList { QUrl::fromLocalFile(info.absoluteFilePath()).toString() } << QString();
    // Short timeout: a missing file manager must not stall the caller long.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    // xdg-open starts whether or not anything can open a folder, and the
    // folder it may open does not point at the item.
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
    return false;
}
