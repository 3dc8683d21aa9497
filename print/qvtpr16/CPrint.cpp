/*
 * Lays out a report page by page: text gathers in a line buffer, is placed at a current position
 * and goes to a printer context, and section frames can run across page breaks. Positions and
 * margins are ten-thousandths of the page, converted to pixels for drawing. BeginDocument has to
 * come first, as it creates the context, the page size and font 0; pages are then begun, filled
 * and ended before EndDocument. A measuring pass takes the same path without output, so positions
 * and page counts still advance.
 */
#include "print/qvtpr16/CPrint.h"

#include "print/qvtpr16/ReportFonts.h"

#include "platform/gdi/PrinterApi.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qvtp {
namespace {

// The single-precision 0.0001 of the original conversion: an exact product lands one pixel lower.
constexpr double kPageScale = 9.99999974737875e-05;

// The limits count bytes without a terminating zero; longer input is cut, not refused.
constexpr std::size_t kMaxAppend = 4095;
constexpr std::size_t kNameLimit = 255;
constexpr std::size_t kHeaderLimit = 99;
constexpr std::size_t kTitleLimit = 79;
constexpr std::size_t kSectionTitleLimit = 83;
constexpr std::size_t kProfileLimit = 80;

// A null text gives an empty string, and strnlen reads no further than the limit.
std::string bounded(const char* text, std::size_t limit)
{
    if (!text)
        return {};
    return std::string(text, strnlen(text, limit));
}

// Characters that AppendText joins to the text before them without putting a blank in between.
bool startsWord(char c) { return c == ' ' || c == '.' || c == ',' || c == ';' || c == ':'; }

bool isLineBreak(const std::string& text, std::size_t i)
{
    // Either order of the pair counts as one break; a lone CR or LF does not.
    return i + 1 < text.size()
        && ((text[i] == '\r' && text[i + 1] == '\n') || (text[i] == '\n' && text[i + 1] == '\r'));
}

// Words run up to and including a blank, ";", ":", ",", a single "." "!" or "?"; a CR LF pair
// ends a word without belonging to it.
std::size_t wordEnd(const std::string& text, std::size_t start, bool& lineBreak)
{
    lineBreak = false;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (isLineBreak(text, i)) {
            lineBreak = true;
            return i;
        }
        const char c = text[i];
        // Keeps a run of the same mark together: in "Wait..." the first two dots are followed by
        // another, so the word ends after the third.
        const bool repeated = i + 1 < text.size() && text[i + 1] == c;
        if (c == ' ' || c == ';' || c == ':' || c == ',')
            return i + 1;
        if ((c == '.' || c == '!' || c == '?') && !repeated)
            return i + 1;
    }
    return text.size();
}

} // namespace

CPrint::CPrint() = default;

CPrint::~CPrint()
{
    // GDI does not delete an object that is still selected, so the context gets its former font
    // and pen back before ours are destroyed, and the context itself goes last.
    ReleaseFonts();
    if (HasPrinterDC() && m_penBefore)
        ::SelectObject(m_dc->GetSafeHdc(), m_penBefore);
    m_framePen.reset();
    m_dc.reset();
}

void CPrint::ReleaseFonts()
{
    if (HasPrinterDC() && m_fontBefore)
        ::SelectObject(m_dc->GetSafeHdc(), m_fontBefore);
    for (auto& font : m_fonts)
        font.reset();
}

void CPrint::ResetDC()
{
    ReleaseFonts();
    if (HasPrinterDC() && m_penBefore)
        ::SelectObject(m_dc->GetSafeHdc(), m_penBefore);
    // The remembered handles belong to the old context. Cleared, they let SelectFont and
    // MakeFramePen record those of the new one.
    m_fontBefore = nullptr;
    m_penBefore = nullptr;
    m_framePen.reset();
    m_dc = MakeDC();
}

bool CPrint::AttachDC(HDC hdc)
{
    if (!hdc)
        return false;
    return m_dc->Attach(hdc);
}

// The base engine prints on the printer the profile names ("name,driver,port"); the engines the
// library creates choose the job's printer (CPrintUser).
int CPrint::CreatePrinterDC()
{
    char device[kProfileLimit + 1] {};
    GetProfileStringA("windows", "device", ",,,", device, sizeof device);
    const auto parts = QString::fromUtf8(device).split(u',');
    // The default ",,," splits into empty parts, so a profile without a printer stops here and the
    // present context is kept.
    if (parts.size() < 3 || parts[0].isEmpty() || parts[1].isEmpty() || parts[2].isEmpty())
        return 0;
    ResetDC();
    const std::u16string name = parts[0].toStdU16String();
    const std::u16string driver = parts[1].toStdU16String();
    const std::u16string port = parts[2].toStdU16String();
    // The profile names the printer before the driver, whereas CreateDCW takes the driver first.
    return AttachDC(CreateDCW(driver.c_str(), name.c_str(), port.c_str(), nullptr)) ? 1 : 0;
}

void CPrint::CreateReportFont(int slot, const char* face, int widthPoints, int heightPoints, int weight,
    int underline, int italic, double heightFactor)
{
    if (slot < 0 || slot >= kFontSlots || !HasPrinterDC())
        return;
    auto& font = m_fonts[std::size_t(slot)];
    // The font being replaced may be the selected one, so the context's former font is selected
    // before it is deleted. The new font takes effect with the next SelectFont.
    if (font) {
        if (m_fontBefore)
            ::SelectObject(m_dc->GetSafeHdc(), m_fontBefore);
        font.reset();
    }
    // At 600 dots per inch m_pointsToPixels is 8, so 13 points with a factor of 1.0 give 104
    // pixels. A width of 0 leaves the choice of width to GDI.
    const int height = static_cast<int>(m_pointsToPixels * heightPoints * heightFactor);
    const int width = (m_dc->GetDeviceCaps(LOGPIXELSX) / 72) * widthPoints;
    // A report language chooses the character set (and a smaller height for the large scripts).
    if (!m_languageText.empty()) {
        font = CreateFontForLanguage(height, width, weight, face, m_languageText, underline, italic);
        return;
    }
    font = std::make_unique<CFont>();
    // Escapement and orientation stay 0: the tenth of a degree the original asked for only tilts
    // long lines on devices that honour it.
    font->CreateFont(height, width, 0, 0, weight, BYTE(italic & 0xFF), BYTE(underline & 0xFF), 0, DEFAULT_CHARSET, 0,
        0, 0, 0, face);
}

void CPrint::SelectFont(int slot)
{
    if (slot < 0 || slot >= kFontSlots || !HasPrinterDC() || !m_fonts[std::size_t(slot)])
        return;
    HGDIOBJ previous = ::SelectObject(m_dc->GetSafeHdc(), m_fonts[std::size_t(slot)]->GetSafeHandle());
    // Only the first font replaced is the context's own; later ones are ours and must not be
    // remembered as the one to restore.
    if (!m_fontBefore)
        m_fontBefore = previous;
    m_currentSlot = slot;
}

// Selects the slot's font to measure it and then goes back to the current one. An empty slot
// changes nothing, so the current font is measured instead.
short CPrint::GetLineHeight(int slot)
{
    if (!HasPrinterDC() || m_height <= 0)
        return 0;
    const int current = m_currentSlot;
    SelectFont(slot);
    TEXTMETRICW metrics {};
    m_dc->GetTextMetrics(&metrics);
    SelectFont(current);
    // The result is in page units: a height of 104 plus leading of 6 on a page of 6600 pixels
    // gives 166.
    return static_cast<short>((metrics.tmHeight + metrics.tmExternalLeading) * 10000 / m_height);
}

// Spacing 2 is one and a half lines and 3 is double: three lines of 166 take 498, 747 or 996.
int CPrint::GetBlockHeight(int slot, int lines, int spacing)
{
    const int height = lines * GetLineHeight(slot);
    if (spacing == 2)
        return static_cast<int>(height * 1.5);
    if (spacing == 3)
        return height * 2;
    return height;
}

// Margins are positions on the page, not widths: the right and bottom ones are measured from the
// left and top edges. An unknown margin gives 0.
int CPrint::GetMargin(int which, int units) const
{
    int value = 0;
    switch (which) {
    case kMarginTop: value = m_margins[0]; break;
    case kMarginBottom: value = m_margins[1]; break;
    case kMarginLeft: value = m_margins[2]; break;
    case kMarginRight: value = m_margins[3]; break;
    default: return 0;
    }
    if (units != kDeviceUnits)
        return value;
    return (which == kMarginLeft || which == kMarginRight) ? PageToDeviceX(value) : PageToDeviceY(value);
}

void CPrint::SetMargin(int which, int value)
{
    switch (which) {
    case kMarginTop: m_margins[0] = value; break;
    case kMarginBottom: m_margins[1] = value; break;
    case kMarginLeft: m_margins[2] = value; break;
    case kMarginRight: m_margins[3] = value; break;
    default: break;
    }
}

int CPrint::GetX(int units) const
{
    if (units == kPageUnits)
        return m_x;
    return units == kDeviceUnits ? PageToDeviceX(m_x) : 0;
}

int CPrint::GetY(int units) const
{
    if (units == kPageUnits)
        return m_y;
    return units == kDeviceUnits ? PageToDeviceY(m_y) : 0;
}

// With m_width 4800 the value 5000 gives 2399, because the scale is slightly under 0.0001 and the
// result is rounded down.
int CPrint::PageToDeviceX(int value) const { return static_cast<int>(std::floor(m_width * double(value) * kPageScale)); }
int CPrint::PageToDeviceY(int value) const { return static_cast<int>(std::floor(m_height * double(value) * kPageScale)); }

int CPrint::DeviceToPageX(int value) const
{
    // Converting there and back may lose a little: at a width of 4800, 5000 becomes pixel 2399 and
    // returns as 4997. Going through double keeps the product from overflowing an int.
    return m_width > 0 ? static_cast<int>(std::floor(double(value) * 10000 / m_width)) : 0;
}

int CPrint::DeviceToPageY(int value) const
{
    return m_height > 0 ? static_cast<int>(std::floor(double(value) * 10000 / m_height)) : 0;
}

void CPrint::MakeFramePen()
{
    // A twentieth of a text line in pixels: a line height of 166 on a page of 6600 gives 5.
    const int penWidth = static_cast<int>(GetLineHeight(0) * m_height * 0.000005);
    auto pen = std::make_unique<CPen>(PS_SOLID, penWidth, RGB(7, 0, 0));
    HGDIOBJ previous = ::SelectObject(m_dc->GetSafeHdc(), pen->GetSafeHandle());
    if (!m_penBefore)
        m_penBefore = previous;
    // The new pen is already selected here, so the one it replaces is free to be deleted.
    m_framePen = std::move(pen);
}

int CPrint::BeginDocument(const char* name)
{
    m_documentReady = CreatePrinterDC();
    if (!m_documentReady)
        return 0;
    m_width = m_dc->GetDeviceCaps(HORZRES);
    m_height = m_dc->GetDeviceCaps(VERTRES);
    // Whole pixels per point, and at least 1, since a device under 72 dots per inch would
    // otherwise give fonts of height 0.
    m_pointsToPixels = std::max(1, m_dc->GetDeviceCaps(LOGPIXELSY) / 72);
    // Styles that put several pages on a sheet lay out on a part of it, with smaller fonts.
    m_width /= m_sheetColumns;
    m_height /= m_sheetColumns;
    m_pointsToPixels = std::max(1, m_pointsToPixels / m_sheetColumns);
    m_pageNumber = 0;
    CreateReportFont(0, "Times New Roman", 0, 13, 400, 0, 0, 1.0);
    SelectFont(0);
    MakeFramePen();
    // Each logical page is as tall as the sheet.
    m_height *= m_sheetColumns;
    // A measuring pass needs the context and fonts for text widths but starts no document on the
    // spooler.
    if (m_measureOnly)
        return 1;
    m_documentName = bounded(name, kNameLimit);
    const std::u16string document = QString::fromStdString(m_documentName).toStdU16String();
    const std::u16string output = QString::fromStdString(m_outputFile).toStdU16String();
    DOCINFOW info {};
    // The structure holds plain pointers, so both strings have to live until StartDeviceDocument
    // returns.
    info.lpszDocName = document.c_str();
    info.lpszOutput = output.empty() ? nullptr : output.c_str();
    return StartDeviceDocument(info) > 0 ? 1 : 0;
}

int CPrint::StartDeviceDocument(const DOCINFOW& info) { return m_dc->StartDoc(&info); }

int CPrint::EndDocument()
{
    // Taken before the early return, so a measuring pass also leaves the page total.
    m_pageTotal = m_pageNumber;
    if (m_measureOnly || !HasPrinterDC())
        return 1;
    return m_dc->EndDoc() > 0 ? 1 : 0;
}

void CPrint::AbortDocument()
{
    if (HasPrinterDC())
        m_dc->AbortDoc();
}

void CPrint::BeginPage()
{
    // The measuring pass counts the pages and the printing pass uses that total. With three pages
    // and no explicit breaks, the first gets the header, the second neither and the third the
    // footer; a single page gets both.
    if (m_thermal) {
        if (m_measureOnly) {
            ++m_thermalMeasuredTotal;
        } else if (m_thermalMeasuredTotal == 1) {
            m_pageHeader = m_pageFooter = 1;
        } else {
            ++m_thermalPage;
            const bool last = m_thermalPage == m_thermalMeasuredTotal || m_thermalPage == m_explicitBreaks;
            m_pageHeader = m_thermalPage == 1 ? 1 : 0;
            m_pageFooter = (!m_pageHeader && last) ? 1 : 0;
        }
    }
    if (!m_measureOnly && HasPrinterDC())
        StartDevicePage();
    if (m_pageHeader)
        PrintPageHeader(2);
    if (m_pageFooter)
        PrintPageFooter(0);
    ++m_pageNumber;
    StartPageContent();
}

void CPrint::StartPageContent()
{
    // Header and footer printing move the position, so the content start is set after them.
    SetPosition(PageTopX(), PageTopY());
    if (m_section.m_open) {
        m_section.m_y = m_y;
        // A section still open goes on here with its title bar alone; its sides wait until the
        // page or the section ends and the height is known.
        m_drawSides = 0;
        DrawSectionFrame(m_section.m_x, m_section.m_y, m_section.m_width, GetLineHeight(m_section.m_font),
            m_section.m_title.c_str(), m_section.m_font, 0);
        m_drawSides = 1;
    }
}

void CPrint::EndPage()
{
    CloseSectionOnPage();
    if (!m_measureOnly && HasPrinterDC())
        EndDevicePage();
}

// Draws the sides and bottom of the part on this page. The section stays open, so StartPageContent
// continues it on the next page.
void CPrint::CloseSectionOnPage()
{
    if (m_section.m_open) {
        // DrawSectionFrame adds a line to the height it is given, so a frame reaching to the
        // bottom stops one line short here.
        const int bottom = m_section.m_extendToBottom ? m_margins[1] - GetLineHeight(m_section.m_font) : m_y;
        const int useMargins = m_useMargins;
        // The frame ends with a possible NewLine. With margins off its page test uses
        // kNoMarginBottom, so a position just past the bottom margin does not end the page again
        // from within EndPage.
        m_useMargins = 0;
        m_drawTitleBar = 0;
        DrawSectionFrame(m_section.m_x, m_section.m_y, m_section.m_width, bottom - m_section.m_y,
            m_section.m_title.c_str(), m_section.m_font, 1);
        m_drawTitleBar = 1;
        m_useMargins = useMargins;
    }
}

void CPrint::StartDevicePage() { m_dc->StartPage(); }
void CPrint::EndDevicePage() { m_dc->EndPage(); }

void CPrint::SetPrintableSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void CPrint::PrintPageHeader(int fontSlot)
{
    // The title stands above the top margin, leaving a line of font 0 between it and the content.
    m_y = m_margins[0] - GetLineHeight(0) - GetLineHeight(fontSlot);
    AppendText(m_reportTitle.c_str());
    PrintLine(fontSlot, kAlignCentre, 0, 0, 1);
}

void CPrint::SetHeaderText(int which, const char* text)
{
    if (which == kCompanyLine)
        m_company = bounded(text, kHeaderLimit);
    else if (which == kSecondHeaderLine)
        m_secondHeader = bounded(text, kHeaderLimit);
}

void CPrint::SetReportTitle(const char* text) { m_reportTitle = bounded(text, kTitleLimit); }

void CPrint::NewPage()
{
    ++m_explicitBreaks;
    EndPage();
    BeginPage();
}

void CPrint::NewPageIfUsed()
{
    // A page counts as unused while the position is still at its starting corner, so repeated
    // calls do not produce blank pages.
    if (m_x != PageTopX() || m_y != PageTopY())
        NewPage();
}

int CPrint::AppendText(const char* text)
{
    if (!text)
        return 1;
    const std::string piece(text, strnlen(text, kMaxAppend));
    // Pieces are joined with one blank where needed: "Fibre" and "A" give "Fibre A", while "Fibre"
    // and ":" give "Fibre:".
    if (!m_line.empty() && !piece.empty() && !startsWord(piece.front()) && m_line.back() != ' '
        && m_line.size() < kLineBufferSize - 1)
        m_line += ' ';
    // A piece that does not fit is left out whole and reported with 0; it is not cut.
    if (m_line.size() + piece.size() >= kLineBufferSize)
        return 0;
    m_line += piece;
    return 1;
}

// Measures in the font selected at the time, so callers select theirs first. Without a context
// every text has width 0.
int CPrint::TextWidth(const std::string& text)
{
    if (!HasPrinterDC() || text.empty())
        return 0;
    return m_dc->GetTextExtent(CString(text.c_str())).cx;
}

void CPrint::DrawText(int x, int y, const std::string& text)
{
    if (m_measureOnly || !HasPrinterDC() || text.empty())
        return;
    // Black on white counts as unmarked, and the context's own colours are then left as they are.
    const bool marked = m_mark.m_text != 0 || m_mark.m_background != 0xFFFFFF;
    COLORREF oldText = 0;
    COLORREF oldBack = 0;
    int oldMode = 0;
    if (marked) {
        oldText = m_dc->SetTextColor(m_mark.m_text);
        oldBack = m_dc->SetBkColor(m_mark.m_background);
        oldMode = m_dc->SetBkMode(m_mark.m_background == 0xFFFFFF ? TRANSPARENT : OPAQUE);
    }
    m_dc->TextOut(x, y, CString(text.c_str()));
    if (marked) {
        m_dc->SetTextColor(oldText);
        m_dc->SetBkColor(oldBack);
        m_dc->SetBkMode(oldMode);
    }
    if (m_mark.m_frame) {
        TEXTMETRICW metrics {};
        m_dc->GetTextMetrics(&metrics);
        const int right = x + TextWidth(text);
        const POINT frame[] = { { x - 1, y - 1 }, { right + 1, y - 1 }, { right + 1, y + metrics.tmHeight + 1 },
            { x - 1, y + metrics.tmHeight + 1 }, { x - 1, y - 1 } };
        ::Polyline(m_dc->GetSafeHdc(), frame, 5);
    }
}

// The longest prefix that fits with "..." after it; empty when even "..." does not fit.
std::string CPrint::Shorten(const std::string& text, int room, int& widthBefore)
{
    const int dots = TextWidth("...");
    widthBefore = 0;
    if (dots > room)
        return {};
    std::string cut = text;
    // With room for 100 pixels and dots 12 wide, characters are dropped from the end until the
    // rest takes at most 88.
    while (!cut.empty() && TextWidth(cut) + dots > room)
        cut.pop_back();
    widthBefore = TextWidth(cut);
    return cut + "...";
}

void CPrint::PrintLine(int fontSlot, int align, int left, int right, int clear, const CellMark& mark)
{
    // DrawText reads the mark from the member, so it is set for this one line and reset for those
    // that follow.
    m_mark = mark;
    PrintLine(fontSlot, align, left, right, clear);
    m_mark = CellMark();
}

void CPrint::PrintLine(int fontSlot, int align, int left, int right, int clear)
{
    // Equal edges, usually 0 and 0, stand for the full width between the margins.
    if (left == right) {
        left = m_margins[2];
        right = m_margins[3];
    }
    const int l = PageToDeviceX(left);
    const int r = PageToDeviceX(right);
    SelectFont(fontSlot);
    const int oldMode = HasPrinterDC() ? m_dc->SetBkMode(TRANSPARENT) : 0;
    // An alignment outside these four means flowing text, wrapped from the current position.
    // kAlignNone draws nothing but can still clear the line.
    if (align != kAlignLeft && align != kAlignCentre && align != kAlignRight && align != kAlignNone) {
        PrintWrapped(l, r);
    } else if (align != kAlignNone) {
        std::string text = m_line;
        int width = TextWidth(text);
        int widthBefore = width;
        // The ellipsis shortens one line: a cell of several (a merged fault's locations) keeps
        // the lines the table gave it.
        if (m_ellipsis && width > r - l && text.find("\r\n") == std::string::npos) {
            text = Shorten(m_line, r - l, widthBefore);
            m_line = text;
            width = TextWidth(text);
        }
        const int y = PageToDeviceY(m_y);
        if (align == kAlignLeft) {
            DrawText(l, y, text);
            m_x = DeviceToPageX(l + widthBefore);
        } else if (align == kAlignCentre) {
            // Between pixels 100 and 500 a text 120 wide starts at 240 and ends at 360.
            const int start = l / 2 + r / 2 - width / 2;
            DrawText(start, y, text);
            m_x = DeviceToPageX(start + width);
        } else {
            DrawText(r - width, y, text);
            m_x = right;
        }
    }
    if (HasPrinterDC())
        m_dc->SetBkMode(oldMode);
    if (clear)
        m_line.clear();
}

void CPrint::PrintWrapped(int left, int right)
{
    int x = PageToDeviceX(m_x);
    const int minimum = m_useMargins ? left : PageToDeviceX(kNoMarginOrigin);
    x = std::max(x, minimum);
    int y = PageToDeviceY(m_y);
    // NewLine may turn the page and rebuild m_line on the way, so the loop works on a copy.
    const std::string text = m_line;
    const int slot = m_currentSlot;
    std::size_t start = 0;
    while (start < text.size()) {
        bool lineBreak = false;
        const std::size_t end = wordEnd(text, start, lineBreak);
        std::string word = text.substr(start, end - start);
        int width = TextWidth(word);
        if (x + width > right) {
            // A word wider than the whole line would not fit on the next one either, so with the
            // ellipsis on it is shortened into the room left here.
            if (m_ellipsis && width > right - left) {
                int before = 0;
                word = Shorten(word, right - x, before);
                width = TextWidth(word);
            } else {
                NewLine(1, slot);
                x = PageToDeviceX(m_x);
                y = PageToDeviceY(m_y);
            }
        }
        DrawText(x, y, word);
        x += width;
        start = end;
        if (lineBreak) {
            // The word ended before the CR LF pair, so both characters are skipped.
            start += 2;
            NewLine(1, slot);
            SelectFont(slot);
            x = PageToDeviceX(m_x);
            y = PageToDeviceY(m_y);
        }
    }
    m_x = DeviceToPageX(x);
}

void CPrint::NewLine(int count, int fontSlot)
{
    // Counts calls, not lines: NewLine(3, 0) adds 1.
    ++m_lineCounter;
    for (int i = 0; i < count; ++i) {
        m_y += GetLineHeight(fontSlot);
        m_x = PageTopX();
        const bool full = m_useMargins ? m_y > m_margins[1] : m_y > kNoMarginBottom;
        // While m_holdPage is set the position may run past the bottom without a page turn.
        if (!full || m_holdPage)
            continue;
        EndPage();
        // The page header is printed through the same line buffer, so unprinted text is put aside
        // and added again on the new page.
        const std::string pending = m_line;
        m_line.clear();
        BeginPage();
        m_line.clear();
        AppendText(pending.c_str());
    }
}

void CPrint::BeginSection(int x, int y, int width, const char* title, int fontSlot, int extendToBottom)
{
    // Sections do not nest: a second one is ignored until EndSection.
    if (m_section.m_open)
        return;
    m_section.m_x = x;
    m_section.m_y = y;
    m_section.m_width = width;
    m_section.m_font = fontSlot;
    m_section.m_extendToBottom = extendToBottom;
    m_section.m_title = bounded(title, kSectionTitleLimit);
    m_drawSides = 0;
    DrawSectionFrame(x, y, width, GetLineHeight(fontSlot), m_section.m_title.c_str(), fontSlot, 0);
    // The title changes after the first bar is drawn, so the added words appear on continuation
    // pages alone.
    m_section.m_title = (m_section.m_title + " " + m_continued).substr(0, kSectionTitleLimit);
    m_drawSides = 1;
    // Set last, because the frame's NewLine may turn the page, and the new page would otherwise
    // continue a section that is still being opened.
    m_section.m_open = 1;
}

int CPrint::EndSection()
{
    if (!m_section.m_open)
        return 0;
    // Cleared before the frame is drawn, so a page turn from its NewLine does not close or
    // continue the section again.
    m_section.m_open = 0;
    m_drawTitleBar = 0;
    DrawSectionFrame(m_section.m_x, m_section.m_y, m_section.m_width, m_y - m_section.m_y, m_section.m_title.c_str(),
        m_section.m_font, 1);
    m_drawTitleBar = 1;
    return 1;
}

void CPrint::DrawSectionFrame(int x, int y, int width, int height, const char* title, int fontSlot, int advance)
{
    if (HasPrinterDC())
        m_dc->SetBkMode(TRANSPARENT);
    SelectFont(fontSlot);
    const int leftEdge = x - m_cellInset;
    const int rightEdge = x + width + m_cellInset;
    const int frameHeight = height + GetLineHeight(fontSlot);
    std::string text = "  " + std::string(title ? title : "") + "   ";
    CSize size = HasPrinterDC() ? m_dc->GetTextExtent(CString(text.c_str())) : CSize();
    int titleWidth = DeviceToPageX(size.cx);
    const int barOffset = static_cast<int>(DeviceToPageY(size.cy) * m_ruleOffset);
    // An offset from x: margins at 1000 and 9000 with a title 2000 wide give 3000.
    int centring = (m_margins[3] - m_margins[2]) / 2 - titleWidth / 2;
    // A title wider than its frame starts at the frame's left edge, shortened to end at its right.
    if (m_titleWithinFrame && titleWidth > rightEdge - leftEdge) {
        int shortened = 0;
        text = Shorten(text, PageToDeviceX(rightEdge) - PageToDeviceX(leftEdge), shortened);
        titleWidth = DeviceToPageX(TextWidth(text));
        centring = leftEdge - x;
    }
    SetPosition(x + centring, y);
    if (m_drawTitleBar) {
        AppendText(text.c_str());
        PrintLine(fontSlot, kAlignFlow, 0, 0, 1);
    }
    const int bar = y + barOffset;
    if (m_drawTitleBar) {
        // The rule is drawn in two parts, leaving a gap for the title.
        DrawLine(leftEdge, bar, leftEdge + centring, bar);
        DrawLine(leftEdge + centring + titleWidth, bar, rightEdge, bar);
    }
    if (m_drawSides) {
        DrawLine(leftEdge, bar, leftEdge, bar + frameHeight);
        DrawLine(rightEdge, bar, rightEdge, bar + frameHeight);
        DrawLine(leftEdge, bar + frameHeight, rightEdge, bar + frameHeight);
    }
    SetPosition(m_margins[2], advance ? y + frameHeight : y);
    // With no more than a line left above the bottom margin no line is added, so a frame that just
    // fits does not turn the page. Past the margin NewLine does turn it, unless the page is held.
    if (GetSpaceLeft() > GetLineHeight(0) || m_y > m_margins[1])
        NewLine(1, 0);
}

void CPrint::DrawLine(int x1, int y1, int x2, int y2)
{
    if (m_measureOnly || !HasPrinterDC())
        return;
    m_dc->MoveTo(PageToDeviceX(x1), PageToDeviceY(y1));
    m_dc->LineTo(PageToDeviceX(x2), PageToDeviceY(y2));
}

// Lets a caller lay something out on trial and go back. There is one saved state, so a second call
// replaces the first; the line buffer, the fonts and an open section are not part of it.
void CPrint::SaveState()
{
    m_saved = Saved { m_x, m_y, m_measureOnly, m_pageNumber, m_margins };
    m_measureOnly = 1;
}

void CPrint::RestoreState()
{
    m_x = m_saved.m_x;
    m_y = m_saved.m_y;
    if (m_measureOnly != m_saved.m_measureOnly)
        SetMeasureOnly(m_saved.m_measureOnly);
    m_pageNumber = m_saved.m_pageNumber;
    m_margins = m_saved.m_margins;
}

int CPrint::CheckThermalPrinter(const char* printerName)
{
    std::string name = printerName ? printerName : "";
    m_thermal = name.find("LTP1245") != std::string::npos ? 1 : 0;
    return m_thermal;
}

int CPrint::IsThermalPrinterBusy()
{
    HANDLE printer = nullptr;
    if (!OpenPrinterW(u"LTP1245 driver from DDK", &printer, nullptr))
        return 0;
    DWORD needed = 0;
    DWORD returned = 0;
    // The first call has no buffer and only asks for the size needed. A size of 0 means an empty
    // queue, which is reported as not busy.
    EnumJobsW(printer, 0, 0xFFFF, 2, nullptr, 0, &needed, &returned);
    std::vector<BYTE> buffer(needed);
    int busy = 0;
    // Jobs may be added between the two calls; if the buffer has become too small the call fails
    // and the printer counts as not busy.
    if (needed && EnumJobsW(printer, 0, 0xFFFF, 2, buffer.data(), needed, &needed, &returned)) {
        const auto* jobs = reinterpret_cast<const JOB_INFO_2W*>(buffer.data());
        for (DWORD i = 0; i < returned; ++i)
            busy |= (jobs[i].Status & JOB_STATUS_PRINTING) ? 1 : 0;
    }
    ClosePrinter(printer);
    return busy;
}

} // namespace qvtp
