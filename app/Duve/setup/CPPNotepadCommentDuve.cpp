#include "app/Duve/setup/CPPNotepadCommentDuve.h"

#include "app/Duve/setup/NotepadResource.h"

namespace {

constexpr NotepadField kCommentFields[] = {
    {IDC_NOTEPAD_COMMENT, CDataNotepadDuve::Comment, CPPNotepadCommentDuve::kLongestComment, "Comments",
        NotepadField::MultiLine, true},
};

} // namespace

CPPNotepadCommentDuve::CPPNotepadCommentDuve(DWORD flags) : CNotepadPageDuve(IDD_NOTEPAD_COMMENT, flags, kCommentFields) { }

BOOL CPPNotepadCommentDuve::OnInitDialog()
{
    CNotepadPageDuve::OnInitDialog();
    EnableLine(CDataNotepadDuve::Comment, !HasFlag(kReadOnly));
    GetDlgItem(IDC_NOTEPAD_INFORMATION)->ShowWindow(HasFlag(kShowInformation) ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void CPPNotepadCommentDuve::Fill(const CDataNotepadDuve& data)
{
    CNotepadPageDuve::Fill(data);
    SetDlgItemText(IDC_NOTEPAD_INFORMATION, data[CDataNotepadDuve::Information]);
}
