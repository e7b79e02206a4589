#pragma once

#include <QStyledItemDelegate>

namespace velmora::ui {

// Draws each item left to right whatever the view's direction. A password is a row of
// characters to be typed in order, not a sentence: in a right-to-left layout the bidirectional
// algorithm would reorder its runs of symbols and mirror its brackets, and what the user reads
// off the screen would not be what is copied.
class LeftToRightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace velmora::ui
