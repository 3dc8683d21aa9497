/*
 * Reads a message box into a ShownBox: it first settles whether the window is the program's
 * multilingual box, and only then asks its child controls for their text and fonts, passing over
 * buttons that are missing or hidden.
 */
#include "app/Duve/tests/ShownBox.h"

#include "app/Duve/files/CMultlangMessageBox4.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CWnd.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

namespace {

std::string textOf(HWND window)
{
    char16_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return utf16ToUtf8(text);
}

HFONT fontOf(HWND window)
{
    return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
}

} // namespace

ShownBox ShownBox::Read(HWND box)
{
    ShownBox seen;
    seen.multilingual = dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(box)) != nullptr;
    if (!seen.multilingual)
        return seen;
    HWND text = ::GetDlgItem(box, CMultlangMessageBox::kTextId);
    seen.text = textOf(text);
    // The text's font goes in before the buttons' fonts, so the button at words[0] and buttons[0]
    // has its font at fonts[1].
    seen.fonts.push_back(fontOf(text));
    // The four-button box puts its fourth after the animation's id.
    for (const int id : {CMultlangMessageBox::kFirstButtonId, CMultlangMessageBox::kFirstButtonId + 1,
             CMultlangMessageBox::kFirstButtonId + 2, CMultlangMessageBox4::kFourthButtonId}) {
        HWND button = ::GetDlgItem(box, id);
        if (!button || !::IsWindowVisible(button))
            continue;
        seen.words.push_back(textOf(button));
        seen.fonts.push_back(fontOf(button));
        seen.buttons.push_back(id);
    }
    return seen;
}
