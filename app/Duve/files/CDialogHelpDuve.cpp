/*
 * Fills an about box from three sources: string resources, registry values and texts the caller
 * passes before DoModal. OnInitDialog binds the controls through DoDataExchange, makes the fonts,
 * reads the contacts and builds the help file's path. OnUserGuide later opens that path, so it
 * depends on OnInitDialog having run.
 */
#include "app/Duve/files/CDialogHelpDuve.h"

#include "app/Duve/core/CFileVersionInfo.h"
#include "app/Duve/core/ProgramMessageBox.h"
#include "app/Duve/files/AboutDialogResource.h"
#include "app/SetupModel/SetupPath.h"

#include "platform/framework/DataExchange.h"
#include "platform/win/ShellApi.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CRegistryAccess.h"

#include <QString>

#include <cstdlib>

BEGIN_MESSAGE_MAP(CDialogHelpDuve, CDialog)
    ON_BN_CLICKED(IDC_ABOUT_USER_GUIDE, OnUserGuide)
    ON_COMMAND(ID_ABOUT_USER_GUIDE, OnUserGuide)
END_MESSAGE_MAP()

namespace {

constexpr const char* kShellKey = "SOFTWARE\\RERA\\SHELL";
constexpr const char* kProductKey = "SOFTWARE\\RERA\\Platform\\1.0\\Installed Products\\Products\\DUVE";
constexpr COLORREF kWhite = 0xFFFFFF;
// The order is that of m_texts, as DoDataExchange pairs the two by index; the array needs as many
// elements as there are ids here.
constexpr int kTextIds[] = { IDC_ABOUT_TITLE, IDC_ABOUT_MAKER, IDC_ABOUT_STREET, IDC_ABOUT_CITY, IDC_ABOUT_COUNTRY, IDC_ABOUT_NOTICE };
constexpr int kBoldIds[] = { IDC_ABOUT_CONTACT, IDC_ABOUT_TOLL_FREE_LABEL, IDC_ABOUT_PHONE_LABEL, IDC_ABOUT_FAX_LABEL,
    IDC_ABOUT_SOFTWARE, IDC_ABOUT_MODULE };
// Labels and values of the module block, hidden together when the caller gave no module data.
constexpr int kModuleIds[] = { IDC_ABOUT_MODULE, IDC_ABOUT_MODULE_ID_LABEL, IDC_ABOUT_SERIAL_LABEL, IDC_ABOUT_FIRMWARE_LABEL,
    IDC_ABOUT_MODULE_ID, IDC_ABOUT_SERIAL, IDC_ABOUT_FIRMWARE };

CString aboutText(UINT id)
{
    CString loaded;
    loaded.LoadString(id);
    return loaded;
}

// Read only: a missing value gives the default and nothing is written back.
CString contact(const char* name, const char* fallback)
{
    CRegistryAccess registry;
    return registry.GetStringFromRegistry(kShellKey, name, fallback, HKEY_LOCAL_MACHINE, false);
}

} // namespace

CDialogHelpDuve::CDialogHelpDuve(CWnd* parent)
    : CDialog(IDD_ABOUT_DUVE, parent)
{
}

CString CDialogHelpDuve::HelpFileIn(const CString& folder, const CString& name) { return folder + "\\" + name; }

void CDialogHelpDuve::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_ABOUT_MAIL, m_mailLink);
    DDX_Control(dx, IDC_ABOUT_WEB, m_webLink);
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        DDX_Control(dx, kTextIds[i], m_texts[i]);
}

void CDialogHelpDuve::MakeFonts()
{
    const CString face = aboutText(IDS_ABOUT_FONT_FACE);
    const int size = std::atoi(aboutText(IDS_ABOUT_FONT_SIZE).GetString());
    // CreatePointFont counts in tenths of a point: a size of 9 gives 80 (8 pt) for the notice and
    // 150 (15 pt) for the title.
    m_smallFont.CreatePointFont(size * 10 - 10, face);
    m_titleFont.CreatePointFont(size * 10 + 60, face);
    // Bold and underlined fonts start from the dialog's own font, so face and height match the
    // other controls.
    LOGFONTW dialogFont {};
    ::GetObjectW(GetFontHandle(), sizeof dialogFont, &dialogFont);
    LOGFONTW bold = dialogFont;
    bold.lfWeight = 700;
    m_boldFont.CreateFontIndirect(&bold);
    LOGFONTW underlined = dialogFont;
    underlined.lfUnderline = 1;
    m_underlineFont.CreateFontIndirect(&underlined);
}

void CDialogHelpDuve::ReadContacts()
{
    SetDlgItemText(IDC_ABOUT_STREET, contact("Address1", "2400 Parkway Boulevard"));
    // With the defaults the line reads "Lakeside (Ontario) K0A 1B0".
    SetDlgItemText(IDC_ABOUT_CITY,
        contact("City", "Lakeside") + " (" + contact("Province", "Ontario") + ") " + contact("PostalCode", "K0A 1B0"));
    SetDlgItemText(IDC_ABOUT_COUNTRY, contact("Country", "Canada"));
    SetDlgItemText(IDC_ABOUT_TOLL_FREE, contact("TollFree", "1 800 555-0100"));
    SetDlgItemText(IDC_ABOUT_PHONE, contact("Phone", "+1 613 555-0101"));
    SetDlgItemText(IDC_ABOUT_FAX, contact("Fax", "+1 613 555-0102"));
    // Read once and used twice, so the address shown and the address opened can't differ.
    const CString mail = contact("MailSupport", "support@rera.example");
    SetDlgItemText(IDC_ABOUT_MAIL, mail);
    m_mailLink.SetURL("mailto:" + mail);
    const CString web = contact("WebSupport", "https://www.rera.example/support");
    SetDlgItemText(IDC_ABOUT_WEB, web);
    m_webLink.SetURL(web);
}

BOOL CDialogHelpDuve::OnInitDialog()
{
    // Runs the data exchange that attaches m_texts and the links, so it must precede the colour
    // and font calls on them.
    CDialog::OnInitDialog();
    MakeFonts();
    // Their own white background, not the system's colour.
    for (auto& shown : m_texts) {
        shown.SetBackgroundColor(kWhite);
        shown.SetSystemColor(0);
    }
    // SetFont doesn't take ownership of a font; these are members so that they live as long as the
    // controls using them.
    GetDlgItem(IDC_ABOUT_TITLE)->SetFont(&m_titleFont);
    GetDlgItem(IDC_ABOUT_NOTICE)->SetFont(&m_smallFont);
    for (const int id : kBoldIds)
        GetDlgItem(id)->SetFont(&m_boldFont);
    m_mailLink.SetFont(&m_underlineFont);
    m_webLink.SetFont(&m_underlineFont);
    ReadContacts();
    CRegistryAccess registry;
    const CString folder = registry.GetStringFromRegistry(kProductKey, "Helppath", "C:\\Program Files\\RERA\\Crate\\Help", HKEY_LOCAL_MACHINE, false);
    m_strHelpFile = HelpFileIn(folder, aboutText(IDS_ABOUT_HELP_FILE));
    CFileVersionInfo version;
    // A null module handle stands for the running program. If no version can be read, the control
    // keeps its template text.
    if (version.Create(HMODULE(nullptr)))
        SetDlgItemText(IDC_ABOUT_VERSION, version.GetFileVersion());
    SetDlgItemText(IDC_ABOUT_TITLE, m_strTitle);
    SetDlgItemText(IDC_ABOUT_MODULE_ID, m_strModuleIdentification);
    SetDlgItemText(IDC_ABOUT_SERIAL, m_strSerialNumber);
    SetDlgItemText(IDC_ABOUT_FIRMWARE, m_strFirmwareVersion);
    // One non-empty value is enough to keep the whole block, with the missing values shown blank.
    if (m_strSerialNumber.IsEmpty() && m_strFirmwareVersion.IsEmpty() && m_strModuleIdentification.IsEmpty()) {
        for (const int id : kModuleIds)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    GetDlgItem(IDC_ABOUT_USER_GUIDE)->EnableWindow(TRUE);
    return TRUE;
}

// The help path is written as on the instrument; the opener is given the file it names here.
void CDialogHelpDuve::OnUserGuide()
{
    const auto native = FileSystemPath(m_strHelpFile);
    // Starts as "file not found", so a path that can't be mapped ends in the same message as a
    // missing file.
    INT_PTR answer = SE_ERR_FNF;
    if (native) {
        // ShellExecuteW needs UTF-16, while the mapped path is a narrow string that QString reads
        // as UTF-8.
        const auto file = QString::fromStdString(*native).toStdU16String();
        answer = reinterpret_cast<INT_PTR>(::ShellExecuteW(GetSafeHwnd(), u"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    }
    // ShellExecute answers 2 for a missing file and 3 for a missing path. Success, which is above
    // 32, and other errors return without a message.
    if (answer != 2 && answer != 3)
        return;
    // Shows the path as configured, not the mapped one.
    const CString message = aboutText(IDS_ABOUT_FILE_NOT_FOUND) + "\n(" + m_strHelpFile + ")";
    ProgramMessageBox(this, message, nullptr, MB_OK | MB_ICONWARNING);
}
