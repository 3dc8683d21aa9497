#include "platform/framework/CListBox.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("ListBox", "", style, rect, parent, id);
}

int CListBox::AddString(LPCTSTR text)
{
    auto wide = CString(text).toUtf16();
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

int CListBox::InsertString(int index, LPCTSTR text)
{
    auto wide = CString(text).toUtf16();
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.c_str())));
}

int CListBox::GetText(int index, CString& text) const
{
    auto length = GetTextLen(index);
    if (length < 0)
        return length;
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    auto copied = static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data())));
    buffer.resize(static_cast<std::size_t>(std::max(copied, 0)));
    text = CString(buffer);
    return copied;
}

int CListBox::FindString(int startAfter, LPCTSTR text) const
{
    auto wide = CString(text).toUtf16();
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(wide.c_str())));
}

int CListBox::FindStringExact(int startAfter, LPCTSTR text) const
{
    auto wide = CString(text).toUtf16();
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(wide.c_str())));
}

int CListBox::SelectString(int startAfter, LPCTSTR text)
{
    auto wide = CString(text).toUtf16();
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(wide.c_str())));
}
