#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The rules of the editor's two timing choosers: a row of preset pills and a
// last pill for any other value, typed or stepped within limits. The repeat
// interval (minutes, always set) and the break timer (seconds, or none) differ
// only in their presets, labels, limits and steps. The host binds `value` and
// writes back what `chosen` hands it.
class PillChooserPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY changed)
    // Minutes for an interval; seconds or null (no break timer) for a break.
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY changed)
    // [{ label, value, selected, quiet }], the "None" pill of a break first.
    Q_PROPERTY(QVariantList pills READ pills NOTIFY changed)
    Q_PROPERTY(QString customLabel READ customLabel NOTIFY changed)
    Q_PROPERTY(bool customSelected READ isCustom NOTIFY changed)
    // What the custom field and stepper show: the value, 60 s for no timer.
    Q_PROPERTY(int customValue READ customValue NOTIFY changed)
    Q_PROPERTY(QString customText READ customText NOTIFY changed)
    Q_PROPERTY(int minimum READ minimum NOTIFY changed)
    Q_PROPERTY(int maximum READ maximum NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    // Says so when the last typed number lay outside the limits and was held
    // at one ("At least 5 seconds"); empty otherwise.
    Q_PROPERTY(QString limitNote READ limitNote NOTIFY changed)

public:
    enum class Kind { Interval, Break };
    Q_ENUM(Kind)

    static const QList<int> &presets(Kind kind);

    using QObject::QObject;

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QVariant value() const;
    void setValue(const QVariant &value);
    std::optional<int> current() const { return m_value; }
    void setCurrent(std::optional<int> value);

    QVariantList pills() const;
    bool isCustom() const;
    QString customLabel() const;
    int customValue() const;
    QString customText() const;
    int minimum() const { return m_kind == Kind::Interval ? 1 : 5; }
    int maximum() const { return m_kind == Kind::Interval ? 500 : 600; }
    int step() const { return m_kind == Kind::Interval ? 1 : 5; }
    QString limitNote() const { return m_limitNote; }

    // A pill was clicked: its value (null for "None").
    Q_INVOKABLE void choose(const QVariant &value);
    // The custom field or stepper wrote a number: held within the limits.
    Q_INVOKABLE void setCustom(int value);
    // One stepper click, up (+1) or down (-1), from what the field shows.
    Q_INVOKABLE void stepCustom(int direction);
    // Text typed into the custom field, read in the locale's integer format;
    // text that is no whole number writes nothing and returns false. A number
    // beyond the limits is held at the nearer one, and `limitNote` says so.
    Q_INVOKABLE bool typeCustom(const QString &text);
    // The popover closed: the note has been read.
    Q_INVOKABLE void forgetLimitNote();

signals:
    void changed();
    // The user chose a value; null clears the break timer.
    void chosen(const QVariant &value);

private:
    QString label(int value) const;
    void write(std::optional<int> value);
    void setLimitNote(const QString &note);

    Kind m_kind = Kind::Interval;
    std::optional<int> m_value = 30;
    QString m_limitNote;
};
