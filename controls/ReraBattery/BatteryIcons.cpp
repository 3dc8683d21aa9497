#include "controls/ReraBattery/BatteryIcons.h"

#include <QPainter>

namespace {

constexpr int kIconSize = 16;

QImage blankIcon()
{
    QImage image(kIconSize, kIconSize, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    return image;
}

} // namespace

QImage BatteryIconImage()
{
    QImage image = blankIcon();
    QPainter painter(&image);
    painter.fillRect(1, 4, 13, 8, QColor(0, 0, 0));
    painter.fillRect(2, 5, 11, 6, QColor(0, 128, 0));
    painter.fillRect(14, 6, 2, 4, QColor(0, 0, 0));
    painter.fillRect(3, 6, 3, 4, QColor(0, 255, 0));
    return image;
}

QImage PlugIconImage()
{
    QImage image = blankIcon();
    QPainter painter(&image);
    painter.fillRect(0, 7, 4, 2, QColor(0, 0, 0));
    painter.fillRect(4, 4, 6, 8, QColor(128, 128, 128));
    painter.fillRect(4, 4, 6, 1, QColor(0, 0, 0));
    painter.fillRect(4, 11, 6, 1, QColor(0, 0, 0));
    painter.fillRect(10, 5, 5, 1, QColor(0, 0, 0));
    painter.fillRect(10, 10, 5, 1, QColor(0, 0, 0));
    return image;
}
