#include "controls/BranchPicker/SelectorIcons.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace branchpicker {

namespace {

void ball(QPainter& painter, QColor colour)
{
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(3.5, 3.5, 17, 17));
}

} // namespace

ComPtr<IPictureDisp> SelectorIcon(std::size_t index)
{
    // Silver is the image list's mask colour: the tree shows its own background there.
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter painter(&image);
    const QRectF box(5.5, 5.5, 13, 13);
    switch (index) {
    case 0:
        ball(painter, QColor(128, 0, 160));
        break;
    case 1:
        ball(painter, QColor(0, 64, 224));
        break;
    case 2:
        ball(painter, QColor(0, 160, 0));
        break;
    case 3:
        ball(painter, QColor(208, 0, 0));
        break;
    case 4:
        painter.setPen(QColor(128, 96, 0));
        painter.setBrush(QColor(255, 208, 0));
        painter.drawPolygon(QPolygonF({QPointF(4, 7), QPointF(20, 7), QPointF(12, 18)}));
        break;
    case 5:
    case 6:
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        if (index == 6) {
            painter.setPen(QPen(Qt::black, 2));
            painter.drawLine(QPointF(8, 8), QPointF(16, 16));
            painter.drawLine(QPointF(16, 8), QPointF(8, 16));
        }
        break;
    default:
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawEllipse(box);
        if (index == 8) {
            painter.setBrush(Qt::black);
            painter.drawEllipse(QRectF(9, 9, 6, 6));
        }
        break;
    }
    painter.end();
    return PictureFromImage(image);
}

} // namespace branchpicker
