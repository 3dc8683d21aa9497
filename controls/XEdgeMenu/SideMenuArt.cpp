#include "controls/XEdgeMenu/SideMenuArt.h"

#include "controls/common/NavigatorGeometry.h"
#include "platform/win/GuiThread.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace xedgemenu {

namespace {

QColor colourOf(unsigned long bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

// Text needs the application object's fonts; a control may be made before anything drew (a tool
// that creates every class), so the art makes the application object as a device context does.
QFont artFont(int pixelSize)
{
    GuiThread::ensureApplication();
    QFont font("Tahoma");
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

QImage blankIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

// The product name in white on a rounded band a shade darker than the theme's background.
ComPtr<IPictureDisp> ThemeLogo(long theme)
{
    unsigned long colour = 0;
    xyqnavbar::ThemeColour(theme, colour);
    const QColor back = colourOf(colour);
    QImage image(110, 35, QImage::Format_RGB32);
    image.fill(back);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(back.darker(135));
    painter.drawRoundedRect(QRectF(2, 2, 106, 31), 8, 8);
    painter.setPen(Qt::white);
    painter.setFont(artFont(20));
    painter.drawText(image.rect(), Qt::AlignCenter, "DUVE");
    painter.end();
    return PictureFromImage(image);
}

// A white question mark on a blue disc.
ComPtr<IPictureDisp> HelpIconPicture()
{
    QImage image = blankIcon();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 40, 120), 1.5));
    painter.setBrush(QColor(40, 100, 210));
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    painter.setPen(Qt::white);
    painter.setFont(artFont(22));
    painter.drawText(image.rect(), Qt::AlignCenter, "?");
    painter.end();
    return PictureFromImage(image);
}

// A door ajar with an arrow leaving it.
ComPtr<IPictureDisp> ExitIconPicture()
{
    QImage image = blankIcon();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 50, 20), 1.5));
    painter.setBrush(QColor(170, 110, 50));
    painter.drawRect(QRectF(4, 3, 14, 26));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 30, 30));
    QPainterPath arrow;
    arrow.moveTo(14, 13);
    arrow.lineTo(22, 13);
    arrow.lineTo(22, 8);
    arrow.lineTo(30, 16);
    arrow.lineTo(22, 24);
    arrow.lineTo(22, 19);
    arrow.lineTo(14, 19);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    painter.end();
    return PictureFromImage(image);
}

} // namespace xedgemenu
