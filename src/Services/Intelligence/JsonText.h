#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

// Compact JSON text whose object members keep the order they are written in.
// Model servers turn a JSON schema into a grammar member by member, so the
// order of a schema's properties is the order the model writes its answer in,
// which QJsonObject (sorted by key) would lose.
namespace JsonText {

QByteArray string(const QString &text);
QByteArray boolean(bool value);
QByteArray number(int value);
QByteArray array(const QList<QByteArray> &elements);
QByteArray strings(const QStringList &texts);
// Members as written; each value is JSON text already.
QByteArray object(std::initializer_list<std::pair<QString, QByteArray>> members);
QByteArray object(const QList<std::pair<QString, QByteArray>> &members);

} // namespace JsonText
