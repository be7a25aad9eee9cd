#pragma once

#include "Domain/ExerciseAnimation.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Clock;

// The editor's choice of icon and exercise animation: the grid of symbols and
// the animation menu (automatic, the animations by kit, none), with the
// animation the alert will play, resolved as a stored reminder resolves it.
// The preview replays from `playedAt`, which moves only when that animation
// changes. The host binds `choice` and `title` and writes back `chosen`.
class AnimationPickerPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // null = automatic, "none" = no animation, else an animation's raw value.
    Q_PROPERTY(QVariant choice READ choice WRITE setChoice NOTIFY choiceChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    // [{ type ("automatic", "section", "animation", "divider", "none"), text, value }]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // The row of the current choice; -1 for a choice that names nothing.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY rowsChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY rowsChanged)
    // The raw value of the animation the alert plays; empty for none.
    Q_PROPERTY(QString resulting READ resultingName NOTIFY resultingChanged)
    Q_PROPERTY(QDateTime playedAt READ playedAt NOTIFY resultingChanged)
    Q_PROPERTY(QStringList symbols READ symbols CONSTANT)

public:
    explicit AnimationPickerPresentation(QObject *parent = nullptr);

    // Hosts and tests in C++ may date the preview by a clock of their own
    // (the one they run its figure on); without one it uses the system
    // clock. The preview replays from the new clock's now.
    void setClock(const Clock &clock);

    QVariant choice() const;
    void setChoice(const QVariant &choice);
    QString title() const { return m_title; }
    void setTitle(const QString &title);

    QVariantList rows() const;
    int selectedRow() const;
    QString selectedText() const;
    std::optional<ExerciseAnimation> resulting() const;
    QString resultingName() const;
    QDateTime playedAt() const { return m_playedAt; }
    static QStringList symbols();

    // A menu row was picked: its value.
    Q_INVOKABLE void choose(const QVariant &value);

signals:
    void choiceChanged();
    void titleChanged();
    void rowsChanged();
    void resultingChanged();
    void chosen(const QVariant &choice);

private:
    void update(const std::optional<QString> &choice, const QString &title);

    QDateTime clockNow() const;

    const Clock *m_clock = nullptr;
    std::optional<QString> m_choice;
    QString m_title;
    std::optional<ExerciseAnimation> m_resulting;
    QDateTime m_playedAt;
};
