#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class UpdateChecker;

// What the three update views show of the one update checker: whether a
// newer release is offered, its label and notes, and the Download action
// that opens its page in the browser. Without a checker nothing is offered.
class UpdatePresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application with its update checker")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(QUrl url READ url NOTIFY changed)

public:
    using OpenUrl = std::function<void(const QUrl &)>;

    // `openUrl` hands the page to the system (the default browser).
    explicit UpdatePresentation(UpdateChecker *checker, OpenUrl openUrl = {}, QObject *parent = nullptr);

    bool shown() const { return m_shown; }
    QString label() const { return m_label; }
    QString notes() const { return m_notes; }
    QUrl url() const { return m_url; }

    // Opens the offered release's page; nothing while none is offered.
    Q_INVOKABLE void download();

signals:
    void changed();

private:
    void refresh();

    QPointer<UpdateChecker> m_checker;
    OpenUrl m_openUrl;
    bool m_shown = false;
    QString m_label;
    QString m_notes;
    QUrl m_url;
};
