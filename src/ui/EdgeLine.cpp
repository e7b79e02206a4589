#include "EdgeLine.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>

namespace velmora::ui {

EdgeLine::EdgeLine(QFrame *frame, Qt::Edge edge) : QObject(frame), m_frame(frame), m_edge(edge)
{
    frame->setFrameShape(QFrame::NoFrame);
    frame->setContentsMargins(0, edge == Qt::TopEdge ? 1 : 0, 0, edge == Qt::BottomEdge ? 1 : 0);
    frame->installEventFilter(this);
}

bool EdgeLine::eventFilter(QObject *watched, QEvent *event)
{
    // The frame itself draws nothing over its background, so the line can go first.
    if (watched == m_frame && event->type() == QEvent::Paint) {
        QPainter painter(m_frame);
        const QRect area = m_frame->rect();
        const int y = m_edge == Qt::TopEdge ? area.top() : area.bottom();
        // Filled, not stroked: at a fractional scale a stroked line can fall between pixels.
        painter.fillRect(area.left(), y, area.width(), 1, m_frame->palette().color(QPalette::Mid));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmora::ui
