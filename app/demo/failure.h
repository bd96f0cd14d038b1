#pragma once

#include <QString>

// The left side of an Outcome: what went wrong, as a text for the user. The kinds
// differ only in where the failure came from, so a Failure copied by value keeps
// everything its subclass set.
class Failure
{
public:
    enum class Kind { Cache, Unexpected };

    Kind kind() const { return kind_; }
    const QString &message() const { return message_; }

    friend bool operator==(const Failure &a, const Failure &b)
    {
        return a.kind_ == b.kind_ && a.message_ == b.message_;
    }

protected:
    Failure(Kind kind, QString message) : kind_(kind), message_(std::move(message)) {}

private:
    Kind kind_;
    QString message_;
};

// Made from a CacheException; carries the exception's message without its prefix.
class CacheFailure : public Failure
{
public:
    explicit CacheFailure(QString message) : Failure(Kind::Cache, std::move(message)) {}
};

// Made from any other error; carries the error's text form.
class UnexpectedFailure : public Failure
{
public:
    explicit UnexpectedFailure(QString message) : Failure(Kind::Unexpected, std::move(message)) {}
};
