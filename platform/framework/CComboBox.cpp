/*
 * Converts between the framework's text and the UTF-16 the combo box messages carry. Each
 * converted string stays in a local until SendMessage returns, since the message holds just a
 * pointer to it.
 */
#include "platform/framework/CComboBox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("ComboBox", "", style, rect, parent, id);
}

int CComboBox::AddString(LPCTSTR text)
{
    auto wide = CString(text).toUtf16();
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

int CComboBox::InsertString(int index, LPCTSTR text)
{
    auto wide = CString(text).toUtf16();
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.c_str())));
}

void CComboBox::GetLBText(int index, CString& text) const
{
    auto length = GetLBTextLen(index);
    // The control answers CB_ERR, which is negative, for an index it does not have; the caller
    // then gets an empty text.
    if (length < 0) {
        text.Empty();
        return;
    }
    // CB_GETLBTEXT also writes a terminator, hence one unit more than the length.
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    auto copied = static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data())));
    // Cuts off the terminator, and turns an error reply into an empty text.
    buffer.resize(static_cast<std::size_t>(std::max(copied, 0)));
    text = CString(buffer);
}

int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const
{
    auto wide = CString(text).toUtf16();
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(wide.c_str())));
}

int CComboBox::SelectString(int startAfter, LPCTSTR text)
{
    auto wide = CString(text).toUtf16();
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(wide.c_str())));
}
