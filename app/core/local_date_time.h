#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>

// A local wall-clock time with microsecond precision. QDateTime stops at
// milliseconds, so the microseconds within the millisecond are kept beside it.
class LocalDateTime
{
public:
    LocalDateTime() = default;
    // `microsecond` is the part below the millisecond, 0..999.
    explicit LocalDateTime(const QDateTime &dateTime, int microsecond = 0);

    static LocalDateTime now();
    static LocalDateTime fromTimePoint(std::chrono::system_clock::time_point time);
    // Reads the form toIsoString() writes; an invalid value when `text` is not one.
    static LocalDateTime fromIsoString(const QString &text);

    QDateTime dateTime() const { return dateTime_; }
    int microsecond() const { return microsecond_; }
    bool isValid() const { return dateTime_.isValid(); }

    // yyyy-MM-ddTHH:mm:ss.mmm, then three more digits only when the microseconds
    // are not zero; local time without a zone designator.
    QString toIsoString() const;

    friend bool operator==(const LocalDateTime &a, const LocalDateTime &b)
    {
        return a.dateTime_ == b.dateTime_ && a.microsecond_ == b.microsecond_;
    }
    friend bool operator!=(const LocalDateTime &a, const LocalDateTime &b) { return !(a == b); }

private:
    QDateTime dateTime_;
    int microsecond_ = 0;
};

size_t qHash(const LocalDateTime &value, size_t seed = 0);
