/*
 * Forces left-to-right drawing on each item's style option.
 */
#include "LeftToRightDelegate.h"

namespace velmora::ui {

void LeftToRightDelegate::initStyleOption(QStyleOptionViewItem *option,
                                          const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Set last, since the base call may change it.
    option->direction = Qt::LeftToRight;
}

} // namespace velmora::ui
