/*
 * Draws group boxes itself and hides the menu arrow of tool buttons, passing other controls to a
 * separate instance of the application's base style. For a group box, subControlRect works out the
 * frame and caption rectangles, and drawComplexControl asks it for both, so the geometry is kept
 * in one place. The caption's area is cut out of the painter's clip, the four frame lines are
 * filled, and the text goes in last.
 */
#include "ClassicLook.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace velmora::ui {

namespace {

// The caption's place: at the box's top, 7 pixels in, with 4 pixels of gap each side of the text.
constexpr int kCaptionIndent = 7;
constexpr int kCaptionPadding = 4;

QStyle *applicationBaseStyle()
{
    QStyle *style = QApplication::style();
    // Where the program wraps the platform's style in its own, the same platform style under it.
    while (auto *proxy = qobject_cast<QProxyStyle *>(style))
        style = proxy->baseStyle();
    // A new instance, because QProxyStyle takes ownership of its base, while the application's
    // style belongs to the application.
    return QStyleFactory::create(style->name());
}

} // namespace

ClassicLook::ClassicLook() : QProxyStyle(applicationBaseStyle()) {}

QRect ClassicLook::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                  SubControl part, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box)
        return QProxyStyle::subControlRect(control, option, part, widget);
    const int captionHeight = box->fontMetrics.height();
    // The frame starts half a caption down: a 15-pixel caption puts its top line at 7.
    const QRect frame = box->rect.adjusted(0, captionHeight / 2, 0, 0);
    switch (part) {
    case SC_GroupBoxFrame:
        return frame;
    case SC_GroupBoxContents:
        return frame.adjusted(1, 1, -1, -1);
    case SC_GroupBoxLabel: {
        const int width =
            box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width() + 2 * kCaptionPadding;
        // visualRect mirrors this for right-to-left: in a 200-pixel box at 0, a 58-pixel caption
        // moves from 7 to 135.
        return visualRect(
            box->direction, box->rect,
            QRect(box->rect.left() + kCaptionIndent, box->rect.top(), width, captionHeight));
    }
    default:
        return {};
    }
}

void ClassicLook::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     QPainter *painter, const QWidget *widget) const
{
    if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        control == CC_ToolButton && button) {
        QStyleOptionToolButton plain = *button;
        // Cleared on a copy, as the option passed in is const; the button itself keeps its menu.
        plain.features &= ~QStyleOptionToolButton::HasMenu;
        QProxyStyle::drawComplexControl(control, &plain, painter, widget);
        return;
    }
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    painter->save();
    painter->setClipRegion(QRegion(box->rect).subtracted(caption));
    // Filled, not stroked: at a fractional scale a stroked line can fall between pixels.
    const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
    const QColor line = box->palette.color(QPalette::Mid);
    painter->fillRect(frame.left(), frame.top(), frame.width(), 1, line);
    painter->fillRect(frame.left(), frame.bottom(), frame.width(), 1, line);
    painter->fillRect(frame.left(), frame.top(), 1, frame.height(), line);
    painter->fillRect(frame.right(), frame.top(), 1, frame.height(), line);
    // Ends the clip, which would otherwise hide the caption text drawn next.
    painter->restore();
    drawItemText(painter, caption.adjusted(kCaptionPadding, 0, -kCaptionPadding, 0),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->palette,
                 box->state & State_Enabled, box->text, QPalette::WindowText);
}

} // namespace velmora::ui
