#pragma once

#include <QComboBox>
#include <memory>

class LocaleSettings;

// The drop-down of the interface language in the home screen's top bar: English,
// Turkish and German, each with its flag, named in the current interface language.
// It shows the held language ("en" while none is chosen) and follows every change.
class LanguageMenu : public QComboBox
{
    Q_OBJECT
public:
    explicit LanguageMenu(std::shared_ptr<LocaleSettings> locale, QWidget *parent = nullptr);

    // The entry values in their order.
    static QStringList codes();

    // Rereads the entry names and the held language.
    void refresh();

    // Wide enough for the longest entry: the style sheet's drop-down arrow takes room that
    // QComboBox leaves out of its own measure.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void choose(int index);
    void remeasure();
    int missingWidth(QSize size) const;

    std::shared_ptr<LocaleSettings> locale_;
};
