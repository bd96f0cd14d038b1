#pragma once

#include <QByteArray>
#include <QString>

// A compact JSON object whose members keep the order they were added in
// (QJsonObject sorts its keys, and our stored forms fix their member order).
class OrderedJsonObject
{
public:
    OrderedJsonObject &add(const char *key, const QString &text);
    OrderedJsonObject &add(const char *key, qint64 number);
    OrderedJsonObject &addNull(const char *key);
    OrderedJsonObject &addBool(const char *key, bool value);
    // Written with up to ten significant digits ("1.25", "0.5", "3").
    OrderedJsonObject &addNumber(const char *key, double number);
    OrderedJsonObject &add(const char *key, const OrderedJsonObject &object);

    QByteArray toJson() const;

    // `text` as a JSON string literal, quotes included, escaped as QJsonDocument does.
    static QByteArray quoted(const QString &text);

private:
    OrderedJsonObject &addEncoded(const char *key, const QByteArray &encodedValue);

    QByteArray out_;
};
