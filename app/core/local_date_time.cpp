/*
 * Splits a system clock reading or an ISO text into a QDateTime of whole milliseconds and the
 * microseconds left over, and joins the two again for output.
 */
#include "app/core/local_date_time.h"

#include <QHashFunctions>
#include <chrono>

namespace {
const QString isoFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz");
}

// Microseconds out of range are clamped, not carried over: 1000 becomes 999 and the milliseconds
// stay as they were.
LocalDateTime::LocalDateTime(const QDateTime &dateTime, int microsecond)
    : dateTime_(dateTime.toLocalTime()), microsecond_(qBound(0, microsecond, 999))
{}

LocalDateTime LocalDateTime::now()
{
    return fromTimePoint(std::chrono::system_clock::now());
}

LocalDateTime LocalDateTime::fromTimePoint(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    const qint64 micros = duration_cast<microseconds>(time.time_since_epoch()).count();
    // Floor division keeps times before 1970 on the right millisecond.
    qint64 millis = micros / 1000;
    qint64 rest = micros % 1000;
    // Integer division truncates toward zero: -1 microsecond gives millis 0 and rest -1, which is
    // corrected to millis -1 and rest 999.
    if (rest < 0) {
        rest += 1000;
        --millis;
    }
    return LocalDateTime(QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime), int(rest));
}

LocalDateTime LocalDateTime::fromIsoString(const QString &text)
{
    const int millisLength = 23; // yyyy-MM-ddTHH:mm:ss.zzz
    if (text.size() != millisLength && text.size() != millisLength + 3)
        return {};
    const QDateTime dateTime =
        QDateTime::fromString(text.left(millisLength), isoFormat).toTimeSpec(Qt::LocalTime);
    if (!dateTime.isValid())
        return {};
    int micro = 0;
    if (text.size() > millisLength) {
        bool ok = false;
        micro = text.mid(millisLength).toInt(&ok);
        // Three characters such as "-12" do parse as a number, so the sign has to be checked as
        // well.
        if (!ok || micro < 0)
            return {};
    }
    return LocalDateTime(dateTime, micro);
}

QString LocalDateTime::toIsoString() const
{
    QString text = dateTime_.toString(isoFormat);
    if (microsecond_ != 0)
        text += QStringLiteral("%1").arg(microsecond_, 3, 10, QLatin1Char('0'));
    return text;
}

size_t qHash(const LocalDateTime &value, size_t seed)
{
    return qHashMulti(seed, value.dateTime(), value.microsecond());
}
