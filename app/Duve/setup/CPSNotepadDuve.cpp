#include "app/Duve/setup/CPSNotepadDuve.h"

#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/setup/NotepadResource.h"
#include "platform/gdi/GdiApi.h"

#include <cstdlib>

namespace {

CString tabTitle(UINT id, const char* english)
{
    return CString(ProgramString(id, english).c_str());
}

} // namespace

CPSNotepadDuve::CPSNotepadDuve(DWORD flags)
    : m_job(flags)
    , m_pFiber(std::make_unique<CPPNotepadFiberDuve>(flags))
    , m_pComment(std::make_unique<CPPNotepadCommentDuve>(flags))
{
}

CPSNotepadDuve::~CPSNotepadDuve() = default;

void CPSNotepadDuve::setTabHeight(CWnd& fontSource, double factor)
{
    HFONT font = fontSource.GetFontHandle();
    if (!font)
        return;
    LOGFONTW face{};
    ::GetObjectW(font, sizeof face, &face);
    GetTabCtrl().SetItemSize(0, static_cast<int>(factor * std::abs(face.lfHeight)));
}

BOOL CPSNotepadDuve::Create(DWORD style, const RECT& rect, CWnd* parent)
{
    if (!CXCustomSheet::Create(style, rect, parent))
        return FALSE;
    CString titles[3] = {tabTitle(IDS_NOTEPAD_FIBER_TAB, "Fiber"), tabTitle(IDS_NOTEPAD_JOB_TAB, "Job"),
        tabTitle(IDS_NOTEPAD_COMMENTS_TAB, "Comments")};
    for (CString& title : titles)
        PadTitle(title, kTitleWidth);
    if (parent)
        setTabHeight(*parent, 2.4);
    m_pFiber->Create(this);
    m_job.Create(this);
    m_pComment->Create(this);
    AddPage(m_pFiber.get(), titles[0]);
    AddPage(&m_job, titles[1]);
    AddPage(m_pComment.get(), titles[2]);
    if (HFONT font = m_pFiber->GetFontHandle())
        GetTabCtrl().SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    setTabHeight(*m_pFiber, 2.9);
    return TRUE;
}

CNotepadPageDuve* CPSNotepadDuve::Page(int index)
{
    CNotepadPageDuve* pages[3] = {m_pFiber.get(), &m_job, m_pComment.get()};
    return index >= 0 && index < 3 ? pages[index] : nullptr;
}
