#include "controls/XMagnifier/ModeIcons.h"

#include "platform/activex/OleObjects.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace xmagnifier {

namespace {

constexpr int kSize = 32;

// A magnifying glass whose lens holds the mode's mark.
void drawLens(QPainter& painter)
{
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(QRect(4, 4, 18, 18));
    painter.setPen(QPen(QColor(128, 64, 0), 4));
    painter.drawLine(20, 20, 28, 28);
}

void drawArrow(QPainter& painter, QPoint from, QPoint to)
{
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    painter.drawLine(from, to);
    const QPoint d = to - from;
    const QPoint side(d.y() == 0 ? 0 : 3, d.x() == 0 ? 0 : 3);
    const QPoint back = to - QPoint(d.x() > 0 ? 3 : (d.x() < 0 ? -3 : 0), d.y() > 0 ? 3 : (d.y() < 0 ? -3 : 0));
    painter.drawLine(to, back + side);
    painter.drawLine(to, back - side);
}

QImage blank()
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    return image;
}

} // namespace

ComPtr<IPictureDisp> ModeIcon(int mode)
{
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (mode <= 2) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(QRect(5, 5, 22, 22));
        if (mode != 2)
            drawArrow(painter, QPoint(9, 16), QPoint(23, 16));
        if (mode != 1)
            drawArrow(painter, QPoint(16, 9), QPoint(16, 23));
    } else if (mode <= 4) {
        drawLens(painter);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(8, 13, 18, 13);
        if (mode == 3)
            painter.drawLine(13, 8, 13, 18);
    } else {
        drawArrow(painter, QPoint(16, 16), QPoint(16, 4));
        drawArrow(painter, QPoint(16, 16), QPoint(16, 28));
        drawArrow(painter, QPoint(16, 16), QPoint(4, 16));
        drawArrow(painter, QPoint(16, 16), QPoint(28, 16));
    }
    painter.end();
    return PictureFromImage(image);
}

ComPtr<IPictureDisp> NormalSizeIcon()
{
    QImage image = blank();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(QRect(6, 6, 20, 20));
    drawArrow(painter, QPoint(16, 16), QPoint(7, 7));
    drawArrow(painter, QPoint(16, 16), QPoint(25, 25));
    painter.end();
    return PictureFromImage(image);
}

} // namespace xmagnifier
