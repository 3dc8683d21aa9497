#include "controls/XMoreCtrl/SeparatorDrawing.h"

#include "platform/activex/ControlApi.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace {

constexpr int kCheckSize = 13;
constexpr int kCaptionAfterCheck = 18;

} // namespace

SeparatorGeometry SeparatorGeometry::compute(double captionWidth, double captionHeight, int x0, int width)
{
    SeparatorGeometry geometry;
    geometry.checkTop = std::max(0, static_cast<int>(RoundHalfEven(std::floor(captionHeight / 2) - 6)));
    const auto top = static_cast<LONG>(std::floor(captionHeight / 2));
    geometry.line = {static_cast<LONG>(RoundHalfEven(captionWidth + x0 + 4)), top,
        static_cast<LONG>(RoundHalfEven(width - 1.0)), top + 5};
    return geometry;
}

unsigned SeparatorCheckState(long value, bool enabled, bool flat)
{
    unsigned state = DFCS_BUTTONCHECK;
    if (!enabled)
        state |= DFCS_INACTIVE;
    if (value == 1)
        state |= DFCS_CHECKED;
    else if (value == 2)
        state |= DFCS_CHECKED | DFCS_BUTTON3STATE;
    if (flat)
        state |= DFCS_FLAT;
    return state;
}

void DrawSeparator(CControlSurface& surface, const std::u16string& caption, std::optional<unsigned> checkState)
{
    HDC dc = surface.Dc();
    const double w = surface.TextWidth(caption);
    const double h = surface.TextHeight(caption);
    int x0 = 0;
    const auto geometry = SeparatorGeometry::compute(w, h, checkState ? kCaptionAfterCheck : 0, surface.PixelSize().cx);
    if (checkState) {
        surface.Cls();
        RECT box{0, geometry.checkTop, kCheckSize, geometry.checkTop + kCheckSize};
        DrawFrameControl(dc, &box, DFC_BUTTON, *checkState);
        x0 = kCaptionAfterCheck;
    }
    {
        CControlSurface::SelectedFont font(dc, surface.m_font.get());
        SetTextColor(dc, TranslateColor(surface.m_foreColor));
        SetBkMode(dc, TRANSPARENT);
        const std::string text = utf16ToUtf8(caption);
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text.c_str()), text.size(), x0, 0, 0, 0,
            DST_PREFIXTEXT | (surface.m_enabled ? 0 : DSS_DISABLED));
    }
    RECT line = geometry.line;
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
}

std::optional<std::u16string> SeparatorAccessKey(const std::u16string& caption)
{
    const auto p = caption.find(u'&');
    if (p == std::u16string::npos || p + 1 >= caption.size())
        return std::nullopt;
    char16_t key = caption[p + 1];
    if (key < 0x80)
        key = static_cast<char16_t>(std::towlower(key));
    return std::u16string(1, key);
}

LRESULT CopyWindowText(const std::u16string& text, WPARAM bufferChars, LPARAM buffer)
{
    auto* out = reinterpret_cast<char16_t*>(buffer);
    if (!out || bufferChars == 0)
        return 0;
    const std::size_t copied = std::min<std::size_t>(text.size(), bufferChars - 1);
    std::copy_n(text.data(), copied, out);
    out[copied] = u'\0';
    return static_cast<LRESULT>(copied);
}
