#include "ruro/Ruro/CCustomSheet.h"

#include "platform/framework/CFont.h"

#include <cstdlib>

void CCustomSheet::ResizeTabs()
{
    HFONT handle = m_tab.GetFontHandle();
    LOGFONTW font{};
    if (!handle || !::GetObjectW(handle, sizeof font, &font))
        return;
    // A font asked by character height has a negative lfHeight: the row takes its size.
    m_tab.SetItemSize(CSize(0, static_cast<int>(std::abs(font.lfHeight) * 2.4)));
}
