#pragma once

#include <QString>
#include <exception>

// The error of the annotation store; the repository turns it into a CacheFailure.
class CacheException : public std::exception
{
public:
    explicit CacheException(QString message)
        : message_(std::move(message)), what_(toString().toUtf8())
    {}

    const QString &message() const { return message_; }
    QString toString() const { return QStringLiteral("CacheException: ") + message_; }
    const char *what() const noexcept override { return what_.constData(); }

private:
    QString message_;
    QByteArray what_;
};
