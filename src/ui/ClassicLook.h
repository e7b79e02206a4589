#pragma once

#include <QProxyStyle>

namespace velmora::ui {

// The look of the few controls that the window draws its own way, over an instance of the
// application's style of its own (a widget's style reaches none of its children):
// - a tool button shows no arrow for its menu: Copy and Save are plain buttons that happen
//   to carry one;
// - a group box is a classic one: its caption interrupts the frame's top line, which runs
//   through the caption's middle, so the box starts level with what stands beside it; the
//   frame is a line in the palette's mid colour, the caption in its window text colour.
// (Style sheets would do the same, but they restyle everything inside these controls as the
// window starts.)
class ClassicLook : public QProxyStyle
{
public:
    ClassicLook();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
};

} // namespace velmora::ui
