/*
 * Builds a JSON object as text, member by member, in one byte buffer. The public add methods
 * encode their value and pass it to addEncoded(), which writes the separator and the key, and
 * toJson() supplies the closing brace.
 */
#include "app/core/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

QByteArray OrderedJsonObject::quoted(const QString &text)
{
    // QJsonDocument holds an array or an object at its top level, so the string is wrapped in a
    // one-element array: ["a"] loses its first and last byte and leaves "a".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

OrderedJsonObject &OrderedJsonObject::add(const char *key, const QString &text)
{
    return addEncoded(key, quoted(text));
}

OrderedJsonObject &OrderedJsonObject::add(const char *key, qint64 number)
{
    return addEncoded(key, QByteArray::number(number));
}

OrderedJsonObject &OrderedJsonObject::addNull(const char *key)
{
    return addEncoded(key, QByteArrayLiteral("null"));
}

OrderedJsonObject &OrderedJsonObject::addBool(const char *key, bool value)
{
    return addEncoded(key, value ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
}

// Rounds to ten significant digits, so 12345678901 becomes 1.23456789e+10; the qint64 overload of
// add() keeps such integers exact.
OrderedJsonObject &OrderedJsonObject::addNumber(const char *key, double number)
{
    // JSON has no NaN or infinity.
    return addEncoded(key, std::isfinite(number) ? QByteArray::number(number, 'g', 10)
                                                 : QByteArrayLiteral("0"));
}

OrderedJsonObject &OrderedJsonObject::add(const char *key, const OrderedJsonObject &object)
{
    return addEncoded(key, object.toJson());
}

OrderedJsonObject &OrderedJsonObject::addEncoded(const char *key, const QByteArray &encodedValue)
{
    // An empty buffer means no member yet. After a=1 and b=2 it holds {"a":1,"b":2 without the
    // brace. Keys are not compared, so a repeated key is written twice.
    out_ += out_.isEmpty() ? '{' : ',';
    out_ += quoted(QString::fromUtf8(key));
    out_ += ':';
    out_ += encodedValue;
    return *this;
}

QByteArray OrderedJsonObject::toJson() const
{
    // The brace goes on a copy, so more members can still be added afterwards.
    return out_.isEmpty() ? QByteArrayLiteral("{}") : out_ + '}';
}
