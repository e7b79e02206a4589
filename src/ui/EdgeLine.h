#pragma once

#include <QObject>

class QFrame;

namespace velmora::ui {

// A one-pixel line in the palette's mid colour along one edge of a frame, where two parts of
// the window meet: under the toolbar, over the status panel. The frame's contents stop short
// of it. (A style sheet would draw the same line, but it restyles everything in the frame as
// the window starts.)
class EdgeLine : public QObject
{
public:
    // Owned by `frame`; `edge` is Qt::TopEdge or Qt::BottomEdge.
    EdgeLine(QFrame *frame, Qt::Edge edge);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *m_frame;
    Qt::Edge m_edge;
};

} // namespace velmora::ui
