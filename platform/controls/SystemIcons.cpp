/*
 * Paints the standard message and application icons as vector shapes into a fresh transparent
 * image. SystemIcons::draw checks the request, sets up an antialiased painter and hands it to one
 * helper per icon. The helpers take the side length as a double and place everything in fractions
 * of it, so one set of proportions serves all sizes.
 */
#include "platform/controls/SystemIcons.h"

#include "platform/controls/ControlConstants.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Drawn with strokes only, so that no font (and no application object) is needed.
QPen markPen(double s, QColor colour)
{
    // The stroke is 12% of the side but at least 1.5 pixels: 3.84 at side 32, while side 8 would
    // give 0.96 and gets 1.5. Round caps also turn drawPoint into the dots of the marks.
    return QPen(colour, std::max(1.5, s * 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawDisc(QPainter& p, double s, QColor fill)
{
    p.setPen(QPen(Qt::black, std::max(1.0, s / 32)));
    p.setBrush(fill);
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
}

void drawApplication(QPainter& p, double s)
{
    QRectF window(s * 0.06, s * 0.12, s * 0.88, s * 0.76);
    p.setPen(QPen(Qt::black, std::max(1.0, s / 32)));
    p.setBrush(Qt::white);
    p.drawRect(window);
    p.fillRect(QRectF(window.left(), window.top(), window.width(), s * 0.16), QColor(0, 0, 128));
}

void drawHand(QPainter& p, double s)
{
    drawDisc(p, s, QColor(255, 0, 0));
    p.setPen(markPen(s, Qt::white));
    p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
    p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
}

void drawQuestion(QPainter& p, double s)
{
    drawDisc(p, s, QColor(0, 0, 255));
    p.setPen(markPen(s, Qt::white));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, negative meaning clockwise. The arc runs from
    // the left over the top and right to the bottom centre at 0.48, where the stem begins.
    p.drawArc(QRectF(s * 0.36, s * 0.22, s * 0.28, s * 0.26), 180 * 16, -270 * 16);
    p.drawLine(QPointF(s * 0.5, s * 0.48), QPointF(s * 0.5, s * 0.58));
    p.drawPoint(QPointF(s * 0.5, s * 0.74));
}

void drawExclamation(QPainter& p, double s)
{
    QPainterPath triangle;
    triangle.moveTo(s * 0.5, s * 0.06);
    triangle.lineTo(s * 0.96, s * 0.92);
    triangle.lineTo(s * 0.04, s * 0.92);
    triangle.closeSubpath();
    p.setPen(QPen(Qt::black, std::max(1.0, s / 32)));
    p.setBrush(QColor(255, 255, 0));
    p.drawPath(triangle);
    p.setPen(markPen(s, Qt::black));
    p.drawLine(QPointF(s * 0.5, s * 0.34), QPointF(s * 0.5, s * 0.62));
    p.drawPoint(QPointF(s * 0.5, s * 0.78));
}

void drawAsterisk(QPainter& p, double s)
{
    drawDisc(p, s, QColor(0, 0, 255));
    p.setPen(markPen(s, Qt::white));
    p.drawPoint(QPointF(s * 0.5, s * 0.28));
    p.drawLine(QPointF(s * 0.5, s * 0.44), QPointF(s * 0.5, s * 0.72));
}

} // namespace

QImage SystemIcons::draw(unsigned ordinal, int side)
{
    if (ordinal < OIC_SAMPLE || ordinal > OIC_NOTE || side <= 0)
        return {};
    QImage image(side, side, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before anything is blended onto it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    auto s = static_cast<double>(side);
    switch (ordinal) {
    case OIC_SAMPLE:
        drawApplication(p, s);
        break;
    case OIC_HAND:
        drawHand(p, s);
        break;
    case OIC_QUES:
        drawQuestion(p, s);
        break;
    case OIC_BANG:
        drawExclamation(p, s);
        break;
    // The range check above leaves OIC_NOTE as the one ordinal that gets here.
    default:
        drawAsterisk(p, s);
        break;
    }
    return image;
}
