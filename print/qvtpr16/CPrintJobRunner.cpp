// The job runner and the report dispatch of the print application: a job's files are loaded
// into file-manager slots, its report laid out once to count the pages, then printed once per
// copy; each pass walks the content list of the print options.

#include "print/qvtpr16/CPrintApp.h"
#include "print/qvtpr16/CSheetPress.h"
#include "print/qvtpr16/CBatchPrintState.h"
#include "print/qvtpr16/CPrintComp.h"
#include "print/qvtpr16/CPrintLight.h"
#include "print/qvtpr16/CSheetPressLight.h"
#include "print/qvtpr16/CPrintUser.h"
#include "print/qvtpr16/MultLangTexts.h"
#include "print/qvtpr16/QvtPrintLanguage.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/drives/DriveTable.h"
#include "platform/registry/RegistryHelpers.h"
#include "ruro/Ruro/CMultLang.h"

#include <QString>

#include <chrono>
#include <cstdio>

namespace qvtp {
namespace {

// Underline and italic serve every printer; only height and weight have a second pair for thermal
// ones.
struct ReportFont {
    int m_height;
    int m_weight;
    int m_underline;
    int m_italic;
    int m_thermalHeight;
    int m_thermalWeight;
};
// The position in this table is the slot number handed to CreateReportFont, so reordering the rows
// changes the font of all text drawn by slot. Slot 2, for example, is 20 high on a sheet printer
// and 12 on a thermal one.
constexpr ReportFont kReportFonts[kFontSlots] = {
    { 10, 400, 0, 0, 10, 400 }, { 10, 400, 1, 0, 10, 400 }, { 20, 700, 0, 0, 12, 700 }, { 20, 700, 1, 0, 12, 700 },
    { 12, 700, 0, 0, 10, 700 }, { 10, 400, 0, 1, 10, 400 }, { 10, 400, 0, 0, 10, 400 }, { 8, 400, 0, 0, 8, 700 },
};

// RunJob casts the engine to CPrintLight whenever the composer is a CSheetPressLight. The composer
// factory must therefore return that type for PageStyleLight only, because this function makes a
// CPrintLight for no other style.
std::unique_ptr<CPrintUser> engineOfStyle(int pageStyle, const PrintOptions& options)
{
    const int printFooter = options.m_printFooter;
    if (pageStyle == PageStyleCompressed)
        return std::make_unique<CPrintComp>(printFooter);
    if (pageStyle == PageStyleLight)
        return std::make_unique<CPrintLight>(printFooter, options.m_coverPage);
    return std::make_unique<CPrintUser>(printFooter);
}

bool anyFile(const PrintJob& job)
{
    return !job.m_fileA.empty() || !job.m_fileB.empty() || !job.m_fileC.empty() || !job.m_fileD.empty();
}

} // namespace

int CPrintApp::LoadJobFiles(const PrintJob& job, std::vector<int>& slots, int& group)
{
    struct Named {
        const std::string* m_name;
        bool m_main;
    };
    // Each second file stands before its main file: D before C, B before A. The file loaded last
    // stays current, and RunJob takes the current slot as the main one, so a job with A and B must
    // load B first.
    const Named files[] = { { &job.m_fileD, false }, { &job.m_fileC, true }, { &job.m_fileB, false }, { &job.m_fileA, true } };
    group = 0;
    for (const auto& file : files) {
        // After the first failure the state is no longer StatePrinting, so the remaining files are
        // not loaded.
        if (file.m_name->empty() || m_state != StatePrinting)
            continue;
        const int slot = file_FindNextAvailableIndex();
        if (file.m_main)
            file_SetGroupFilter(15);
        file_SetCurrentIndex(slot);
        // Recorded before the load, so that RunJob also clears the slot of a file that failed to
        // load.
        slots.push_back(slot);
        if (file.m_name == &job.m_fileB)
            m_secondSlot = slot;
        if (file_Load(file.m_name->c_str()) != 0) {
            SetState(StateFileError);
            continue;
        }
        int type = 0;
        // Each file overwrites the group, so the last one loaded decides the instrument of the
        // whole job.
        file_GetGroupTypeOrigin(file.m_name->c_str(), &group, &type, nullptr);
        if (group == 0 || type == 0)
            SetState(file.m_main ? StateMainFileError : StateSecondFileError);
    }
    return slots.empty() ? -1 : slots.back();
}

// There is no early return: a failure is kept in m_state and skips the blocks between, so the
// slots are cleared and the caller's current slot is restored after a failed job too.
void CPrintApp::RunJob(const PrintJob& job, int pageStyle, int ellipsis, const RegistryRecord& record)
{
    const int rememberedSlot = file_GetCurrentIndex();
    SetState(StatePrinting);
    std::vector<int> slots;
    int group = 0;
    m_secondSlot = -1;
    if (!anyFile(job))
        SetState(StateFileError);
    else
        LoadJobFiles(job, slots, group);
    const bool known = group == dockeeper::GroupDuve || group == dockeeper::GroupOsa || group == dockeeper::GroupMultiTest
        || group == dockeeper::GroupWlm;
    // A group outside the four instruments ends the job as a main-file error, even when loading
    // had already set a different error state.
    if (!known && m_state != StateMainFileError)
        SetState(StateMainFileError);
    m_jobInstrument = known ? group : int(InstrumentDuve);
    // The other instruments have one page style.
    if (group != dockeeper::GroupDuve)
        pageStyle = PageStyleNormal;
    // Build 14's texts: the host's object, or one of the job's own that gives the English.
    std::unique_ptr<CMultLang> ownTexts;
#if QVTP_BUILD == 14
    // m_jobTexts only borrows the object. When the host has none, ownTexts keeps the substitute
    // alive until the function ends, and m_jobTexts is set back to null before that.
    m_jobTexts = MultLangObject();
    if (!m_jobTexts) {
        ownTexts = std::make_unique<CMultLang>();
        m_jobTexts = ownTexts.get();
    }
#endif
    PrintOptions options;
    ComposerFactory factory;
    {
        // The options and the factory are copied under the lock, so the long printing work below
        // does not hold it.
        std::lock_guard lock(m_settingsLock);
        options = m_options ? PrintOptions::Of(*m_options, m_outputFile) : PrintOptions();
        factory = m_composerFactory;
    }
    if (m_state == StatePrinting) {
        const auto printer = engineOfStyle(pageStyle, options);
        CPrintUser& engine = *printer;
        // The engine gets the address of a member of the local options. They are declared before
        // the engine and so outlive it; moving them into a narrower scope would leave the pointer
        // dangling.
        engine.SetJob(&options.m_target);
        engine.SetEllipsis(ellipsis);
        engine.SetCellInset(30);
        // The composer receives the engine's address and is declared after it, so it is destroyed
        // first. Without a factory it stays null, and the job ends as a printer error below.
        auto composer = factory ? factory(&engine, *this, pageStyle) : nullptr;
        auto* light = dynamic_cast<CSheetPressLight*>(composer.get());
        if (composer) {
            auto settings = SettingsForReport();
            // The light report's items take the defaults.
            if (pageStyle == PageStyleLight)
                settings.m_thresholds = AcceptanceThresholds();
            composer->SetReportSettings(settings);
            composer->SetTitle(job.m_documentName);
            composer->SetMultLang(m_jobTexts);
            // A second file is drawn with the spectrum analyser's trace.
            const bool reference = m_jobInstrument == InstrumentOsa && m_secondSlot >= 0;
            composer->SetPrintReference(reference ? 1 : 0);
            composer->SetRefFileIndex(m_secondSlot);
        }
        engine.SetMeasureOnly(1);
        const std::string name = job.m_documentName.empty() ? job.m_secondDocumentName : job.m_documentName;
        if (!composer || engine.BeginDocument(name.c_str()) != 1 || !engine.HasPrinterDC()) {
            SetState(StatePrinterError);
        } else {
            // Kept because a light pass makes another slot current; every copy selects this one
            // again before it composes.
            const int mainSlot = file_GetCurrentIndex();
            composer->SetMainFileIndex(mainSlot);
            ComposeReport(engine, *composer, 1, job, record);
            if (options.m_useSignature)
                engine.SetSignature(1, options.m_signatureFile.c_str());
            CBatchPrintState lightState;
            if (light)
                lightState.Load(CBatchPrintState::PathIn(CString(SettingsFolder().c_str())));
            // The counting pass has just produced this total. It is read once, before the loop,
            // and handed back to the engine ahead of each copy. With m_copies at 0 or less the job
            // counts its pages and prints nothing.
            const int total = engine.GetPageTotal();
            for (int copy = 0; copy < options.m_copies; ++copy) {
                // After a stop or a printer error no further copy begins a document.
                if (m_state == StateStopped || m_state == StatePrinterError)
                    break;
                engine.SetPageTotal(total);
                engine.SetMeasureOnly(0);
                if (engine.BeginDocument(name.c_str()) != 1) {
                    SetState(StatePrinterError);
                    break;
                }
                engine.SetPageNumber(1);
                file_SetCurrentIndex(mainSlot);
                if (light) {
                    LightReport report { static_cast<CPrintLight&>(engine), *light, lightState, options };
                    ComposeReport(engine, *composer, 0, job, record, &report);
                } else {
                    ComposeReport(engine, *composer, 0, job, record);
                }
            }
        }
    }
    for (int slot : slots)
        file_ClearMemoryOfIndex(slot);
    m_jobTexts = nullptr;
    SetState(StateReady);
    file_SetCurrentIndex(rememberedSlot);
}

// Runs one pass, measuring when counting is nonzero and printing otherwise. It prepares fonts and
// margins, sets the texts around the page, lets the job kind choose the body, and leaves the
// closing of page and document to FinishPass. RunJob passes the light report only when printing.
void CPrintApp::ComposeReport(CPrintUser& engine, CBasePrint& composer, int counting, const PrintJob& job,
    const RegistryRecord& record, const LightReport* light)
{
    const int thermal = engine.IsThermal();
    if (!EndsComposition(m_state)) {
        for (int slot = 0; slot < kFontSlots; ++slot) {
            const auto& font = kReportFonts[slot];
            // Slot 6 is the Symbol font on every printer: its "l" is the lambda of the spectrum tables.
#if QVTP_BUILD == 14
            const CString face = slot == 6 ? CString("Symbol") : CString(PrintFontName().c_str());
#else
            const CString face = slot == 6 ? CString("Symbol") : QvtpString(10052);
#endif
            engine.CreateReportFont(slot, face, 0, thermal ? font.m_thermalHeight : font.m_height,
                thermal ? font.m_thermalWeight : font.m_weight, font.m_underline, font.m_italic, 1.0);
        }
        engine.SetPageHeaderFooter(1, 1);
        // A thermal page uses more of its width: 100 to 9900, where a sheet page runs from 500 to
        // 9500.
        engine.SetMargin(kMarginLeft, thermal ? 100 : 500);
        engine.SetMargin(kMarginRight, thermal ? 9900 : 9500);
        engine.SetMargin(kMarginTop, 800);
        engine.SetMargin(kMarginBottom, 9100);
    }
    // Read once, so that all three comparisons judge the same state.
    const int state = m_state;
    if (state == StateNotRegistered || state == StateStopped || state == StatePrinterError)
        return;
    // The pass before left its own closing state, such as StateCounted, so each pass has to set
    // the state it runs in.
    SetState(counting ? StateCounting : StatePrinting);
    engine.SetMeasureOnly(counting);
    // Must come before the title is built, because WithWavelength reads the wavelength of the
    // selected acquisition.
    data_SetAcqIndex(0);
    std::string lightTitle;
    if (light) {
        lightTitle = light->m_state.GetLightTitle().GetString();
        composer.SetTitle(lightTitle);
    }
    const std::string title = ReportTitle(job, light ? &lightTitle : nullptr);
    engine.SetReportTitle(WithWavelength(title).c_str());
    engine.SetHeaderText(kSecondHeaderLine, VersionLine(record).c_str());
    engine.SetSignatureLabel(LibraryText(m_jobTexts, 149).c_str());
    engine.SetDateLabel(LibraryText(m_jobTexts, 150).c_str());
    engine.SetPageLabel(LibraryText(m_jobTexts, 151).c_str());
    engine.SetContinuedText(LibraryText(m_jobTexts, 152).c_str());
    // Leaves before the BeginPage below, since ComposeLightReport opens its own pages.
    if (light) {
        ComposeLightReport(*light, job, record);
        FinishPass(engine, counting);
        return;
    }
    // The body starts on an open page and has to leave one open, because FinishPass closes exactly
    // one.
    engine.BeginPage();
    if (job.m_kind == 1)
        ComposePerAcquisition(engine, composer, job, record, title);
    else if (job.m_kind == 2)
        ComposeBidirectional(engine, composer, job, record);
    else
        ComposeContentList(engine, composer, job, record, 0);
    FinishPass(engine, counting);
}

// The product name after the job-information field the options add to the title (the file's
// name, cable or fibre here; the others are not in the file manager's stand-in).
std::string CPrintApp::ReportTitle(const PrintJob& job, const std::string* lightTitle) const
{
    int code = 0;
    const int instrument = m_jobInstrument;
    {
        std::lock_guard lock(m_settingsLock);
        code = m_options ? m_options->GetAddToTitle(instrument) : 0;
    }
    std::string prefix;
    // Code 2 takes the document name, or the light report's title when there is one. Any other
    // code, or a missing cable or fibre id, leaves the prefix empty, and the product name then
    // stands alone without the dash.
    if (code == 2)
        prefix = lightTitle ? *lightTitle : job.m_documentName;
    else if (code == 11 && data_GetCableId())
        prefix = data_GetCableId();
    else if (code == 12 && data_GetFiberId())
        prefix = data_GetFiberId();
    // The same index order as in VersionLine, with DUVE at 0 for any instrument not named. An OSA
    // job thus gets index 1 and text 146.
    const UINT products[] = { 145, 146, 147, 148 };
    const int which = instrument == InstrumentOsa ? 1 : instrument == InstrumentMultiTest ? 2 : instrument == InstrumentWlm ? 3 : 0;
    const std::string product = LibraryText(m_jobTexts, products[which]);
    return prefix.empty() ? product : prefix + " - " + product;
}

// The header's version line: the installed product's version from the registry when it names
// one, else the software version the file was saved with and its release letter.
std::string CPrintApp::VersionLine(const RegistryRecord& record) const
{
    const int instrument = m_jobInstrument;
    const int which = instrument == InstrumentOsa ? 1 : instrument == InstrumentMultiTest ? 2 : instrument == InstrumentWlm ? 3 : 0;
    const char* formats[] = { "DUVE %.2f ", "OSA %.2f ", "MultiTest %.2f ", kBuild14 ? "WLM %.2f " : "WLM-Q7 WLM %.2f " };
    const char* products[] = { "DUVE", "OSA", "MULTITEST", "WLM" };
    // A path in the record replaces the built key entirely, product name included.
    const std::string key = record.m_path2.empty()
        ? std::string("SOFTWARE\\Rera\\Platform\\1.0\\Installed Products\\Crate\\") + products[which] : record.m_path2;
    const std::string installed = registry::readString(HKEY_LOCAL_MACHINE, key, "Version").value_or("");
    if (!installed.empty())
        return installed;
    // A file that no version of the product saved names none: no version is made up for it.
    if (data_GetSoftwareVersionSave() <= 0.0f)
        return {};
    char version[64];
    std::snprintf(version, sizeof version, formats[which], double(data_GetSoftwareVersionSave()));
    // A status other than 1 or 2 gives the letter A. An OSA file saved by version 6.2 with status
    // 2 prints "OSA 6.20 C".
    const int status = data_GetReleaseStatus();
    return version + std::string(1, status == 1 ? 'B' : status == 2 ? 'C' : 'A');
}

// The title with the wavelength of the selected acquisition, when the options ask for it.
std::string CPrintApp::WithWavelength(const std::string& title) const
{
    int add = 0;
    {
        std::lock_guard lock(m_settingsLock);
        add = m_options ? m_options->GetAddWaveLengthToTitle(InstrumentDuve) : 0;
    }
    if (!add || m_jobInstrument != InstrumentDuve)
        return title;
    // The number is padded to four places, so 1550 adds " 1550 nm" and 850 adds "  850 nm" with
    // two leading spaces.
    char wavelength[32];
    std::snprintf(wavelength, sizeof wavelength, " %4.0f nm", data_GetWavelength());
    return title + wavelength;
}

// Each acquisition on pages of its own, its title with its own wavelength only: the original
// appended the second acquisition's wavelength to the stored title once more for every
// acquisition after the first.
void CPrintApp::ComposePerAcquisition(CPrintUser& engine, CBasePrint& composer, const PrintJob& job,
    const RegistryRecord& record, const std::string& title)
{
    const int count = data_GetNbOfAcq();
    for (int i = 0; i < count; ++i) {
        if (m_state == StateStopped || m_state == StatePrinterError)
            return;
        data_SetAcqIndex(i);
        composer.SetAcquisitionIndex(i);
        composer.SetAcceptanceThresholds(Thresholds(std::size_t(i)));
        // The first acquisition uses the page and title that ComposeReport prepared. For the later
        // ones the title changes between two pages, so the finished page keeps its own, and it is
        // built from the plain title each time so that wavelengths do not pile up.
        if (i > 0) {
            engine.EndPage();
            engine.SetReportTitle(WithWavelength(title).c_str());
            engine.BeginPage();
        }
        ComposeContentList(engine, composer, job, record, i);
    }
    data_SetAcqIndex(0);
    composer.SetAcquisitionIndex(0);
}

void CPrintApp::ComposeBidirectional(CPrintUser& engine, CBasePrint& composer, const PrintJob& job, const RegistryRecord& record)
{
    // Null for a composer of another type, which then composes the same content without a second
    // acquisition being set.
    auto* duve = dynamic_cast<CSheetPress*>(&composer);
    data_SetAcqIndex(0);
    data_SetBidirIndex(0);
    if (duve)
        duve->SetSecondAcquisition(1);
    // While this is set, BothDirections answers true without asking the options. It has to be
    // cleared before the check below, which would otherwise always let the separate pages for each
    // direction through.
    m_pairReport = true;
    ComposeContentList(engine, composer, job, record, 0);
    m_pairReport = false;
    if (duve)
        duve->SetSecondAcquisition(0);
    if (!BothDirections())
        return;
    // Each direction starts on a new page and closes the one before it, so one page is still open
    // when the loop ends.
    for (int direction = 0; direction < 2 && m_state != StateStopped && m_state != StatePrinterError; ++direction) {
        engine.EndPage();
        engine.BeginPage();
        data_SetAcqIndex(direction);
        composer.SetAcquisitionIndex(direction);
        ComposeContentList(engine, composer, job, record, direction);
    }
    data_SetAcqIndex(0);
    composer.SetAcquisitionIndex(0);
}

void CPrintApp::ComposeContentList(
    CPrint& engine, CBasePrint& composer, const PrintJob& job, const RegistryRecord& record, int acquisition)
{
    // The list is copied and the lock released before any item is composed, because helpers called
    // from ComposeItem take the same lock again. Without options the list stays empty and the
    // state becomes StateNothingToPrint.
    std::vector<int> content;
    {
        std::lock_guard lock(m_settingsLock);
        const int instrument = m_jobInstrument;
        for (int i = 0; m_options && i < m_options->GetItemCount(instrument); ++i)
            content.push_back(m_options->GetItemToPrint(instrument, i));
    }
    if (content.empty()) {
        SetState(StateNothingToPrint);
        return;
    }
    const bool mainFile = !job.m_fileA.empty() || !job.m_fileC.empty();
    for (int item : content) {
        // A stop takes effect between items; the item being composed is not interrupted here.
        if (m_state == StateStopped || m_state == StatePrinterError)
            return;
        engine.SetItemFinished(0);
        ComposeItem(engine, composer, item, mainFile, record, acquisition);
        engine.SetItemFinished(1);
    }
}

// With only a second file (B or D) mainFile is false, and the job, cable and event table items are
// left out. A number without a case prints nothing and raises no error.
void CPrintApp::ComposeItem(
    CPrint& engine, CBasePrint& composer, int item, bool mainFile, const RegistryRecord& record, int acquisition)
{
    const bool bothDirections = BothDirections();
    switch (item) {
    case 1: case 20: if (mainFile) composer.PrintJobInfo(); break;
    case 2: case 16: if (mainFile) composer.PrintCableInfo(record); break;
    case 3: case 15: composer.PrintGraph(GraphOption()); break;
    case 19: composer.PrintChannelList(); break;
    case 5: case 17: composer.PrintTestSetup(); break;
    case 6: case 12: case 18:
        if (mainFile && bothDirections)
            composer.PrintBidirEventTable();
        else if (mainFile)
            composer.PrintEventTable();
        break;
    // Unlike the items above, this one prints the single-direction table even when both directions
    // are reported together.
    case 21: if (mainFile) composer.PrintEventTable(); break;
    case 7:
        if (bothDirections)
            composer.PrintLinkSummary();
        else
            composer.PrintLinkMeasurements();
        break;
    case 8: composer.PrintComments(); break;
    case 4: case 10: if (!bothDirections) composer.PrintMarkerInfo(); break;
    case 11: engine.NewPageIfUsed(); break;
    case 13: case 14: ComposeLinearityItem(composer, item, acquisition); break;
    default: break;
    }
}

// The DUVE graph takes no option; the spectral reports draw their markers and zoom by their own.
int CPrintApp::GraphOption() const
{
    const int instrument = m_jobInstrument;
    if (instrument != InstrumentOsa && instrument != InstrumentWlm)
        return 0;
    std::lock_guard lock(m_settingsLock);
    return m_options ? m_options->GetZoomMarker(instrument) : 0;
}

// Both directions of a bidirectional file in one table, when the print options ask for it; the
// host's own switch is replaced by theirs at each composition.
bool CPrintApp::BothDirections()
{
    // Returning here also leaves m_printBidirABBA as it was; the lines below refresh it from the
    // options on every other call.
    if (m_pairReport)
        return true;
    std::lock_guard lock(m_settingsLock);
    m_printBidirABBA = m_options ? m_options->GetPrintABBA(InstrumentDuve) : 0;
    return m_printBidirABBA && data_GetFileType() == dockeeper::TypeBidirectional;
}

// Only for a host measuring on line; the table for the first acquisition only.
void CPrintApp::ComposeLinearityItem(CBasePrint& composer, int item, int acquisition)
{
    int online = 0;
    int errorOnly = 0;
    {
        std::lock_guard lock(m_settingsLock);
        online = m_online;
        errorOnly = m_options ? m_options->GetPrintLinearityTableErrorOnly(InstrumentDuve) : 0;
    }
    // Both values were copied under the lock, which is released before the table is fetched and
    // drawn.
    if (!online)
        return;
    composer.SetLinearityTable(LinearityTable());
    if (item == 14)
        composer.PrintUniformityGraph();
    else if (acquisition == 0)
        composer.PrintLinearityTable(errorOnly);
}

// The traces of the light report's file, each under its title, in half-sheet columns after an
// optional title page. The pass ends with a page open, as every pass does.
void CPrintApp::ComposeLightReport(const LightReport& light, const PrintJob& job, const RegistryRecord& record)
{
    auto& engine = light.m_engine;
    auto& composer = light.m_composer;
    // The light report's file goes into a free slot of its own, so the job's files stay loaded.
    // The slot is cleared at the end, and RunJob selects the main slot again for the next copy.
    const int slot = file_FindNextAvailableIndex();
    file_SetCurrentIndex(slot);
    // Build 14 keeps the file in the settings folder itself.
    const char* name = kBuild14 ? "\\LightPrint2.tmp" : "\\davaride\\LightPrint2.tmp";
    const auto path = drives::NativePath(QString::fromStdString(SettingsFolder() + name).toStdU16String());
    const bool loaded = path && file_Load(path->c_str()) == 0;
    // The title page needs the loaded file, the cover page option and a nonzero first file value;
    // if one is missing, the traces start at once.
    if (loaded && light.m_options.m_coverPage && light.m_state.GetFileValue(0) != 0) {
        engine.Sheet()->SetTitlePage(1);
        // The title page has margins of its own. The old ones are saved here and put back after
        // its EndPage, so the trace pages keep the margins of the pass.
        const int left = engine.GetMargin(kMarginLeft, kPageUnits);
        const int right = engine.GetMargin(kMarginRight, kPageUnits);
        engine.SetMargin(kMarginLeft, 230);
        engine.SetMargin(kMarginRight, 9220);
        engine.BeginPage();
        if (light.m_options.m_useSignature)
            engine.DrawSignatureImage(light.m_options.m_signatureFile);
        composer.PrintJobInfo();
        composer.PrintCableInfo(record);
        if (!job.m_fileB.empty())
            composer.PrintTestSetup();
        composer.PrintComments();
        engine.EndPage();
        engine.SetMargin(kMarginLeft, left);
        engine.SetMargin(kMarginRight, right);
    }
    engine.Sheet()->SetTitlePage(0);
    engine.BeginPage();
    // A file that did not load counts as having no traces, and the pass then prints just the page
    // opened above.
    const int count = loaded ? data_GetNbOfAcq() : 0;
    for (int i = 0; i < count && m_state != StateStopped && m_state != StatePrinterError; ++i) {
        data_SetAcqIndex(i);
        composer.SetLightAcqIndex(i);
        // A state file with fewer titles than traces: the original read past its list.
        const auto& titles = light.m_state.m_names;
        const std::string title = std::size_t(i) < titles.size() ? titles[std::size_t(i)].GetString() : "";
        composer.SetTitle(title);
        composer.SetPrintReference(job.m_fileB.empty() ? 0 : 1);
        composer.PrintLightGraph(slot, title);
        if (light.m_options.m_multiTraceSection)
            composer.PrintMarkerInfo();
        else
            composer.PrintLinkMeasurements();
        engine.Sheet()->CountLightItem();
        // Moves down by the gap from where the trace and its table ended, so the next trace starts
        // clear of them.
        engine.SetPosition(engine.GetX(kPageUnits), engine.GetY(kPageUnits) + LightGap(light.m_options.m_tracesPerSheet));
    }
    file_ClearMemoryOfIndex(slot);
}

int CPrintApp::LightGap(int tracesPerSheet)
{
    switch (tracesPerSheet) {
    case 4: return 1500;
    case 6: return 100;
    case 8: return 400;
    // Any other number of traces is itself returned as the gap.
    default: return tracesPerSheet;
    }
}

void CPrintApp::FinishPass(CPrintUser& engine, int counting)
{
    // A counting pass closes its page and document even after a stop, whereas a printing pass that
    // was stopped aborts its document below. StateCounted is set only if no ending state came
    // first.
    if (counting) {
        engine.EndPage();
        engine.EndDocument();
        if (!EndsComposition(m_state))
            SetState(StateCounted);
        return;
    }
    int found = m_state;
    if (!EndsComposition(found)) {
        engine.EndPage();
        if (engine.IsThermal()) {
            // A thermal printer gets two empty pages after the report, sent while the document is
            // still open.
            for (int i = 0; i < 2; ++i) {
                engine.GetPrinterDC()->StartPage();
                engine.GetPrinterDC()->EndPage();
            }
        }
        // A document the printer could not write or take fails the job.
        const bool handedOver = engine.EndDocument() != 0;
        // There is something to wait for only if the document was handed over. A wait that runs
        // out does not change the result, which stays StatePrinted.
        if (handedOver && engine.IsThermal())
            WaitWhileThermalBusy(engine);
        found = handedOver ? StatePrinted : StatePrinterError;
    } else {
        engine.AbortDocument();
    }
    SetState(found);
    SetState(StateReady, false);
    // A stop or printer error stays visible to the copy loop.
    if (found == StateStopped || found == StatePrinterError)
        m_state = found;
}

void CPrintApp::WaitWhileThermalBusy(CPrint& engine)
{
    // The wait lasts at most the number of tries times the pause: 20 tries of 500 ms would give up
    // after about 10 seconds.
    WaitWhileBusy([&engine] { return engine.IsThermalPrinterBusy() != 0; }, [this] { return m_state == StateStopped; },
        m_thermalTries, std::chrono::milliseconds(m_thermalSleepMs));
}

// Bounded, and a stop ends the wait: the original waited for ever on a printer that stays busy.
int WaitWhileBusy(const std::function<bool()>& busy, const std::function<bool()>& stopped, int tries,
    std::chrono::milliseconds pause)
{
    // The result is the number of pauses made: 0 when the printer is idle at the first question,
    // and tries when it stayed busy throughout. The stop is tested first, so a stopped job does
    // not query the printer again.
    for (int asked = 0; asked < tries; ++asked) {
        if (stopped() || !busy())
            return asked;
        std::this_thread::sleep_for(pause);
    }
    return tries;
}

} // namespace qvtp
