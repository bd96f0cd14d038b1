#pragma once

#include <QLayout>
#include <QList>

// Lays its widgets out left to right and wraps to a new row when the width runs
// out, so a row of chips never forces its dialog wider.
class ChipWrapLayout : public QLayout
{
public:
    explicit ChipWrapLayout(QWidget *parent = nullptr, int spacing = 8);
    ~ChipWrapLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem *itemAt(int index) const override { return items_.value(index); }
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> items_;
    int gap_;
};
