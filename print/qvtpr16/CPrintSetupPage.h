#pragma once
// The page on which a host lets the user set up printing for one instrument: the printer, the
// copies, what to add to the title, the sections to print and their order (an "Available
// Information" list and a "Print Sequence" list), and a few switches. It edits the host's print
// options and, closed with saving on, writes its choices back and saves the settings files. It
// posts UWM_PRINT_SEQUENCE to its parent whenever the sequence turns empty or not.

#include "print/qvtpr16/Build.h"
#include "print/qvtpr16/CPrintData.h"
#include "print/qvtpr16/CQvtNumericEdit.h"

#include "platform/framework/CRect.h"
#include "platform/gdi/PrinterApi.h"

#include "ruro/Ruro/CBigList.h"
#include "ruro/Ruro/CCustomPage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMultLang;

namespace qvtp {

constexpr UINT UWM_PRINT_SEQUENCE = 1915;

class CPrintSetupPage : public CCustomPage {
public:
#if QVTP_BUILD == 14
    CPrintSetupPage(int instrument, CPrintData* options);
    ~CPrintSetupPage() override;
    // The texts of the page and of its report setup dialog; not owned.
    void SetMultLangObject(CMultLang* texts) { m_multLang = texts; }
    // 1 shows the "Print Linearity Table Error Only" switch.
    void ShowLinearityErrorChkBox(int show) { m_showLinearityErrors = show; }
    // The switch, and "Linearity Table" and "Uniformity Graph" offered in the normal and
    // compressed lists.
    void ShowOptionForLinear();
    // Shows the printer in use.
    void RefreshPrinter();
#else
    // The screen width goes to the report setup dialog.
    CPrintSetupPage(int instrument, CPrintData* options, int screenWidth);
    ~CPrintSetupPage() override;
    void RefreshPrinter(const char* name);
#endif

    // No instrument and no options: such a page is never shown.
    CPrintSetupPage();
    // Back to no instrument and no options, the switches off.
    void Init();

    BOOL Create(CWnd* parent);
    void SetPageFont(CFont* font);
    void ShowOption(int first, int directions);
    void ShowSignatureFileOption(int show) { m_showSignature = show; }
    void ShowOptionTraceCompare(unsigned char flag) { m_traceCompare = flag; }
    void SetSaveState(int on) { m_saveOnDestroy = on; }
    // 2 offers the long add-to-title list.
    void SetPlatform(int platform) { m_platform = platform; }
    void SetWizMode(int mode) { m_wizardMode = mode; }
    int GetWizMode() const { return m_wizardMode; }

    void OnButtonAdd();
    void OnButtonAddAll();
    void OnButtonRemove();
    void OnButtonRemoveAll();
    // "Report Setup...": the DUVE's print mode chosen in the report setup dialog.
    void OnDisplaySetup();
    // "Printer Setup...": a printer chosen in portrait becomes the DUVE reports' printer.
    void OnButtonPrinterSetup();
    // "Select...": the signature picture of a cover page, a bitmap file.
    void OnBtnSignatureFileSelect();
    void OnChkUseSignature();
    // The switches stored at once.
    void OnIncludeTestWavelength();
#if QVTP_BUILD != 14
    void OnChkPrintFooter();
#endif
    // The printer the page shows: the one stored for the reports, else the system's default.
    void UpdatePrinterSettings();
    // A printer chosen in the printer dialog becomes the DUVE reports' printer, in portrait.
    void SaveDevModeStruct();
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    // The print-mode text and the lists of the print mode.
    void InitList();
    void UpdatePrintOption() { InitList(); }
    // Empties the print sequence (1) or the available list (0).
    void OnClearListReport(int which);
    // Shows the DUVE's report setup and print mode.
    void SetDuvePrintOption();

    // The two lists as they stand, for the host and the tests.
    std::vector<std::string> AvailableItems() const;
    std::vector<std::string> SequenceItems() const;
    CBigList& AvailableList() { return *m_pAvailableList; }
    CBigList& SequenceList() { return *m_pPrintList; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
#if QVTP_BUILD == 14
    CPrintSetupPage(int instrument, CPrintData* options, int screenWidth);
#endif
    void ShowPrinterName(const std::string& name);
    void SetMultLangTexts();
    CRect Placeholder(int id);
    void LoadNames();
    void FillAvailable();
    void FillSequence();
    void InitPrintListOrder();
    void FillAddToTitle();
    void PostSequence(int hasItems);
    void EnableButtons(bool addAll, bool remove);
    void WriteBack();
    // The name of a section code for this page's instrument; empty when it has none.
    std::string NameOf(int code) const;
    int CodeOf(const std::string& name) const;
    static std::vector<std::string> Items(const CBigList& list);

    int m_zoom = 0;
    int m_bothDirections = 0;
    CQvtNumericEdit m_copies;
    int m_fiberSpan = 0;
    int m_useSignature = 0;
    int m_includeWavelength = 0;
    int m_footer = 0;
    CPrintData* m_pPrintData = nullptr;
    int m_nInstrument = 0;
    std::vector<std::string> m_sectionNames;
    std::vector<std::string> m_titleNames;
    CFont* m_font = nullptr;
    int m_first = 1;
    int m_directions = 1;
    int m_showSignature = 0;
    CString m_signaturePath;
    int m_saveOnDestroy = 1;
    unsigned char m_traceCompare = 0;
    std::unique_ptr<CBigList> m_pAvailableList;
    std::unique_ptr<CBigList> m_pPrintList;
    int m_platform = 2;
    int m_coverPage = 0;
    int m_printMode = 0;
    int m_multiTraceSection = 0;
    int m_wizardMode = 2;
    // The printer dialog's choice; none until the user chose one.
    std::optional<DEVMODEW> m_printerSettings;
    std::string m_printerName;
    int m_nScreenWidth = 0;
    std::vector<int> m_aListOrder;
    CMultLang* m_multLang = nullptr;
    int m_linearityItems = 0;
#if QVTP_BUILD == 14
    int m_showLinearityErrors = 0;
    int m_linearityErrorOnly = 0;
#endif
};

} // namespace qvtp
