#include "app/home/recent_comparison.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

QString jsonQuoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        switch (u) {
        case u'"':
            out += QLatin1String("\\\"");
            continue;
        case u'\\':
            out += QLatin1String("\\\\");
            continue;
        case u'\b':
            out += QLatin1String("\\b");
            continue;
        case u'\f':
            out += QLatin1String("\\f");
            continue;
        case u'\n':
            out += QLatin1String("\\n");
            continue;
        case u'\r':
            out += QLatin1String("\\r");
            continue;
        case u'\t':
            out += QLatin1String("\\t");
            continue;
        default:
            break;
        }
        // Control characters and unpaired surrogates cannot stand as they are: the
        // second would not survive the UTF-8 of the preferences file.
        bool escape = u < 0x20;
        if (c.isHighSurrogate())
            escape = !(i + 1 < text.size() && text.at(i + 1).isLowSurrogate());
        else if (c.isLowSurrogate())
            escape = !(i > 0 && text.at(i - 1).isHighSurrogate());
        if (escape)
            out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QString RecentComparison::toJson() const
{
    // QJsonObject sorts its keys, so the fixed member order is written by hand.
    return QLatin1String("{\"path1\":") + jsonQuoted(path1) + QLatin1String(",\"path2\":") +
           jsonQuoted(path2) + QLatin1String(",\"name1\":") + jsonQuoted(name1) +
           QLatin1String(",\"name2\":") + jsonQuoted(name2) + QLatin1String(",\"timestamp\":") +
           jsonQuoted(timestamp) + QLatin1Char('}');
}

std::optional<RecentComparison> RecentComparison::fromJson(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    return RecentComparison{
        o.value(QLatin1String("path1")).toString(), o.value(QLatin1String("path2")).toString(),
        o.value(QLatin1String("name1")).toString(), o.value(QLatin1String("name2")).toString(),
        o.value(QLatin1String("timestamp")).toString()};
}

QString RecentComparison::date() const
{
    return timestamp.section(QLatin1Char('T'), 0, 0);
}

QString RecentComparison::formatTimestamp(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    const qint64 micros = duration_cast<microseconds>(time.time_since_epoch()).count();
    // Floor division keeps times before 1970 on the right millisecond.
    qint64 millis = micros / 1000;
    qint64 rest = micros % 1000;
    if (rest < 0) {
        rest += 1000;
        --millis;
    }
    QString text = QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime)
                       .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (rest != 0)
        text += QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
    return text;
}
