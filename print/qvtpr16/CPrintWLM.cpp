/*
 * Prints the sections of a wavelength meter report, taking the measurement from the wdmdatamngr
 * functions and drawing through the shared print engine. The table sections follow one pattern:
 * start a new page if too few lines are left, open a block, fill its cells by row and column, then
 * print it. The test mode selects between the spectrum and peak output (1) and the drift output
 * (2). The sub-acquisition index is a member that PrintGraph and PrintEventTable refresh before
 * they print the tables that follow.
 */
#include "print/qvtpr16/CPrintWLM.h"

#include "print/qvtpr16/Build.h"
#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/CPrintWLMGraphs.h"
#include "print/qvtpr16/CUnit.h"
#include "print/qvtpr16/MultLangTexts.h"
#include "print/qvtpr16/ReportBlocks.h"
#include "print/qvtpr16/ValueFormat.h"

#include "platform/dockeeper/DocKeeper.h"

#include <algorithm>
#include <cmath>

namespace qvtp {
namespace {


// Only the low byte is kept. The callers compare it with 1 and 2.
int PlatformAtA() { return wdmdatamngr_GetPlateformAtLocation(0) & 0xFF; }

std::string Buffered(void (*getter)(char*))
{
    // Zeroed first, so a getter that writes nothing yields an empty string. The getter must fit
    // its text and terminator into kDateBufferSize.
    char buffer[kDateBufferSize] = {};
    getter(buffer);
    return buffer;
}

// A dB value as the unit shows it: dB with the dBm unit, a percentage of linear gain with W.
std::string DbSetting(double value, int powerUnit)
{
    if (powerUnit == kDbm)
        return Printf("%5.2f dB", value);
    // The decibel value becomes a power ratio, and the part above 1 is shown as a percentage: 3 dB
    // is a ratio of about 1.995 and prints "99.5 %", while 0 dB prints "0.0 %". Any unit other
    // than dBm and W gives an empty cell.
    if (powerUnit == kWatt)
        return Printf("%3.1f %%", (std::pow(10.0, value / 10.0) - 1.0) * 100.0);
    return {};
}

} // namespace

CPrintWLM::CPrintWLM(CPrint* engine) : CBasePrint(engine)
{
    m_avgPeakPower.AddEntry(kWatt, 5);
    m_avgPeakPower.AddEntry(kDbm, 5);
}

// Gives the average that ComputePeakStatistics stored, in the unit asked for, or -1.0 when
// GetValue reports failure.
double CPrintWLM::AveragePeakPower(long unit) const
{
    double value = -1.0;
    return m_avgPeakPower.GetValue(value, unit) ? value : -1.0;
}

void CPrintWLM::PrintJobInfo()
{
    if (LinesShort(*m_engine, 2))
        m_engine->NewPage();
    const bool operatorB = PlatformAtA() == 2;
    // Must equal the number of entries put into left below, because the loops index left up to
    // rows. Platform 2 adds the second user name and with it a sixth row.
    const int rows = operatorB ? 6 : 5;
    BeginInfoBlock(*m_engine, LibraryText(m_multLang, 3).c_str(), rows, kInfoBlockWidths);
    std::vector<std::pair<UINT, std::string>> left = {
        { 32, NullSafe(wdmdatamngr_GetJobNumberPTR()) },
        { 37, NullSafe(wdmdatamngr_GetUsernameAtLocation(0)) },
    };
    if (operatorB)
        left.push_back({ 38, NullSafe(wdmdatamngr_GetUsernameAtLocation(1)) });
    left.push_back({ 33, NullSafe(wdmdatamngr_GetCompanyNamePTR()) });
    left.push_back({ 34, NullSafe(wdmdatamngr_GetCustomerNamePTR()) });
    left.push_back({ 36, NullSafe(wdmdatamngr_GetMaintenanceReasonPTR()) });
    const std::pair<UINT, std::string> right[] = {
        { 35, Buffered(wdmdatamngr_GetDateOfAcquisition) },
        { 510, Buffered(wdmdatamngr_GetTimeOfAcquisition) },
        { 260, Printf("%.1f", double(wdmdatamngr_GetSoftwareVersionSave())) },
        { 512, NullSafe(wdmdatamngr_GetModelNameAtLocation(0)) },
        { 513, NullSafe(wdmdatamngr_GetSerialNumberAtLocation(0)) },
    };
    // Table rows and columns count from 1 and the arrays from 0. Columns 1 to 3 hold label, colon
    // and value of the left half, columns 4 to 6 those of the right half.
    for (int r = 0; r < rows; ++r)
        SetLabel(*m_engine, r + 1, 1, LibraryText(m_multLang, left[std::size_t(r)].first));
    // The right half has five entries in either case, so the sixth row, when present, is filled on
    // the left only.
    for (int r = 0; r < 5; ++r)
        SetLabel(*m_engine, r + 1, 4, LibraryText(m_multLang, right[r].first));
    for (int r = 1; r <= rows; ++r)
        SetColon(*m_engine, r, 2);
    for (int r = 1; r <= 5; ++r)
        SetColon(*m_engine, r, 5);
    for (int r = 0; r < rows; ++r)
        SetLabel(*m_engine, r + 1, 3, left[std::size_t(r)].second);
    for (int r = 0; r < 5; ++r)
        SetLabel(*m_engine, r + 1, 6, right[r].second);
    m_engine->PrintTable(0);
}

// Platform 1 prints the device block alone, platform 2 the fibre block alone, and any other value
// prints both.
void CPrintWLM::PrintCableInfo(const RegistryRecord&)
{
    const int platform = PlatformAtA();
    if (platform != 2)
        PrintDutInfo();
    if (platform != 1)
        PrintFiberInfo();
}

// Location 1 holds the tested device here, while PrintJobInfo reads the instrument's model and
// serial number from location 0.
void CPrintWLM::PrintDutInfo()
{
    if (LinesShort(*m_engine, 5))
        m_engine->NewPage();
    BeginInfoBlock(*m_engine, LibraryText(m_multLang, 8).c_str(), 3, kInfoBlockWidths);
    const std::pair<const char*, const char*> rows[] = {
        { "DUT Name", wdmdatamngr_GetModelNameAtLocation(1) },
        { "DUT Model", wdmdatamngr_GetModelTypeAtLocation(1) },
        { "DUT S/N", wdmdatamngr_GetSerialNumberAtLocation(1) },
    };
    for (int r = 0; r < 3; ++r) {
        SetLabel(*m_engine, r + 1, 1, rows[r].first);
        SetColon(*m_engine, r + 1, 2);
        // The getters' pointers go through NullSafe here, just before they are used as cell text.
        SetLabel(*m_engine, r + 1, 3, NullSafe(rows[r].second));
    }
    m_engine->PrintTable(0);
}

void CPrintWLM::PrintFiberInfo()
{
    if (LinesShort(*m_engine, 6))
        m_engine->NewPage();
    BeginInfoBlock(*m_engine, LibraryText(m_multLang, 8).c_str(), 4, kInfoBlockWidths);
    const std::pair<UINT, const char*> left[] = {
        { 45, wdmdatamngr_GetLocationNameAtLocation(0) },
        { 46, wdmdatamngr_GetLocationNameAtLocation(1) },
        { 44, wdmdatamngr_GetCableIDPTR() },
        { 43, wdmdatamngr_GetFiberIDPTR() },
    };
    const std::pair<UINT, const char*> right[] = {
        { 39, wdmdatamngr_GetTraceNamePTR() },
        { 60, wdmdatamngr_GetCableMfg() },
        { 61, wdmdatamngr_GetFiberTypePTR() },
    };
    // Four entries on the left and three on the right, so each half needs its own loop bound and
    // the last row stays empty on the right.
    for (int r = 0; r < 4; ++r)
        SetLabel(*m_engine, r + 1, 1, LibraryText(m_multLang, left[r].first));
    for (int r = 0; r < 3; ++r)
        SetLabel(*m_engine, r + 1, 4, LibraryText(m_multLang, right[r].first));
    for (int r = 1; r <= 4; ++r)
        SetColon(*m_engine, r, 2);
    for (int r = 1; r <= 3; ++r)
        SetColon(*m_engine, r, 5);
    for (int r = 0; r < 4; ++r)
        SetLabel(*m_engine, r + 1, 3, NullSafe(left[r].second));
    for (int r = 0; r < 3; ++r)
        SetLabel(*m_engine, r + 1, 6, NullSafe(right[r].second));
    m_engine->PrintTable(0);
}

// Build 14 reads no dates, times, pressure or interval of the test: those rows are absent.
void CPrintWLM::PrintTestSetup()
{
    if (LinesShort(*m_engine, 9))
        m_engine->NewPage();
    const int spectralUnit = wdmdatamngr_GetSpectralUnit(0);
    const int powerUnit = wdmdatamngr_GetPowerUnit(0);
    const int mode = wdmdatamngr_GetTestMode(0);
    const auto labels = SetupLabels();
    // These counts cut off the ends of the index lists below. Build 14 keeps the first 3 left and
    // first 4 right entries, so rows missing from that build must stay at the end of each list.
    // The block takes the larger count: 4 rows for build 14, 7 otherwise.
    const int leftRows = kBuild14 ? 3 : 7;
    const int rightRows = kBuild14 ? 4 : 6;
    BeginInfoBlock(*m_engine, LibraryText(m_multLang, 4).c_str(), std::max(leftRows, rightRows), kInfoBlockWidths);
    // Spectral range, sweep, average, start and end dates and times; medium, threshold, offset,
    // temperature, pressure, sampling.
    const int left[] = { 0, 1, 2, 7, 8, 9, 10 };
    const int right[] = { 3, 4, 5, 6, 11, 12 };
    // The two index lists turn the order of SetupLabels into the order on the page. Left row 4,
    // for example, takes labels[7]. Reordering either side means changing the other and the value
    // cells below.
    for (int r = 0; r < leftRows; ++r)
        SetLabel(*m_engine, r + 1, 1, labels[std::size_t(left[r])]);
    for (int r = 0; r < rightRows; ++r)
        SetLabel(*m_engine, r + 1, 4, labels[std::size_t(right[r])]);
    for (int r = 1; r <= leftRows; ++r)
        SetColon(*m_engine, r, 2);
    for (int r = 1; r <= rightRows; ++r)
        SetColon(*m_engine, r, 5);

    // The limits are used as nanometres and converted for a terahertz display. The shorter
    // wavelength stays first, so the terahertz pair runs from high to low: 1250 and 1650 nm become
    // about 239.8 and 181.7 THz. With any other unit the cell is not set.
    const double minimum = wdmdatamngr_GetSpectralMinSupportedAtLocation(0);
    const double maximum = wdmdatamngr_GetSpectralMaxSupportedAtLocation(0);
    if (spectralUnit == kNanometre)
        SetLabel(*m_engine, 1, 3, Printf("%0.03f - %0.03f nm", minimum, maximum));
    else if (spectralUnit == kTerahertz)
        SetLabel(*m_engine, 1, 3, Printf("%0.04f - %0.04f THz", NmToTHz(minimum), NmToTHz(maximum)));
    std::string sweep;
    if (mode == 2) {
        sweep = labels[13];
    } else if (mode == 1) {
        const int sweepMode = wdmdatamngr_GetSweepMode(0);
        // Sweep modes 2 to 6 map to labels[14] to labels[18], so mode 4 takes labels[16]. The
        // range check keeps other values from indexing a wrong label, and the cell is then empty.
        if (sweepMode >= 2 && sweepMode <= 6)
            sweep = labels[std::size_t(14 + sweepMode - 2)];
    }
    SetLabel(*m_engine, 2, 3, sweep);
    SetLabel(*m_engine, 3, 3, Printf("%u", wdmdatamngr_GetNbOfAverage(0)));
    if (!kBuild14) {
        SetLabel(*m_engine, 4, 3, Buffered(wdmdatamngr_GetDateOfAcquisition));
        SetLabel(*m_engine, 5, 3, Buffered(wdmdatamngr_GetEndDateOfAcquisition));
        SetLabel(*m_engine, 6, 3, Buffered(wdmdatamngr_GetTimeOfAcquisition));
        SetLabel(*m_engine, 7, 3, Buffered(wdmdatamngr_GetEndTimeOfAcquisition));
    }

    const int medium = wdmdatamngr_GetMedium();
    std::string mediumText = "N/A";
    // The medium is named only for a nanometre display, and other units show "N/A". Within
    // nanometres, 1 is air, 2 is vacuum and anything else leaves the cell empty.
    if (spectralUnit == kNanometre)
        mediumText = medium == 1 ? labels[19] : medium == 2 ? labels[20] : std::string();
    SetLabel(*m_engine, 1, 6, mediumText);
    SetLabel(*m_engine, 2, 6, DbSetting(wdmdatamngr_GetSignalDetectionThreshold(), powerUnit));
    const double offset = wdmdatamngr_GetVerticalOffset(0);
    // Build 14 writes the offset with "dBm" where DbSetting would write "dB". In watts both builds
    // show the percentage.
    SetLabel(*m_engine, 3, 6, kBuild14 && powerUnit == kDbm ? Printf("%5.2f dBm", offset) : DbSetting(offset, powerUnit));
    // The bytes C2 BA are the UTF-8 form of the degree-like sign. The literal is split before "C"
    // because C is a hex digit and would otherwise be read as part of the escape.
    const char* temperature = kBuild14 ? "%2.1f" : "%2.1f \xC2\xBA" "C";
    // The temperature is shown only for air with a nanometre display.
    SetLabel(*m_engine, 4, 6, medium == 1 && spectralUnit == kNanometre ? Printf(temperature, wdmdatamngr_GetTemperature()) : "N/A");
    if (!kBuild14) {
        SetLabel(*m_engine, 5, 6, Printf("%3.2f mm Hg", wdmdatamngr_GetPressure()));
        SetLabel(*m_engine, 6, 6, FormatHoursMinutesSeconds(unsigned(wdmdatamngr_GetInterval(0)), 2));
    }
    m_engine->PrintTable(0);
}

// Spectral range, sweep, average, medium, threshold, offset, temperature, start and end dates and
// times, pressure, sampling; then the sweep names and the two media.
std::vector<std::string> CPrintWLM::SetupLabels() const
{
    // The position in this list is what PrintTestSetup indexes by, not the text id. Ids 523 to 526
    // sit at 7 to 10, after 527 to 530 at 3 to 6.
    std::vector<std::string> labels;
    for (UINT id : { 520, 521, 522, 527, 528, 529, 530, 523, 524, 525, 526, 531, 532, 533, 534, 535, 536, 537, 538, 539, 540 })
        labels.push_back(LibraryText(m_multLang, id));
    if (!kBuild14)
        return labels;
    // The entries point into the strings of labels, so labels must not change until the lookup has
    // returned. That is why the results arrive in a separate vector and are copied over
    // afterwards.
    const auto texts = LookupTexts(m_multLang, "MLWLM", "NOTEPAD TEST",
        { { "SPECTRAL RANGE", labels[0].c_str(), "0", 142 }, { "SWEEP", labels[1].c_str(), "0", 142 },
            { "AVERAGE", labels[2].c_str(), "0", 142 }, { "MEDIUM", labels[3].c_str(), "0", 142 },
            { "DETECTION THRESHOLD", labels[4].c_str(), "0", 142 }, { "POWER OFFSET", labels[5].c_str(), "0", 142 },
            { "TEMPERATURE", labels[6].c_str(), "0", 142 }, { "SWEEP DRIFT", labels[13].c_str(), "0", 200 },
            { "SWEEP CONTINUOUS", labels[14].c_str(), "0", 200 }, { "SWEEP AUTO", labels[15].c_str(), "0", 200 },
            { "SWEEP REAL", labels[16].c_str(), "0", 200 }, { "SWEEP CUSTOM", labels[17].c_str(), "0", 200 },
            { "SWEEP AVERAGE", labels[18].c_str(), "0", 200 }, { "MEDIUM AIR", labels[19].c_str(), "0", 200 },
            { "MEDIUM VACUUM", labels[20].c_str(), "0", 200 } });
    // Gives the place in labels for each looked-up text, in the order of the entries above.
    // Entries 7 to 12 above are therefore skipped. A new lookup entry needs its index here at the
    // same position.
    const std::size_t at[] = { 0, 1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 17, 18, 19, 20 };
    for (std::size_t i = 0; i < texts.size(); ++i)
        labels[at[i]] = texts[i];
    return labels;
}

void CPrintWLM::PrintGraph(int zoomMarkers)
{
    // A frame is never split: if its height does not fit, it starts on a fresh page. y0 is read
    // after this, so it belongs to the page the frame is drawn on.
    if (m_engine->GetSpaceLeft() < kGraphFrameHeight)
        m_engine->NewPage();
    const int y0 = m_engine->GetY(kPageUnits);
    const int mode = wdmdatamngr_GetTestMode(0);
    const std::string title = mode == 1 ? LibraryText(m_multLang, 547) : mode == 2 ? LibraryText(m_multLang, 548) : std::string();
    const int lines = 2 * m_engine->GetLineHeight(kBodyFontSlot);
    // True when the frame plus two body lines would pass the bottom margin. The page is then ended
    // after the graph, and the position is not moved down.
    const bool breakAfter = m_engine->GetMargin(kMarginBottom, kPageUnits) < y0 + lines + kGraphFrameHeight;
    const int left = LeftMargin(*m_engine);
    const int right = RightMargin(*m_engine);
    m_engine->DrawSectionFrame(left, y0, right - left, kGraphFrameHeight, title.c_str(), kSectionTitleFont, 0);
    // A measuring pass skips the drawing but still makes the page breaks and moves the position
    // below, so its layout follows the same path as the printed one.
    if (!m_engine->IsMeasureOnly()) {
        // The plot is inset within the frame by 1000 on the left, 700 on the right and 500 at the
        // top, and is 3200 high. These are page units, converted here because the graphs take
        // device coordinates.
        const RECT rect { m_engine->PageToDeviceX(left + 1000), m_engine->PageToDeviceY(y0 + 500),
            m_engine->PageToDeviceX(right - 700), m_engine->PageToDeviceY(y0 + 500 + 3200) };
        if (mode == 1) {
            CPrintWLMWDM graph;
            graph.SetPrint(m_engine);
            graph.SetMultLang(m_multLang);
            graph.SetGraphRect(rect.left, rect.top, rect.right, rect.bottom);
            graph.SetShowMarkers(zoomMarkers);
            graph.SetApplyZoom(zoomMarkers);
            graph.DrawGraph();
            graph.Render();
        } else {
            CPrintWLMDrift graph;
            graph.SetPrint(m_engine);
            graph.SetGraphRect(rect.left, rect.top, rect.right, rect.bottom);
            graph.SetShowMarkers(zoomMarkers);
            graph.SetApplyZoom(zoomMarkers);
            graph.DrawGraph();
            graph.Render();
        }
        // Selecting a null region removes any clipping left on the printer context, so text
        // printed after the graph is not cut to the plot.
        m_engine->GetPrinterDC()->SelectClipRgn(nullptr);
    }
    if (breakAfter)
        m_engine->NewPage();
    else
        m_engine->SetPosition(left, y0 + lines + kGraphFrameHeight);
    // Markers are listed only for the value 1 exactly, below the graph or on the new page. The
    // sub-acquisition index is refreshed first.
    if (zoomMarkers == 1) {
        m_nSubAcq = wdmdatamngr_GetCurrentSubAcqIndex();
        PrintMarkerInfo();
    }
}

void CPrintWLM::PrintEventTable()
{
    m_nSubAcq = wdmdatamngr_GetCurrentSubAcqIndex();
    const int mode = wdmdatamngr_GetTestMode(0);
    if (mode == 1) {
        // Runs before the table so that the average and the strongest peak belong to the current
        // data. Modes other than 1 and 2 print no table.
        ComputePeakStatistics();
        PrintPeakTable();
    } else if (mode == 2) {
        m_driftInfos.Collect();
        PrintDriftTable();
    }
}

void CPrintWLM::PrintComments() { PrintCommentsBlock(*m_engine, LibraryText(m_multLang, 2).c_str()); }

void CPrintWLM::ComputePeakStatistics()
{
    const int subCount = wdmdatamngr_GetNbOfSubAcq(0);
    // Only the last sub-acquisition is evaluated. With none there are no peaks, and the check
    // avoids asking for index -1.
    const int peaks = subCount > 0 ? wdmdatamngr_GetEventListSize(0, subCount - 1) : 0;
    double max = 0.0;
    double sum = 0.0;
    for (int i = 0; i < peaks; ++i) {
        const double power = wdmdatamngr_GetEventPower(0, subCount - 1, i);
        // The strict comparison keeps the first of several equally strong peaks.
        if (power > max) {
            max = power;
            m_nStrongestPeak = i;
        }
        sum += power;
    }
    // The average is taken over the linear powers and stored in watts: 0.002 and 0.004 give 0.003.
    // An empty list stores 0.0 instead of dividing by zero.
    m_avgPeakPower.SetValue(peaks > 0 ? sum / peaks : 0.0, kWatt, 1);
}

} // namespace qvtp
