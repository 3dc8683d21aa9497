/*
 * Paints a coloured tab control into an off-screen image and answers its window's messages.
 * Property changes that affect the look go through changed, which notifies the container and then
 * calls Draw; loading and WM_SIZE call Draw directly. Draw layers the face pieces, picture,
 * caption and focus frame in that order, so later ones cover earlier ones, and then invalidates
 * the control. OnDraw paints from the finished image only. The painting helpers work on m_surface
 * and rely on the drawing scope that Draw opens around them.
 */
#include "controls/ReraTabCtrl/CColorTab.h"

#include "controls/ReraTabCtrl/TabGeometry.h"
#include "controls/ReraTabCtrl/TabPieces.h"
#include "controls/common/BackImagePaint.h"
#include "controls/common/StockEvents.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlApi.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScopedFlag.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/VirtualKeys.h"

#include <utility>
#include <vector>

namespace {

// The caption's lines: CR LF and a lone CR end a line as LF does.
std::vector<std::u16string> tabCaptionLines(std::u16string caption)
{
    std::u16string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The CR of a CR LF pair is dropped so that the pair ends one line, not two: A, CR, LF, B,
        // CR, C gives the three lines A, B and C.
        if (caption[i] == u'\r' && i + 1 < caption.size() && caption[i + 1] == u'\n')
            continue;
        text += caption[i] == u'\r' ? u'\n' : caption[i];
    }
    // Starting with one line makes an empty text yield one empty line, and a closing line break
    // yield a last empty line that still takes up height.
    std::vector<std::u16string> lines(1);
    for (char16_t c : text) {
        if (c == u'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

SIZE clientSizeOf(const CWnd& window)
{
    CRect bounds;
    // Draw can run before the window exists, for instance while properties load, so the query
    // depends on the handle.
    if (window.m_hWnd)
        ::GetClientRect(window.m_hWnd, &bounds);
    return SIZE{bounds.Width(), bounds.Height()};
}

} // namespace

CColorTab::CColorTab()
{
    m_surface.m_scaleMode = ScaleMode::Pixels;
    // The same white as the ForeColor default in DoPropExchange, so a new tab and one loaded
    // without a stored colour agree.
    m_surface.m_foreColor = 0xFFFFFF;
}

// The container is told before the redraw, and the result is Draw's: setting a Color without
// pieces returns the failure after the notification has gone out.
HRESULT CColorTab::changed(LPCTSTR name)
{
    PropertyChanged(name);
    return Draw();
}

HRESULT CColorTab::StockPropertyChanged(StockProperty property) { return changed(StockPropertyName(property)); }

HRESULT CColorTab::put_HelpFile(BSTR newVal)
{
    // A null BSTR has length 0 and empties the path. Going by the BSTR's length instead of a
    // terminator keeps embedded nulls.
    m_helpFile.assign(newVal ? newVal : u"", SysStringLen(newVal));
    componentHelpFile() = m_helpFile;
    return S_OK;
}

HRESULT CColorTab::get_HelpFile(BSTR* pVal) { return textOut(m_helpFile, pVal); }

// A new tab shows the name its container gave it; the first resize draws it.
HRESULT CColorTab::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    m_caption = AmbientDisplayName();
    return hr;
}

void CColorTab::DoPropExchange(CPropExchange* px)
{
    // The exchange runs on local copies for these three: when saving they carry the members out,
    // and when loading they are copied back below.
    BOOL selected = m_selected;
    CString caption{std::u16string_view(m_caption)};
    CString helpFile{std::u16string_view(m_helpFile)};
    PX_ForeColor(px, m_surface, 0xFFFFFF);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, AmbientFontObject().get());
    // The container's name is the default here as in InitNew, so a tab stored without a caption
    // still shows a name.
    PX_String(px, "Caption", caption, CString(AmbientDisplayName()));
    PX_Picture(px, "Picture", m_picture);
    PX_Bool(px, "Selected", selected, TRUE);
    PX_Long(px, "Color", m_color, 0);
    PX_String(px, "HelpFile", helpFile, "");
    PX_Long(px, "HelpID", m_helpId, 0);
    // Saving ends here. The steps below bring the members, the window, the shared help file and
    // the image into line with the loaded values.
    if (!px->IsLoading())
        return;
    m_selected = selected != FALSE;
    m_caption = caption.toUtf16();
    m_helpFile = helpFile.toUtf16();
    ApplyEnabledToWindow();
    componentHelpFile() = m_helpFile;
    Draw();
}

HRESULT CColorTab::paintPieces(HDC dc, SIZE size)
{
    // Builds the ids that CreateTabPiece takes apart: colour 2, selected, piece 5 gives 3000 + 9 +
    // 100 + 5 = 3114, and the 9 moves the piece number on to the selected set.
    const int base = 1000 * (m_color + 1) + (m_selected ? 9 : 0);
    for (const TabPiecePlace& place : TabPiecePlaces(size.cx, size.cy)) {
        HRESULT hr = DrawTabPiece(dc, base + 100 + place.piece, place.x, place.y, place.width, place.height);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// Icons and bitmaps go through DrawStateA on the dark colour's brush, as a silhouette while
// disabled; any other picture is painted as it is.
HRESULT CColorTab::paintPicture(HDC dc, SIZE size, OLE_COLOR dark)
{
    const SIZE pixels = PictureSizeInPixels(m_picture.get());
    // Height 0 tells TabPicturePosition that there is no caption, so the picture is centred in the
    // full face.
    const double captionHeight = m_caption.empty() ? 0 : m_surface.TextHeight(m_caption);
    const TabPoint at = TabPicturePosition(size.cx, size.cy, pixels.cx, pixels.cy, captionHeight, m_selected);
    auto picture = comQuery<IPicture>(m_picture.get());
    // Starting from PICTYPE_NONE sends a picture without IPicture to PaintPicture, so the code
    // after that branch can use the pointer unchecked.
    SHORT type = PICTYPE_NONE;
    if (picture)
        picture->get_Type(&type);
    if (type != PICTYPE_ICON && type != PICTYPE_BITMAP)
        return m_surface.PaintPicture(m_picture.get(), at.x, at.y);
    HANDLE handle = nullptr;
    picture->get_Handle(&handle);
    LOGBRUSH log{BS_SOLID, TranslateColor(dark), 0};
    HBRUSH brush = CreateBrushIndirect(&log);
    // DrawState uses the brush only with DSS_MONO, so an enabled picture keeps its own colours.
    UINT flags = (type == PICTYPE_ICON ? DST_ICON : DST_BITMAP) | (m_surface.m_enabled ? 0 : DSS_MONO);
    DrawStateA(dc, brush, nullptr, reinterpret_cast<LPARAM>(handle), 0, static_cast<int>(at.x),
        static_cast<int>(at.y), 0, 0, flags);
    // The brush was created here and must be freed here; the image handle still belongs to the
    // picture.
    DeleteObject(brush);
    return S_OK;
}

// Measures every line before printing any, because placing the block needs the number of lines.
// The points come back in line order, one for each line.
void CColorTab::paintCaption(SIZE size, OLE_COLOR dark, OLE_COLOR light)
{
    const auto lines = tabCaptionLines(m_caption);
    std::vector<TabLine> measures;
    for (const auto& line : lines)
        measures.push_back({m_surface.TextWidth(line), m_surface.TextHeight(line)});
    const auto points = TabCaptionPositions(size.cx, size.cy, measures, m_picture != nullptr, m_selected);
    // A disabled caption is embossed in the colour's pair; the property keeps its own colour.
    const OLE_COLOR foreColor = m_surface.m_foreColor;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        m_surface.m_currentX = points[i].x;
        m_surface.m_currentY = points[i].y;
        // The light copy goes down first at the line's own place, then the dark one over it, one
        // pixel up and left. With x at 20.5, light prints at 20.5 and dark at 19, as the tie
        // rounds to 20.
        if (!m_surface.m_enabled) {
            m_surface.m_foreColor = light;
            m_surface.Print(lines[i]);
            m_surface.m_currentX = static_cast<double>(RoundHalfEven(points[i].x) - 1);
            m_surface.m_currentY = static_cast<double>(RoundHalfEven(points[i].y) - 1);
            m_surface.m_foreColor = dark;
        }
        m_surface.Print(lines[i]);
    }
    m_surface.m_foreColor = foreColor;
}

// Light at the top and left outside, dark inside: an etched rectangle two pixels inside the face.
void CColorTab::paintFocusFrame(SIZE size, OLE_COLOR dark, OLE_COLOR light)
{
    // The frame starts at x 14, where the left pieces end. For a 100 x 30 tab the outer rectangle
    // runs from 14,2 to 96,26 and the inner one from 15,3 to 95,25.
    const double w = size.cx;
    const double h = size.cy;
    m_surface.Line(14, h - 4, w - 4, h - 4, dark);
    m_surface.Line(w - 4, h - 4, w - 4, 2, dark);
    m_surface.Line(15, 3, w - 5, 3, dark);
    m_surface.Line(15, 3, 15, h - 5, dark);
    m_surface.Line(14, 2, w - 4, 2, light);
    m_surface.Line(14, 2, 14, h - 4, light);
    m_surface.Line(15, h - 5, w - 5, h - 5, light);
    m_surface.Line(w - 5, h - 5, w - 5, 3, light);
}

HRESULT CColorTab::Draw()
{
    // A Draw reached from inside another returns at once, so the back image is never prepared
    // again while it is being painted.
    if (m_drawBusy)
        return S_OK;
    ScopedFlag guard(m_drawBusy);
    const SIZE size = clientSizeOf(m_window);
    HDC dc = m_back.Prepare(size);
    if (!dc)
        return S_OK;
    HRESULT hr = S_OK;
    {
        // The inner block limits how long the surface is tied to this device context: it ends
        // before the control is invalidated.
        CControlSurface::Drawing drawing(m_surface, dc, size);
        // Set on every draw because all the positions computed for the tab are in pixels.
        m_surface.m_scaleMode = ScaleMode::Pixels;
        hr = paintPieces(dc, size);
        const TabColourPair pair = TabColours(m_color);
        if (SUCCEEDED(hr) && m_picture)
            hr = paintPicture(dc, size, pair.dark);
        if (SUCCEEDED(hr)) {
            if (!m_caption.empty())
                paintCaption(size, pair.dark, pair.light);
            if (m_surface.m_enabled && m_hasFocus)
                paintFocusFrame(size, pair.dark, pair.light);
        }
    }
    // Also reached after a failed piece or picture, so what was painted up to then is shown while
    // the error goes back to the caller.
    InvalidateControl();
    return hr;
}

void CColorTab::OnDraw(CDC* dc, const CRect& bounds)
{
    PaintBackImage(dc->GetSafeHdc(), bounds, m_back, GetSysColor(COLOR_BTNFACE));
}

// Space or Enter released on the tab is a click, without KeyUp.
bool CColorTab::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_SIZE:
        Draw();
        return false;
    case WM_SETFOCUS:
        m_hasFocus = true;
        return false;
    case WM_KILLFOCUS:
        m_hasFocus = false;
        return false;
    case WM_KEYUP:
        if (wParam != VK_SPACE && wParam != VK_RETURN)
            break;
        Fire_Click();
        return true;
    default:
        break;
    }
    // The key handler runs only when the mouse handler returns false. Space and Enter releases
    // never get this far, having returned above.
    return FireSurfaceMouseEvents(*this, m_click, m_window, message, wParam, lParam, [](const MouseEventArgs& args) {
        return std::pair{static_cast<float>(args.x), static_cast<float>(args.y)};
    }) || FireStockKeyEvent(*this, message, wParam);
}
