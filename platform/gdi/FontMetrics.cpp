#include "platform/gdi/FontMetrics.h"

#include "platform/gdi/GdiFont.h"

#include <cmath>
#include <cstdint>

// Design units per em of the built-in faces.
constexpr double kUnitsPerEm = 2048;

struct FontMetrics::Face {
    const std::uint16_t* m_advances; // characters 32 to 255; 0 where the face has none
    double m_ascent;
    double m_descent;
    double m_leading;
    double m_maxAdvance;
};

namespace {

// Advances of Liberation Sans, Serif and Mono (the metrics of Arial, Times New Roman and Courier
// New), regular and bold, for U+0020 to U+00FF.
#include "platform/gdi/FixedFontTables.inc"

constexpr FontMetrics::Face kFixedFaces[] = {
    {kSans, 1854, 434, 67, 2079},  {kSansBold, 1854, 434, 67, 1997}, {kSerif, 1825, 443, 87, 1933},
    {kSerifBold, 1825, 443, 87, 2048}, {kMono, 1705, 615, 0, 1229},   {kMonoBold, 1705, 615, 0, 1229},
};

const FontMetrics::Face& faceOf(const QString& family, int weight)
{
    int index = 0;
    if (family.contains(QLatin1String("Mono"), Qt::CaseInsensitive))
        index = 4;
    else if (family.contains(QLatin1String("Serif"), Qt::CaseInsensitive))
        index = 2;
    return kFixedFaces[index + (weight >= QFont::DemiBold ? 1 : 0)];
}

// Characters outside the table take the advance of "n", about the average of running text.
double advanceOf(const FontMetrics::Face& face, char16_t c)
{
    constexpr char16_t kFallback = u'n';
    if (c >= 32 && c <= 255 && face.m_advances[c - 32] != 0)
        return face.m_advances[c - 32];
    return face.m_advances[kFallback - 32];
}

// The height of the system font's cell when a font asks for none, as GdiFont has it.
constexpr double kFixedDefaultCell = 16;

} // namespace

FontMetrics::FontMetrics(const QFont& font, bool fixed)
{
    if (!fixed) {
        m_qt.emplace(font);
        return;
    }
    m_face = &faceOf(font.family(), font.weight());
    m_em = font.pixelSize() > 0 ? font.pixelSize() : kFixedDefaultCell;
}

double FontMetrics::units(double designUnits) const
{
    return designUnits * m_em / kUnitsPerEm;
}

double FontMetrics::ascent() const
{
    return m_qt ? m_qt->ascent() : units(m_face->m_ascent);
}

double FontMetrics::descent() const
{
    return m_qt ? m_qt->descent() : units(m_face->m_descent);
}

double FontMetrics::leading() const
{
    return m_qt ? m_qt->leading() : units(m_face->m_leading);
}

double FontMetrics::horizontalAdvance(const QString& text) const
{
    if (m_qt)
        return m_qt->horizontalAdvance(text);
    double total = 0;
    for (auto c : text)
        total += advanceOf(*m_face, c.unicode());
    return units(total);
}

double FontMetrics::averageCharWidth() const
{
    return m_qt ? m_qt->averageCharWidth() : units(advanceOf(*m_face, u'x'));
}

double FontMetrics::maxWidth() const
{
    return m_qt ? m_qt->maxWidth() : units(m_face->m_maxAdvance);
}

double FontMetrics::underlinePos() const
{
    return m_qt ? m_qt->underlinePos() : std::max(1.0, std::round(m_em / 10));
}

double FontMetrics::lineWidth() const
{
    return m_qt ? m_qt->lineWidth() : std::max(1.0, std::round(m_em / 14));
}

// A negative height is the em, a positive one the cell (ascent and descent).
QFont FontMetrics::realiseFixed(const GdiFont& font, double scaleY)
{
    auto realised = font.realise(scaleY);
    const auto& log = font.logFont();
    const auto& face = faceOf(realised.family(), realised.weight());
    auto scale = std::abs(scaleY);
    double em = 0;
    if (log.lfHeight < 0) {
        em = -log.lfHeight * scale;
    } else {
        auto cell = log.lfHeight == 0 ? kFixedDefaultCell : log.lfHeight * scale;
        em = cell * kUnitsPerEm / (face.m_ascent + face.m_descent);
    }
    realised.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
    return realised;
}
