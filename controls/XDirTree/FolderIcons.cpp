#include "controls/XDirTree/FolderIcons.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace xdirtree {

namespace {

void drive(QPainter& p, QColor body, QColor light)
{
    p.setPen(Qt::black);
    p.setBrush(body);
    p.drawRect(3, 11, 25, 11);
    p.setBrush(light);
    p.drawRect(21, 15, 4, 3);
}

void folder(QPainter& p, bool open)
{
    p.setPen(QColor(128, 96, 0));
    p.setBrush(QColor(240, 200, 80));
    p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(14, 11), QPointF(28, 11), QPointF(28, 26), QPointF(3, 26)}));
    if (open) {
        p.setBrush(QColor(255, 228, 130));
        p.drawPolygon(QPolygonF({QPointF(7, 15), QPointF(31, 15), QPointF(27, 26), QPointF(3, 26)}));
    }
}

} // namespace

ComPtr<IPictureDisp> FolderIcon(int position)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    switch (position) {
    case 1:
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(7, 3, 17, 24);
        p.setPen(QPen(QColor(200, 120, 0), 3));
        p.drawLine(12, 24, 27, 9);
        break;
    case 2:
        p.setPen(Qt::black);
        p.setBrush(QColor(224, 224, 224));
        p.drawRect(4, 4, 23, 16);
        p.setBrush(QColor(0, 96, 160));
        p.drawRect(7, 7, 17, 10);
        p.setBrush(QColor(224, 224, 224));
        p.drawRect(2, 23, 27, 5);
        break;
    case 3:
        drive(p, QColor(160, 160, 255), Qt::black);
        break;
    case 4:
        drive(p, QColor(128, 128, 128), QColor(0, 200, 0));
        break;
    case 5:
        drive(p, QColor(128, 128, 128), QColor(0, 200, 0));
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(15, 22, 15, 29);
        p.drawLine(8, 29, 23, 29);
        break;
    case 6:
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawEllipse(5, 5, 22, 22);
        p.setBrush(QColor(192, 192, 192).darker(120));
        p.drawEllipse(13, 13, 6, 6);
        break;
    case 7:
        folder(p, false);
        break;
    default:
        folder(p, true);
        break;
    }
    p.end();
    return PictureFromImage(image);
}

} // namespace xdirtree
