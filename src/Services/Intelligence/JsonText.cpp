/*
 * Writes JSON text by hand so object members keep the order given. Only strings go through
 * QJsonDocument, for its escaping; every other piece is joined as bytes, with no check that it is
 * valid JSON.
 */
#include "Services/Intelligence/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace JsonText {

QByteArray string(const QString &text)
{
    // QJsonDocument escapes a string only inside an array: "[...]" less its brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    // For example Hi gives ["Hi"], and dropping the first and last bytes leaves "Hi" with its
    // quotes.
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray boolean(bool value)
{
    return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

QByteArray number(int value)
{
    return QByteArray::number(value);
}

QByteArray array(const QList<QByteArray> &elements)
{
    return '[' + elements.join(',') + ']';
}

QByteArray strings(const QStringList &texts)
{
    QList<QByteArray> elements;
    elements.reserve(texts.size());
    for (const QString &text : texts)
        elements << string(text);
    return array(elements);
}

QByteArray object(const QList<std::pair<QString, QByteArray>> &members)
{
    QList<QByteArray> parts;
    parts.reserve(members.size());
    for (const auto &[key, value] : members)
        parts << string(key) + ':' + value;
    return '{' + parts.join(',') + '}';
}

QByteArray object(std::initializer_list<std::pair<QString, QByteArray>> members)
{
    return object(QList<std::pair<QString, QByteArray>>(members));
}

} // namespace JsonText
