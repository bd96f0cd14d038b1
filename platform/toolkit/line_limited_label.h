#pragma once

#include <QLabel>

// A word-wrapped label that shows at most a given number of lines of its text, the last one
// cut with an ellipsis when something was left out; fullText() stays the whole text.
class LineLimitedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LineLimitedLabel(int maxLines, QWidget *parent = nullptr);

    void setFullText(const QString &text);
    QString fullText() const { return full_; }
    int maxLines() const { return maxLines_; }

    // `text` cut to at most `lines` lines of `width` pixels in `font`.
    static QString elided(QString text, const QFont &font, int width, int lines);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    QString full_;
    int maxLines_;
};
