/*
 * Lets the user choose which parts make up a cable's automatic file name and shows the result as a
 * preview. OnInitDialog sets the controls from the naming record, leaving out parts the cable
 * cannot supply; after that the controls are the state, and the handlers work out the preview, the
 * enabled controls and the OK button from them. The choices reach the record in OnOK, but opening
 * the dialog can already clear the colour choice, and building a name can replace placeholder
 * prefixes in the cable.
 */
#include "app/Duve/setup/CSetupFileAutoNaming.h"

#include "app/Duve/core/DocumentName.h"
#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/CableTexts.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableSetupCable.h"
#include "app/SetupModel/NumberedName.h"
#include "platform/controls/DialogApi.h"

#include <string>

namespace {

struct Extension {
    int id;
    const char* code;
};

// The codes are what the record stores: showExtension compares them exactly and OnOK writes them
// back. A code missing here is treated as custom text.
constexpr Extension kExtensions[] = {
    { IDC_EXTENSION_TRC, "trc" },
    { IDC_EXTENSION_COLOR, "Color" },
    { IDC_EXTENSION_FIBER, "Fiber" },
    { IDC_EXTENSION_A_B, "A_B" },
    { IDC_EXTENSION_B_A, "B_A" },
};

constexpr int kComponents[] = { IDC_NAME_CABLE_ID, IDC_NAME_LOCATION_A, IDC_NAME_LOCATION_B, IDC_NAME_SUBSET_ID,
    IDC_NAME_FIBER_ID, IDC_NAME_COLOR_ID };

} // namespace

BEGIN_MESSAGE_MAP(CSetupFileAutoNaming, CDialog)
    ON_BN_CLICKED(IDC_USE_AUTONAMING, OnUseClicked)
    ON_BN_CLICKED(IDC_NAME_CABLE_ID, OnComponentClicked)
    ON_BN_CLICKED(IDC_NAME_LOCATION_A, OnComponentClicked)
    ON_BN_CLICKED(IDC_NAME_LOCATION_B, OnComponentClicked)
    ON_BN_CLICKED(IDC_NAME_SUBSET_ID, OnComponentClicked)
    ON_BN_CLICKED(IDC_NAME_FIBER_ID, OnFiberClicked)
    ON_BN_CLICKED(IDC_NAME_COLOR_ID, OnComponentClicked)
    ON_COMMAND_RANGE(IDC_EXTENSION_TRC, IDC_EXTENSION_CUSTOM, OnExtension)
    ON_EN_CHANGE(IDC_NAME_PREFIX, OnTextChanged)
    ON_EN_CHANGE(IDC_EXTENSION_TEXT, OnTextChanged)
    ON_EN_KILLFOCUS(IDC_NAME_PREFIX, OnPrefixLeft)
    ON_EN_KILLFOCUS(IDC_EXTENSION_TEXT, OnExtensionLeft)
END_MESSAGE_MAP()

CSetupFileAutoNaming::CSetupFileAutoNaming(CWnd* parent, CSerializableSetupCable& cable, int option, CString cableId,
    CString locationA, CString locationB)
    : CDialog(IDD_FILE_AUTONAMING, parent), m_cable(cable), m_option(option), m_cableId(std::move(cableId)),
      m_locationA(std::move(locationA)), m_locationB(std::move(locationB))
{
}

bool CSetupFileAutoNaming::checked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }

void CSetupFileAutoNaming::check(int id, bool on) { ::CheckDlgButton(m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED); }

void CSetupFileAutoNaming::enable(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on ? TRUE : FALSE);
}

CString CSetupFileAutoNaming::text(int id) const
{
    CString value;
    GetDlgItemText(id, value);
    return value;
}

bool CSetupFileAutoNaming::hasColourCode() const
{
    return m_cable.GetInfo().m_colourForm != CSerializableSetupCableInfo::NoColourCode;
}

bool CSetupFileAutoNaming::componentPossible(int id) const
{
    switch (id) {
    case IDC_NAME_CABLE_ID: return !m_cableId.IsEmpty();
    case IDC_NAME_LOCATION_A: return !m_locationA.IsEmpty();
    case IDC_NAME_LOCATION_B: return !m_locationB.IsEmpty();
    case IDC_NAME_SUBSET_ID: return m_cable.GetRibbon().m_inUse != 0;
    // A non-zero option makes the fibre number compulsory: OnInitDialog checks the box and this
    // keeps it locked.
    case IDC_NAME_FIBER_ID: return m_option == 0;
    // This is the colour part. The colour is looked up by the fibre's number, so it needs the
    // fibre box as well as a colour code.
    default: return checked(IDC_NAME_FIBER_ID) && hasColourCode();
    }
}

BOOL CSetupFileAutoNaming::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto& naming = m_cable.GetAutoNaming();
    SendDlgItemMessage(IDC_EXTENSION_TEXT, EM_LIMITTEXT, kLongestExtension, 0);
    SendDlgItemMessage(IDC_NAME_PREFIX, EM_LIMITTEXT, kLongestPrefix, 0);
    // Both custom parts take the custom label's word as the keyboard's title.
    const CString custom = GetDlgItem(IDC_NAME_PREFIX_LABEL)->GetWindowText();
    m_touchFields.Attach(*this, {{IDC_EXTENSION_TEXT, custom.GetString()}, {IDC_NAME_PREFIX, custom.GetString()}});
    // A non-zero option forces automatic naming and the fibre number on, whatever the record says.
    check(IDC_USE_AUTONAMING, m_option != 0 || naming.m_useAutonaming != 0);
    check(IDC_NAME_FIBER_ID, m_option != 0 || naming.m_includeFiberId != 0);
    // A part without text starts unchecked even if the record includes it, and OK then stores it
    // as not included.
    check(IDC_NAME_CABLE_ID, !m_cableId.IsEmpty() && naming.m_includeCableId != 0);
    check(IDC_NAME_LOCATION_A, !m_locationA.IsEmpty() && naming.m_includeLocationA != 0);
    check(IDC_NAME_LOCATION_B, !m_locationB.IsEmpty() && naming.m_includeLocationB != 0);
    check(IDC_NAME_SUBSET_ID, naming.m_includeSubsetId != 0);
    // Without a colour code the choice is cleared in the record itself, so it stays cleared even
    // if the dialog is cancelled.
    if (!hasColourCode())
        naming.m_includeColorId = 0;
    check(IDC_NAME_COLOR_ID, naming.m_includeColorId != 0);
    showExtension();
    // The format's own extension stands where the native one would.
    CString native = GetDlgItem(IDC_EXTENSION_TRC)->GetWindowText();
    native.Replace(".trc", SavedExtension(".trc", m_format));
    SetDlgItemText(IDC_EXTENSION_TRC, native);
    SetDlgItemText(IDC_NAME_PREFIX, naming.m_customPrefix);
    // These come last because they read the boxes, the extension and the prefix set above.
    updatePreview();
    updateEnables();
    updateOk();
    return TRUE;
}

void CSetupFileAutoNaming::showExtension()
{
    const CString& code = m_cable.GetAutoNaming().m_extension;
    // Custom holds until a known code matches: a stored "sor" matches none, so the custom button
    // is chosen and "sor" goes into its text field.
    int chosen = IDC_EXTENSION_CUSTOM;
    for (const auto& extension : kExtensions) {
        if (code == extension.code)
            chosen = extension.id;
    }
    // An extension made from the colour cannot work without a colour code, so the choice falls
    // back to the native one.
    if (chosen == IDC_EXTENSION_COLOR && !hasColourCode())
        chosen = IDC_EXTENSION_TRC;
    if (chosen == IDC_EXTENSION_CUSTOM)
        SetDlgItemText(IDC_EXTENSION_TEXT, code);
    ::CheckRadioButton(m_hWnd, IDC_EXTENSION_TRC, IDC_EXTENSION_CUSTOM, chosen);
}

int CSetupFileAutoNaming::chosenExtension() const
{
    // The loop and CheckRadioButton both rely on the extension buttons having consecutive ids from
    // TRC to CUSTOM.
    for (int id = IDC_EXTENSION_TRC; id <= IDC_EXTENSION_CUSTOM; ++id) {
        if (checked(id))
            return id;
    }
    return IDC_EXTENSION_TRC;
}

void CSetupFileAutoNaming::updateEnables()
{
    const bool used = checked(IDC_USE_AUTONAMING);
    // This box depends on the option alone; if it followed `used` like the rest, it could not be
    // switched on again.
    enable(IDC_USE_AUTONAMING, m_option == 0);
    for (const int id : { IDC_NAME_GROUP, IDC_EXTENSION_GROUP, IDC_FILENAME_GROUP, IDC_NAME_PREFIX_LABEL,
             IDC_NAME_PREFIX, IDC_NAME_PREVIEW, IDC_EXTENSION_TRC, IDC_EXTENSION_FIBER, IDC_EXTENSION_A_B,
             IDC_EXTENSION_B_A, IDC_EXTENSION_CUSTOM, IDC_EXTENSION_DOT })
        enable(id, used);
    for (const int id : kComponents)
        enable(id, used && componentPossible(id));
    enable(IDC_EXTENSION_COLOR, used && componentPossible(IDC_NAME_COLOR_ID));
    enable(IDC_EXTENSION_TEXT, used && chosenExtension() == IDC_EXTENSION_CUSTOM);
}

CString CSetupFileAutoNaming::BuildFileName() const
{
    auto& fiber = m_cable.GetFiber();
    auto& ribbon = m_cable.GetRibbon();
    CString name;
    // The parts are joined in this fixed order without separators: location A "North" and cable
    // "C1" with the trc extension give "NorthC1.trc", which then goes through SavedFileName.
    if (checked(IDC_NAME_LOCATION_A))
        name += m_locationA;
    if (checked(IDC_NAME_LOCATION_B))
        name += m_locationB;
    if (checked(IDC_NAME_CABLE_ID))
        name += m_cable.GetInfo().m_cableId;
    if (checked(IDC_NAME_SUBSET_ID)) {
        // `ribbon` is a reference, so the placeholder is replaced in the cable's record and not
        // just in this name; the fibre prefix below is treated alike.
        if (ribbon.m_prefix == kDefaultNamePrefix)
            ribbon.m_prefix = CSetupPage::LoadText(IDS_SUBSET_WORD);
        name += NumberedName(ribbon.m_prefix, ribbon.m_digits, ribbon.m_number);
    }
    if (checked(IDC_NAME_FIBER_ID)) {
        if (fiber.m_prefix == kDefaultNamePrefix)
            fiber.m_prefix = CSetupPage::LoadText(IDS_FIBER_WORD);
        name += NumberedName(fiber.m_prefix, fiber.m_digits, fiber.m_number);
    }
    // The colour is fetched even when its box is off, because the extension may be made from it.
    const CString colour = m_cable.GetInfo().GetColorAbbreviation(fiber.m_number);
    if (checked(IDC_NAME_COLOR_ID) && checked(IDC_NAME_FIBER_ID))
        name += colour;
    // With automatic naming off, the name gets no extension.
    if (!checked(IDC_USE_AUTONAMING))
        return name;
    return SavedFileName(name + "." + extensionText(colour), m_format);
}

CString CSetupFileAutoNaming::extensionText(const CString& colour) const
{
    const auto& fiber = m_cable.GetFiber();
    switch (chosenExtension()) {
    case IDC_EXTENSION_TRC:
        return "trc";
    case IDC_EXTENSION_COLOR:
        return colour;
    case IDC_EXTENSION_FIBER:
        // The empty prefix leaves the fibre's number alone as the extension.
        return NumberedName("", fiber.m_digits, fiber.m_number);
    case IDC_EXTENSION_A_B:
        return "A_B";
    case IDC_EXTENSION_B_A:
        return "B_A";
    default: {
        CString custom = text(IDC_EXTENSION_TEXT);
        return custom.TrimLeft(" ");
    }
    }
}

void CSetupFileAutoNaming::updatePreview()
{
    HWND preview = ::GetDlgItem(m_hWnd, IDC_NAME_PREVIEW);
    std::string shown = BuildFileName().GetString();
    RECT client{};
    ::GetClientRect(preview, &client);
    // Only the displayed text is shortened, measured for the preview control and its current
    // width.
    EllipsizeLeft(shown, WindowTextMeasure(preview), client.right - client.left);
    SetDlgItemText(IDC_NAME_PREVIEW, shown.c_str());
}

void CSetupFileAutoNaming::updateOk()
{
    // The colour is not counted, as it enters the name only together with the fibre number, which
    // is.
    const bool nothing = text(IDC_NAME_PREFIX).IsEmpty() && !checked(IDC_NAME_CABLE_ID)
        && !checked(IDC_NAME_SUBSET_ID) && !checked(IDC_NAME_FIBER_ID) && !checked(IDC_NAME_LOCATION_A)
        && !checked(IDC_NAME_LOCATION_B);
    // OK is refused only when naming is on, the option is 0 and no part is chosen; with naming off
    // it stays available.
    enable(IDOK, !(checked(IDC_USE_AUTONAMING) && m_option == 0 && nothing));
}

void CSetupFileAutoNaming::OnUseClicked()
{
    updateEnables();
    updatePreview();
    updateOk();
}

void CSetupFileAutoNaming::OnComponentClicked()
{
    updatePreview();
    updateOk();
}

void CSetupFileAutoNaming::OnFiberClicked()
{
    // The colour depends on the fibre number, so both uses of it are undone before the controls
    // are disabled. Otherwise the disabled box would stay checked and OnOK would store it.
    if (!checked(IDC_NAME_FIBER_ID)) {
        check(IDC_NAME_COLOR_ID, false);
        if (chosenExtension() == IDC_EXTENSION_COLOR)
            ::CheckRadioButton(m_hWnd, IDC_EXTENSION_TRC, IDC_EXTENSION_CUSTOM, IDC_EXTENSION_TRC);
    }
    updateEnables();
    OnComponentClicked();
}

void CSetupFileAutoNaming::OnExtension(UINT)
{
    enable(IDC_EXTENSION_TEXT, chosenExtension() == IDC_EXTENSION_CUSTOM);
    OnComponentClicked();
}

void CSetupFileAutoNaming::OnTextChanged() { OnComponentClicked(); }

void CSetupFileAutoNaming::OnPrefixLeft()
{
    CString prefix = text(IDC_NAME_PREFIX);
    prefix.TrimLeft(" ");
    // The text is written back only when it differs, since setting it raises another change event
    // and moves the caret.
    if (text(IDC_NAME_PREFIX) != prefix)
        SetDlgItemText(IDC_NAME_PREFIX, prefix);
}

void CSetupFileAutoNaming::OnExtensionLeft()
{
    CString extension = text(IDC_EXTENSION_TEXT);
    extension.TrimLeft(" ");
    if (text(IDC_EXTENSION_TEXT) != extension)
        SetDlgItemText(IDC_EXTENSION_TEXT, extension);
}

bool CSetupFileAutoNaming::validate(int id)
{
    if (!cable_texts::HasInvalidCharacters(text(id)))
        return true;
    // The warning function is optional; without one the refusal shows only in the focus moving to
    // the field.
    if (m_warning)
        m_warning(CSetupPage::LoadText(IDS_INVALID_CHARACTERS));
    GetDlgItem(id)->SetFocus();
    return false;
}

void CSetupFileAutoNaming::OnOK()
{
    // Both fields are checked before the first write, so a refusal leaves the naming record as it
    // was. The prefix goes first, and its failure skips the second check, so one warning appears
    // at a time.
    if (!validate(IDC_NAME_PREFIX) || !validate(IDC_EXTENSION_TEXT))
        return;
    auto& naming = m_cable.GetAutoNaming();
    naming.m_useAutonaming = checked(IDC_USE_AUTONAMING) ? 1 : 0;
    naming.m_includeCableId = checked(IDC_NAME_CABLE_ID) ? 1 : 0;
    naming.m_includeLocationA = checked(IDC_NAME_LOCATION_A) ? 1 : 0;
    naming.m_includeLocationB = checked(IDC_NAME_LOCATION_B) ? 1 : 0;
    naming.m_includeSubsetId = checked(IDC_NAME_SUBSET_ID) ? 1 : 0;
    naming.m_includeFiberId = checked(IDC_NAME_FIBER_ID) ? 1 : 0;
    naming.m_includeColorId = checked(IDC_NAME_COLOR_ID) ? 1 : 0;
    // "trc" stands unless a listed button or the custom one replaces it; custom has no entry in
    // the table and takes its text from the field.
    naming.m_extension = "trc";
    for (const auto& extension : kExtensions) {
        if (chosenExtension() == extension.id)
            naming.m_extension = extension.code;
    }
    if (chosenExtension() == IDC_EXTENSION_CUSTOM)
        naming.m_extension = text(IDC_EXTENSION_TEXT).TrimLeft(" ");
    naming.m_customPrefix = text(IDC_NAME_PREFIX).TrimRight(" ");
    EndDialog(IDOK);
}
