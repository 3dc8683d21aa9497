/*
 * Turns painting into lines of text that can be compared. QPainter hands its primitives to
 * RecordingEngine, which formats each one with the pen, brush or font in force and appends it to a
 * list that calls() exposes. Before a primitive, record writes the clip and then the transform if
 * they have changed, so a line has to be read together with the state lines above it. No pixels
 * are produced.
 */
#include "platform/gdi/RecordingPaintDevice.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// Writes near-whole values without decimals and others with two, so tiny rounding differences do
// not alter the text: 3.001 gives "3" and 2.5 gives "2.50".
std::string number(double value)
{
    char text[32];
    // Adding 0.0 turns a negative zero into a positive one; -0.001 would otherwise be written as
    // "-0".
    if (std::abs(value - std::round(value)) < 0.005)
        std::snprintf(text, sizeof text, "%.0f", std::round(value) + 0.0);
    else
        std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string point(QPointF p)
{
    return number(p.x()) + "," + number(p.y());
}

std::string rect(const QRectF& r)
{
    return point(r.topLeft()) + " " + number(r.width()) + "x" + number(r.height());
}

// Alpha is left out, so colours that differ only in opacity read the same.
std::string color(const QColor& c)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red(), c.green(), c.blue());
    return text;
}

// A solid red pen of width 1 reads "pen=#ff0000/1/1", the last number being Qt's pen style value.
std::string penOf(const QPen& pen)
{
    if (pen.style() == Qt::NoPen)
        return "pen=none";
    return "pen=" + color(pen.color()) + "/" + number(pen.widthF()) + "/" + std::to_string(int(pen.style()));
}

std::string brushOf(const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush)
        return "brush=none";
    auto text = "brush=" + color(brush.color());
    // The style is added only for patterns, which keeps the common solid brush short.
    if (brush.style() != Qt::SolidPattern)
        text += "/" + std::to_string(int(brush.style()));
    return text;
}

// The size is in pixels; Qt reports -1 for a font whose size was set in points.
std::string fontOf(const QFont& font)
{
    auto text = "font=" + font.family().toStdString() + "/" + std::to_string(font.pixelSize()) + "/" +
                std::to_string(font.weight());
    if (font.italic())
        text += "/italic";
    if (font.underline())
        text += "/underline";
    return text;
}

std::string imageOf(const QImage& image)
{
    // Converting first gives equal pixels the same checksum whatever format they were stored in.
    // Four bytes a pixel also leave no row padding, whose contents would otherwise count.
    auto pixels = image.convertToFormat(QImage::Format_ARGB32);
    auto bytes = QByteArrayView(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes());
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d crc=%04x", image.width(), image.height(), unsigned(qChecksum(bytes)));
    return text;
}

class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating missing ones, so shapes arrive in the
    // caller's coordinates and the transform is recorded beside them.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }

    std::vector<std::string> m_calls;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // Nothing to do here, because pen, brush, clip and transform are read from the painter at the
    // moment of each call.
    void updateState(const QPaintEngineState&) override { }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            record("rect " + rect(rects[i]) + " " + shapeStyle());
    }
    void drawRects(const QRect* rects, int count) override
    {
        // Goes through the floating-point overload so that both kinds of call give identical text.
        // The temporary array lives until the call returns, and the other integer overloads work
        // alike.
        for (int i = 0; i < count; ++i)
            drawRects(std::array{QRectF(rects[i])}.data(), 1);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            record("line " + point(lines[i].p1()) + " " + point(lines[i].p2()) + " " + penOf(pen()));
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawLines(std::array{QLineF(lines[i])}.data(), 1);
    }
    void drawEllipse(const QRectF& r) override { record("ellipse " + rect(r) + " " + shapeStyle()); }
    void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }
    void drawPath(const QPainterPath& path) override
    {
        // A path is summed up by its element count and bounds, not its points; a plain rectangle
        // has five elements, a move and four lines.
        record("path " + std::to_string(path.elementCount()) + " " + rect(path.boundingRect()) + " " + shapeStyle());
    }
    void drawPoints(const QPointF* points, int count) override
    {
        for (int i = 0; i < count; ++i)
            record("point " + point(points[i]) + " " + penOf(pen()));
    }
    void drawPoints(const QPoint* points, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawPoints(std::array{QPointF(points[i])}.data(), 1);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        std::string text = mode == PolylineMode ? "polyline" : "polygon";
        for (int i = 0; i < count; ++i)
            text.append(" ").append(point(points[i]));
        // A polyline is open and has no interior, so only its pen is written; the other modes also
        // get the brush.
        record(text + " " + (mode == PolylineMode ? penOf(pen()) : shapeStyle()));
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        std::vector<QPointF> converted(points, points + count);
        drawPolygon(converted.data(), count, mode);
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        record("image " + rect(target) + " <- " + rect(source) + " " + imageOf(pixmap.toImage()));
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override
    {
        record("image " + rect(target) + " <- " + rect(source) + " " + imageOf(image));
    }
    void drawTiledPixmap(const QRectF& target, const QPixmap& pixmap, const QPointF& offset) override
    {
        record("tiles " + rect(target) + " from " + point(offset) + " " + imageOf(pixmap.toImage()));
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        auto text = item.text().toStdString();
        record("text " + point(at) + " \"" + text + "\" " + fontOf(item.font()) + " color=" + color(pen().color()));
    }

private:
    // Valid only while a QPainter is active on the device, which holds during the draw calls that
    // use it.
    QPen pen() const { return painter()->pen(); }

    std::string shapeStyle() const { return penOf(pen()) + " " + brushOf(painter()->brush()); }

    // The clip and the transform are written when they differ from the last call's.
    void record(std::string call)
    {
        // A clip with an empty region gives "clip" alone, distinct from "clip none"; a 10 by 20
        // clip at 5,5 gives "clip 5,5 10x20".
        auto clip = std::string("clip none");
        if (painter()->hasClipping()) {
            clip = "clip";
            for (const auto& r : painter()->clipRegion())
                clip.append(" ").append(rect(r));
        }
        // The assignment inside the call remembers the new text as it writes it.
        if (clip != m_clip)
            m_calls.push_back(m_clip = clip);
        auto t = painter()->transform();
        auto transform = "transform " + number(t.m11()) + "," + number(t.m12()) + "," + number(t.m21()) + "," +
                         number(t.m22()) + "," + number(t.dx()) + "," + number(t.dy());
        if (transform != m_transform) {
            // An identity transform before any other is remembered but not written, so simple
            // recordings stay short. A later return to identity is written, since m_transform is
            // then no longer empty.
            if (!(t.isIdentity() && m_transform.empty()))
                m_calls.push_back(transform);
            m_transform = transform;
        }
        m_calls.push_back(std::move(call));
    }

    // Starts as the unclipped text, so a recording without clipping has no clip line. Both
    // remembered texts belong to the engine and carry over from one QPainter to the next on the
    // same device.
    std::string m_clip = "clip none";
    std::string m_transform;
};

} // namespace

RecordingPaintDevice::RecordingPaintDevice(QSize size, int dpi)
    : m_size(size), m_dpi(dpi), m_engine(std::make_unique<RecordingEngine>())
{
}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

const std::vector<std::string>& RecordingPaintDevice::calls() const
{
    // The cast relies on the constructor, which creates no other kind of engine. The reference
    // lasts only as long as the device and sees later calls added.
    return static_cast<const RecordingEngine&>(*m_engine).m_calls;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // There are 25.4 millimetres to the inch: 600 pixels at 300 dpi make 50.8, reported as 51.
        // The dpi must not be zero.
        return static_cast<int>(std::lround(m_size.width() * 25.4 / m_dpi));
    case PdmHeightMM:
        return static_cast<int>(std::lround(m_size.height() * 25.4 / m_dpi));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        // The colours of 32 bits are more than an int can count, so the largest int is given.
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt expects this ratio as a fixed-point integer; with a ratio of 1 it is the scale
        // itself.
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}
