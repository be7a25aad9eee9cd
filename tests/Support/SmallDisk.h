#pragma once

#include "Persistence/ModelContainer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>

// A filesystem of its own, small enough to fill: a tmpfs mounted for the
// test (needs the right to mount; the test is skipped without it).
class SmallDisk
{
public:
    SmallDisk()
    {
        m_mounted = m_dir.isValid()
            && ::mount("tmpfs", m_dir.path().toUtf8().constData(), "tmpfs", 0, "size=4m") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_dir.path().toUtf8().constData(), MNT_DETACH);
    }
    bool isMounted() const { return m_mounted; }
    QString storeFolder() const { return m_dir.filePath(QStringLiteral("Zorvik")); }
    QString storeFile() const { return storeFolder() + QLatin1Char('/') + ModelContainer::storeFileName(); }

    // Takes every free byte.
    void fill()
    {
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append));
        const QByteArray chunk(4096, 'x');
        while (filler.write(chunk) == chunk.size() && filler.flush()) { }
        // The last bytes of a page that did not fit.
        while (filler.write("x", 1) == 1 && filler.flush()) { }
    }
    void makeRoom() { QFile::remove(m_dir.filePath(QStringLiteral("filler"))); }
    // After fill(): gives back about `bytes` of room, a few pages.
    void leaveFree(qint64 bytes)
    {
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.resize(filler.size() - bytes));
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
