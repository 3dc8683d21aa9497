#include "app/Duve/setup/CNotepadPageDuve.h"

#include "app/Duve/core/CQvtAlphaNumEdit.h"
#include "app/Duve/setup/CQvtNumericEdit.h"

#include <algorithm>

CNotepadPageDuve::CNotepadPageDuve(UINT templateId, DWORD flags, std::span<const NotepadField> fields)
    : CXCustomPage(templateId, nullptr), m_nTemplateId(templateId), m_flags(flags), m_fields(fields)
{
}

CNotepadPageDuve::~CNotepadPageDuve() = default;

BOOL CNotepadPageDuve::OnInitDialog()
{
    CXCustomPage::OnInitDialog();
    for (const NotepadField& field : m_fields) {
        std::unique_ptr<CEdit> edit;
        if (field.kind == NotepadField::Numeric) {
            edit = std::make_unique<CQvtNumericEdit>();
        } else {
            auto text = std::make_unique<CQvtAlphaNumEdit>();
            if (field.keyboardTitle)
                text->SetTitle(field.keyboardTitle);
            edit = std::move(text);
        }
        edit->SubclassDlgItem(field.id, this);
        if (field.limit > 0)
            edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(field.limit), 0);
        edit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(1, 1));
        m_edits.push_back(std::move(edit));
    }
    return TRUE;
}

const NotepadField* CNotepadPageDuve::fieldOf(int line) const
{
    const auto found = std::find_if(m_fields.begin(), m_fields.end(), [line](const NotepadField& f) { return f.line == line; });
    return found == m_fields.end() ? nullptr : &*found;
}

void CNotepadPageDuve::Fill(const CDataNotepadDuve& data)
{
    for (const NotepadField& field : m_fields)
        SetDlgItemText(field.id, data[field.line]);
}

void CNotepadPageDuve::Store(CDataNotepadDuve& data) const
{
    for (const NotepadField& field : m_fields) {
        if (field.stored)
            GetDlgItemText(field.id, data[field.line]);
    }
}

CString CNotepadPageDuve::GetLine(int line) const
{
    CString text;
    if (const NotepadField* field = fieldOf(line))
        GetDlgItemText(field->id, text);
    return text;
}

void CNotepadPageDuve::SetLine(int line, const CString& text)
{
    if (const NotepadField* field = fieldOf(line))
        SetDlgItemText(field->id, text);
}

void CNotepadPageDuve::OfferLine(int line, const CString& text)
{
    const NotepadField* field = fieldOf(line);
    CWnd* edit = field ? GetDlgItem(field->id) : nullptr;
    if (!edit || text.IsEmpty() || !edit->IsWindowEnabled() || !GetLine(line).IsEmpty())
        return;
    SetDlgItemText(field->id, text);
}

void CNotepadPageDuve::ClearEditable()
{
    for (const NotepadField& field : m_fields) {
        if (field.kind == NotepadField::Text || field.kind == NotepadField::MultiLine)
            SetDlgItemText(field.id, "");
    }
}

void CNotepadPageDuve::EnableLine(int line, bool enable)
{
    if (const NotepadField* field = fieldOf(line))
        GetDlgItem(field->id)->EnableWindow(enable ? TRUE : FALSE);
}
