/*
 * Turns a paper, an orientation, a resolution and margins into the pixel geometry and capability
 * values that a printer device context reports. Lengths start as millimetres on the portrait
 * sheet; physicalSize and orientedMargins turn them for landscape, printableRect takes the margins
 * off the sheet, and deviceCaps answers from both results. The methods with and describe translate
 * between this format and a DEVMODEW.
 */
#include "platform/gdi/PageFormat.h"

#include <cmath>

namespace {

struct PaperCode {
    SHORT m_code;
    QPageSize::PageSizeId m_id;
};

// paperCodes hands the codes out in row order, so a new paper belongs at the place of its code.
constexpr PaperCode kPapers[] = {
    {DMPAPER_LETTER, QPageSize::Letter}, {DMPAPER_LEGAL, QPageSize::Legal}, {DMPAPER_EXECUTIVE, QPageSize::Executive},
    {DMPAPER_A3, QPageSize::A3},         {DMPAPER_A4, QPageSize::A4},       {DMPAPER_A5, QPageSize::A5},
    {DMPAPER_B5, QPageSize::B5},
};

constexpr double kMmPerInch = 25.4;

int toPixels(double millimetres, int dpi)
{
    return static_cast<int>(std::lround(millimetres * dpi / kMmPerInch));
}

// The DMRES_ values are negative and cannot collide with a resolution given directly. A quality of
// 300 means 300 dpi, while 0 or 5000 is out of range and keeps the current one.
int resolutionOf(SHORT quality, int current)
{
    switch (quality) {
    case DMRES_DRAFT:
        return 150;
    case DMRES_LOW:
        return 300;
    case DMRES_MEDIUM:
        return 600;
    case DMRES_HIGH:
        return 1200;
    default:
        return quality >= 72 && quality <= 2400 ? quality : current;
    }
}

} // namespace

QPageSize PageFormat::paperOf(SHORT code)
{
    for (const auto& paper : kPapers) {
        if (paper.m_code == code)
            return QPageSize(paper.m_id);
    }
    return {};
}

std::vector<SHORT> PageFormat::paperCodes()
{
    std::vector<SHORT> codes;
    for (const auto& paper : kPapers)
        codes.push_back(paper.m_code);
    return codes;
}

// Gives 0 for paper outside the table; paperOf finds nothing for 0, so with then falls back on the
// width and length.
SHORT PageFormat::codeOf(const QPageSize& paper)
{
    for (const auto& known : kPapers) {
        if (known.m_id == paper.id())
            return known.m_code;
    }
    return 0;
}

// Portrait margins of left 5, top 10, right 15, bottom 20 become left 10, top 15, right 20, bottom
// 5 in landscape.
QMarginsF PageFormat::orientedMargins() const
{
    if (m_orientation == QPageLayout::Portrait)
        return m_margins;
    // The sheet turns a quarter counter-clockwise: its left edge goes to the bottom.
    return {m_margins.top(), m_margins.right(), m_margins.bottom(), m_margins.left()};
}

QSize PageFormat::physicalSize() const
{
    auto size = m_paper.size(QPageSize::Millimeter);
    if (m_orientation == QPageLayout::Landscape)
        size.transpose();
    // Each side is rounded by itself: A4 (210 x 297 mm) at 600 dpi is 4961 x 7016 pixels.
    return {toPixels(size.width(), m_dpi), toPixels(size.height(), m_dpi)};
}

QRect PageFormat::printableRect() const
{
    auto sheet = physicalSize();
    auto margins = orientedMargins();
    QPoint topLeft(toPixels(margins.left(), m_dpi), toPixels(margins.top(), m_dpi));
    QPoint bottomRight(sheet.width() - toPixels(margins.right(), m_dpi),
                       sheet.height() - toPixels(margins.bottom(), m_dpi));
    // Built from a size because a QRect made of two corners counts the second as inside, which
    // would add a pixel each way.
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

QPageLayout PageFormat::layout() const
{
    return QPageLayout(m_paper, m_orientation, orientedMargins(), QPageLayout::Millimeter);
}

int PageFormat::deviceCaps(int index) const
{
    auto sheet = physicalSize();
    auto printable = printableRect();
    switch (index) {
    case TECHNOLOGY:
        return DT_RASPRINTER;
    case HORZRES:
        return printable.width();
    case VERTRES:
        return printable.height();
    case HORZSIZE:
        // Converted back from whole pixels to agree with HORZRES: 4725 pixels at 600 dpi are 200
        // mm.
        return static_cast<int>(std::lround(printable.width() * kMmPerInch / m_dpi));
    case VERTSIZE:
        return static_cast<int>(std::lround(printable.height() * kMmPerInch / m_dpi));
    case LOGPIXELSX:
    case LOGPIXELSY:
    case ASPECTX:
    case ASPECTY:
        return m_dpi;
    case ASPECTXY:
        // The diagonal of a square pixel: 849 at 600 dpi.
        return static_cast<int>(std::lround(m_dpi * std::sqrt(2.0)));
    case PHYSICALWIDTH:
        return sheet.width();
    case PHYSICALHEIGHT:
        return sheet.height();
    case PHYSICALOFFSETX:
        return printable.left();
    case PHYSICALOFFSETY:
        return printable.top();
    case BITSPIXEL:
        return 24;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case DRIVERVERSION:
        return 0x4000;
    default:
        return 0;
    }
}

// Works on a copy, so unmarked fields, unknown codes and the margins carry over. A known paper
// code wins over a width and length, which count only when both are marked and positive.
PageFormat PageFormat::with(const DEVMODEW& mode) const
{
    auto result = *this;
    if ((mode.dmFields & DM_ORIENTATION) && (mode.dmOrientation == DMORIENT_PORTRAIT ||
                                             mode.dmOrientation == DMORIENT_LANDSCAPE))
        result.m_orientation = mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
    auto paper = (mode.dmFields & DM_PAPERSIZE) ? paperOf(mode.dmPaperSize) : QPageSize();
    bool sized = (mode.dmFields & DM_PAPERWIDTH) && (mode.dmFields & DM_PAPERLENGTH) && mode.dmPaperWidth > 0 &&
                 mode.dmPaperLength > 0;
    // A width and length (tenths of a millimetre) stand for a paper without a code.
    if (paper.isValid())
        result.m_paper = paper;
    else if (sized)
        result.m_paper = QPageSize(QSizeF(mode.dmPaperWidth / 10.0, mode.dmPaperLength / 10.0), QPageSize::Millimeter);
    if (mode.dmFields & DM_PRINTQUALITY)
        result.m_dpi = resolutionOf(mode.dmPrintQuality, result.m_dpi);
    return result;
}

void PageFormat::describe(DEVMODEW& mode) const
{
    mode.dmOrientation = m_orientation == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode.dmPaperSize = codeOf(m_paper);
    // The portrait dimensions even in landscape, since dmOrientation carries the turn: A4 is 2100
    // x 2970 either way.
    auto size = m_paper.size(QPageSize::Millimeter);
    mode.dmPaperWidth = static_cast<SHORT>(std::lround(size.width() * 10));
    mode.dmPaperLength = static_cast<SHORT>(std::lround(size.height() * 10));
    mode.dmPrintQuality = static_cast<SHORT>(m_dpi);
    mode.dmYResolution = static_cast<SHORT>(m_dpi);
    mode.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PRINTQUALITY | DM_YRESOLUTION;
}
