#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

// Collects what is logged while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        sink() = &lines;
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { sink()->append(message); });
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        sink() = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    int count(const QString &text) const
    {
        return int(std::count_if(
            lines.cbegin(), lines.cend(), [&](const QString &line) { return line.contains(text); }));
    }
    QStringList lines;

private:
    static QStringList *&sink()
    {
        static QStringList *current = nullptr;
        return current;
    }
    QtMessageHandler m_previous = nullptr;
};
