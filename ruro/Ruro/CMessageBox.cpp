#include "ruro/Ruro/CMessageBox.h"

#include "platform/framework/CWinApp.h"

CMessageBox::CMessageBox(LPCSTR text, LPCSTR caption, UINT style, UINT options, CFont* font, CMultLang* table,
    const RuroPictureDescription* picture)
    : CMultlangMessageBox(text, caption, style, options, font, picture), m_pTable(table)
{
}

CMessageBox::~CMessageBox() = default;

CFont* CMessageBox::createFont()
{
    RECT desktop{};
    ::GetClientRect(::GetDesktopWindow(), &desktop);
    auto* font = new CFont;
    font->CreateFont((desktop.bottom - desktop.top) * 15 / 480, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "ARIAL");
    return font;
}

BOOL CMessageBox::OnInitDialog()
{
    if (!m_pTable) {
        m_ownTable = std::make_unique<CMultLang>();
        m_pTable = m_ownTable.get();
    }
    m_pTable->SetCurrentAlias("MLQVT");
    m_pTable->GetDlgTexts("COMMON");
    BOOL result = CMultlangMessageBox::OnInitDialog();
    m_pTable->SetCurrentAlias(1);
    return result;
}

CString CMessageBox::buttonText(UINT, LPCSTR control, LPCSTR english)
{
    return m_pTable->GetCtlText(control, "0", english, 60);
}

CString CMessageBox::defaultCaption()
{
    if ((m_style & 0x30) == 0x30 || (m_style & 0x40))
        return m_pTable->GetCtlText("WARNING", "0", "Warning", 75);
    if (m_style & 0x10)
        return m_pTable->GetCtlText("ERROR", "0", "Error", 75);
    return CMultlangMessageBox::defaultCaption();
}
