/*
 * Breaks and elides text itself and hands QLabel the finished lines. The untouched text stays in
 * full_, and relayout() derives the shown text from it again after each new text or resize, so a
 * label that widens gets its words back.
 */
#include "platform/toolkit/line_limited_label.h"

#include <QTextLayout>

LineLimitedLabel::LineLimitedLabel(int maxLines, QWidget *parent)
    : QLabel(parent), maxLines_(maxLines)
{
    setWordWrap(true);
    // The shown text depends on the width, so its own width hint must not steer the layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void LineLimitedLabel::setFullText(const QString &text)
{
    if (text == full_ && !QLabel::text().isEmpty())
        return;
    full_ = text;
    relayout();
}

QSize LineLimitedLabel::minimumSizeHint() const
{
    return {40, QLabel::minimumSizeHint().height()};
}

void LineLimitedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    relayout();
}

void LineLimitedLabel::relayout()
{
    const int width = contentsRect().width() - 2 * margin();
    const QString shown = elided(full_, font(), width, maxLines_);
    // setText() can trigger another layout pass and resize; skipping an unchanged result ends that
    // cycle.
    if (shown != QLabel::text())
        setText(shown);
}

QString LineLimitedLabel::elided(QString text, const QFont &font, int width, int lines)
{
    if (width <= 0)
        return text;
    // QTextLayout breaks lines only at its own separator, not at '\n'.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList kept;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const QString part = text.mid(line.textStart(), line.textLength());
        const bool more = line.textStart() + line.textLength() < text.size();
        if (i == lines - 1 && more) {
            const QFontMetrics metrics(font);
            // The last line takes all the remaining text; simplified() turns its line separators
            // into spaces before eliding.
            kept << metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight,
                                       width);
        } else {
            kept << part.trimmed();
        }
    }
    layout.endLayout();
    return kept.join(QLatin1Char('\n'));
}
