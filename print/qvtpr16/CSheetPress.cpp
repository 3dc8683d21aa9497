/*
 * Builds the sections of a trace report (job, test setup, cable, events, link, markers, linearity,
 * comments) as tables on a CPrint engine, for a sheet or for a thermal roll. Most sections run
 * Prologue first, which picks the font slot, indent and row count for the printer, then ensure
 * space, open a frame or section, fill cells and print. Values come from the data_ getters, which
 * read whatever file, acquisition and event is currently selected, so code that moves a selection
 * puts it back afterwards. The two event tables settle their number of rows before the table is
 * opened. The formatter is loaded with one event at a time and asked for its texts before the
 * next.
 */
#include "print/qvtpr16/CSheetPress.h"

#include "print/qvtpr16/Build.h"
#include "print/qvtpr16/CFormatTextEvent.h"
#include "print/qvtpr16/CLinearTable.h"
#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/EventTableLayout.h"
#include "print/qvtpr16/GraphSteps.h"
#include "print/qvtpr16/MultLangTexts.h"
#include "print/qvtpr16/SetupTexts.h"
#include "print/qvtpr16/para_ParamPostAnalyse.h"

#include "platform/dockeeper/DocKeeper.h"
#include "ruro/Ruro/CMultLang.h"

#include <cstdint>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace qvtp {
namespace {

// A label of the report, in build 14 from the host's multilanguage object.
CString Text(CMultLang* texts, UINT id) { return LibraryText(texts, id).c_str(); }

constexpr int kTitleFont = 4;
constexpr int kBodyFont = 0;
// Tested against an event's status to find where the span begins. Both searches for the span start
// stop at the first event that has this bit.
constexpr unsigned short kSpanStart = 0x0800;
// Sizes the test setup table, its label loop and the values array. A new row needs this count, a
// value in FillTestSetupColumn and a label text at 255 plus the row number, all three together.
constexpr int kSetupRows = 11;

// Lets a getter's null pointer be used as an empty string; building a std::string from null is
// undefined.
const char* text(const char* value) { return value ? value : ""; }

// The pattern must take exactly one double. Output longer than 63 characters is cut by snprintf
// rather than overrunning the buffer.
std::string printed(const char* pattern, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

} // namespace

// m_units is built from the member m_unitName, because the parameter has already been moved from.
// That relies on m_unitName being declared before m_units in the class, since members are
// initialised in declaration order.
CSheetPress::CSheetPress(CPrint* engine, std::string unitName)
    : CBasePrint(engine), m_unitName(std::move(unitName)), m_units(m_unitName)
{
}

// The answer depends on the file and acquisition selected at the time of the call, as the sampling
// interval, index, helix factor and offset are read afresh. Distances from different selections
// must not be mixed.
double CSheetPress::CurrentSampleToDistance(unsigned sample)
{
    return SampleToDistance(long(sample), data_GetDeltaT(), data_GetIOR(), data_GetHelixFactor(), data_GetAcquisitionOffset());
}

// Prefers the distance stored with the selected event and works it out from the event's sample
// position when the stored one is NaN or infinite.
double CSheetPress::CurrentEventDistance()
{
    const double distance = data_GetEventDistance();
    return std::isfinite(distance) ? distance : CurrentSampleToDistance(data_GetEventPosition());
}

float CSheetPress::CurrentExpectedLaunchLevel()
{
    return ExpectedLaunchLevel(data_GetRbsNorm1ns(), float(data_GetWavelength()), data_GetLaserMode(), data_GetExpectedInjection());
}

// Zero stands for "no length", so it gives N/A and not a zero with a unit. The comparison is
// exact: a tiny non-zero length is still formatted.
std::string CSheetPress::FormatLength(double metres) const
{
    if (metres == 0.0)
        return "N/A";
    return m_units.FormatDistanceWithUnit(metres, true, true);
}

void CSheetPress::PrintJobInfo()
{
    // Prologue has to run first, because the space check and the frame below both measure with the
    // m_fontSlot it sets. The eight fields make four rows in two groups on a sheet and eight rows
    // on the roll.
    const int rows = Prologue(4, 8);
    EnsureSpaceForLines(rows);
    BeginFramedTable(Text(m_multLang, 1), rows, 6);
    FillJobInfo(rows);
}

// Side by side on a sheet, one under the other on the roll.
void CSheetPress::FillJobInfo(int rows)
{
    const bool thermal = m_engine->IsThermal();
    // Each group is label, colon, value. The roll has one group, so its columns 4 to 6 get no
    // width.
    const int widths[2][6] = { { 1400, 150, 2800, 1600, 150, 2300 }, { 2400, 300, 5400, 0, 0, 0 } };
    for (int column = 1; column <= 6; ++column)
        m_engine->SetColumnWidth(column, widths[thermal ? 1 : 0][column - 1]);
    char date[kDateBufferSize];
    data_GetDateOfAcquisition(date);
    const std::pair<unsigned, std::string> fields[8] = {
        { 32, text(data_GetJobNumber()) },
        { 33, text(data_GetCompanyName()) },
        { 34, text(data_GetCustomerName()) },
        { 35, date },
        { 36, text(data_GetMaintenanceReason()) },
        { 37, text(data_GetUsernameA()) },
        { 38, text(data_GetUsernameB()) },
        { 39, FileName() },
    };
    for (int i = 0; i < 8; ++i) {
        // For field i = 5, a sheet uses row 2 and column 4, the second group, while the roll uses
        // row 6 and column 1.
        const int row = thermal ? i + 1 : i % 4 + 1;
        const int column = thermal || i < 4 ? 1 : 4;
        // Keeps the cells inside the table the caller opened if it has fewer rows than there are
        // fields.
        if (row > rows)
            break;
        m_engine->SetCellText(row, column, m_fontSlot, kAlignLeft, 1, Text(m_multLang, fields[i].first));
        m_engine->SetCellText(row, column + 1, m_fontSlot, kAlignLeft, 1, ":");
        // Texts of the file manager are copied into a buffer of its size.
        const std::string value = fields[i].second.substr(0, kDateBufferSize - 1);
        m_engine->SetCellText(row, column + 2, m_fontSlot, kAlignLeft, 1, value.c_str());
    }
    m_engine->PrintTable(0);
}

// Returns whichever of the two counts suits the printer, without interpreting it: PrintTestSetup
// passes column counts, and the event tables and comments pass zeros and ignore the result. The
// lasting effect is on m_fontSlot and m_indent, and on the roll the margins too, so a section that
// measures text or reads margins calls this beforehand.
int CSheetPress::Prologue(int rows, int thermalRows)
{
    if (m_engine->IsThermal()) {
        m_engine->SetMargin(kMarginLeft, 100);
        m_engine->SetMargin(kMarginRight, 9900);
        m_fontSlot = 7;
        m_indent = 0;
        return thermalRows;
    }
    m_fontSlot = kBodyFont;
    m_indent = 300;
    return rows;
}

// Asks for two lines more than the caller names, so a table of 4 rows needs the height of 6. With
// less than that left, a new page is started before anything is drawn; exactly that much is
// enough.
void CSheetPress::EnsureSpaceForLines(int lines)
{
    if (m_engine->GetSpaceLeft() < m_engine->GetLineHeight(m_fontSlot) * (lines + 2))
        m_engine->NewPage();
}

// Draws the frame at the current height, then reads the height again, so the table starts where
// the frame drawing left the position. The table is left open: the caller sets widths and cells
// and then calls PrintTable.
void CSheetPress::BeginFramedTable(const CString& title, int rows, int columns)
{
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    const int right = m_engine->GetMargin(kMarginRight, kPageUnits);
    const int y = m_engine->GetY(kPageUnits);
    m_engine->DrawSectionFrame(left, y, right - left, m_engine->GetBlockHeight(m_fontSlot, rows, 1), title, kTitleFont, 0);
    m_engine->CreateTable(left + m_indent, m_engine->GetY(kPageUnits), m_fontSlot, rows, columns, 0);
    for (int row = 1; row <= rows; ++row)
        m_engine->SetRowJoined(row, 1);
}

// Cuts after the last backslash, so "C:\jobs\a.sor" gives "a.sor". A title without a backslash is
// returned whole, and forward slashes do not count as separators.
std::string CSheetPress::FileName() const
{
    const auto slash = m_title.find_last_of('\\');
    return slash == std::string::npos ? m_title : m_title.substr(slash + 1);
}

// Each value of a bidirectional file names its direction, the two taking turns.
std::string CSheetPress::WavelengthText()
{
    // For a bidirectional file each call flips m_directionToggle, so a call has a lasting effect:
    // with the toggle false the first call says A -> B and the second B -> A. Call it once per
    // printed value and in print order, or the directions are swapped.
    std::string text = printed(data_GetLaserMode() ? "%.0f nm (MM)" : "%.0f nm (SM)", data_GetWavelength());
    if (data_GetFileType() == dockeeper::TypeBidirectional) {
        text += m_directionToggle ? "  B -> A" : "  A -> B";
        m_directionToggle = !m_directionToggle;
    }
    return text;
}

// The software the file names, other makers' included; this report's own version only for a file
// that a version of it saved.
std::string CSheetPress::SoftwareText()
{
    if (const char* named = data_GetSoftwareText())
        return named;
    if (data_GetSoftwareVersionSave() <= 0.0f)
        return "N/A";
    return "DUVE " + FormatSoftwareVersion(data_GetSoftwareVersionSave(), data_GetReleaseStatus());
}

// No acquisition takes no time: a file that keeps no averaging time (another maker's, a first
// revision SOR) has none to show.
std::string CSheetPress::AcquisitionTimeText()
{
    // The cast drops fractions of a second: 0.5 minutes gives 30 seconds, while anything under one
    // second gives 0 and so shows text 336 instead of a duration.
    const int seconds = static_cast<int>(data_GetAcqTimeMinutes() * 60);
    return seconds > 0 ? DurationText(seconds) : std::string(Text(m_multLang, 336).GetString());
}

// Writes the setup values of the selected file and acquisition into one column of the table
// PrintTestSetup has open. On the roll the second acquisition, asked for as column 4, goes to
// column 6, because columns 4 and 5 have no width there.
void CSheetPress::FillTestSetupColumn(int column, int secondColumn)
{
    if (m_engine->IsThermal() && column == 4)
        column = 6;
    // For units other than miles the converted length is divided by 1000, so a converted value of
    // 25000 prints as 25.0. Miles are already the printed unit and stay as they are.
    double range = m_units.FromMeters(data_GetDistanceRange());
    if (m_units.GetUnitText() != "mi")
        range *= 0.001;
    // The order is fixed by the labels: row 1 pairs with text 256 and row 11 with text 266. Braced
    // initialisers run in order, and WavelengthText is called once per column, which keeps the
    // directions alternating. The second column leaves the file name blank, as both acquisitions
    // belong to the same file.
    const std::string values[kSetupRows] = {
        WavelengthText(),
        secondColumn ? std::string() : FileName(),
        text(data_GetModuleName()),
        text(data_GetSerialNumber()),
        SoftwareText(),
        printed("%.1f", range) + " " + UnitLabel(),
        printed("%.4f", data_GetIOR()),
        printed("%.2f", data_GetRbsNorm1ns()),
        AcquisitionTimeText(),
        PulseWidthText(data_GetPulse(), m_settings.m_options.m_pulseInTime == 1),
        printed("%.2f", data_GetHelixFactor()),
    };
    for (int row = 0; row < kSetupRows; ++row)
        m_engine->SetCellText(row + 1, column, m_fontSlot, kAlignLeft, 1, values[row].c_str());
}

void CSheetPress::PrintTestSetup()
{
    // These are column counts, not rows: five columns on a sheet and six on the roll, where the
    // sixth takes the second acquisition.
    const int columns = Prologue(5, 6);
    const int thermal = m_engine->IsThermal();
    const int widths[2][6] = { { 1400, 150, 2450, 2450, 2450, 0 }, { 2400, 300, 3800, 0, 0, 3800 } };
    // Opens a table with the given title, writes labels and colons and fills column 3 from the
    // current selection. It does not print, so the caller can still add a column.
    auto table = [&](unsigned title) {
        EnsureSpaceForLines(kSetupRows);
        BeginFramedTable(Text(m_multLang, title), kSetupRows, columns);
        for (int column = 1; column <= columns; ++column)
            m_engine->SetColumnWidth(column, widths[thermal ? 1 : 0][column - 1]);
        for (int row = 1; row <= kSetupRows; ++row) {
            m_engine->SetCellText(row, 1, m_fontSlot, kAlignLeft, 1, Text(m_multLang, 255 + unsigned(row)));
            m_engine->SetCellText(row, 2, m_fontSlot, kAlignLeft, 1, ":");
        }
        FillTestSetupColumn(3, 0);
    };
    if (m_hasMainFile) {
        table(288);
        // With a second acquisition the printing is put off, because its column has yet to be
        // filled further down.
        if (!m_secondAcquisition)
            m_engine->PrintTable(0);
    }
    if (m_printReference) {
        // The getters read the current file, so the reference is selected before its table is
        // filled. The main file is selected again afterwards, since other sections read their data
        // through the same selection.
        file_SetCurrentIndex(m_refSlot);
        table(289);
        m_engine->PrintTable(0);
        file_SetCurrentIndex(m_mainSlot);
    }
    if (m_secondAcquisition) {
        // Selecting acquisition 1 makes the same getters return the second measurement. The index
        // goes back to 0 so that later reads see the first one.
        data_SetAcqIndex(1);
        FillTestSetupColumn(4, 1);
        m_engine->PrintTable(0);
        data_SetAcqIndex(0);
    }
}

void CSheetPress::PrintCableInfo(const RegistryRecord& record)
{
    // Build 14 reads the colours from the host's common module.
    CMultLang colourTexts;
    // The colour texts are loaded only in build 14. Other builds skip this and pass null to
    // FiberColorName below.
    if constexpr (kBuild14)
        PrepareCommonTexts(colourTexts, reinterpret_cast<HKEY>(std::uintptr_t(std::uint32_t(record.m_root))));
    const int rows = Prologue(4, 8);
    EnsureSpaceForLines(rows);
    BeginFramedTable(Text(m_multLang, 9), rows, 6);
    // Kept as a string because it is used twice: printed as the fibre's identifier and passed on
    // to find the colour name.
    const std::string fiberId = text(data_GetFiberId());
    const std::pair<unsigned, std::string> groups[2][4] = {
        { { 43, fiberId }, { 45, text(data_GetOriginLocation()) }, { 60, text(data_GetCableCode()) },
            { 63, text(data_GetRibbonId()) } },
        { { 44, text(data_GetCableId()) }, { 46, text(data_GetEndLocation()) }, { 61, text(data_GetCableType()) },
            { 64, FiberColorName(fiberId, m_settings.m_options.m_colourCode, kBuild14 ? &colourTexts : nullptr) } },
    };
    const bool thermal = m_engine->IsThermal();
    const int widths[2][6] = { { 1400, 150, 2800, 1600, 150, 2300 }, { 2400, 300, 5400, 0, 0, 0 } };
    for (int column = 1; column <= 6; ++column)
        m_engine->SetColumnWidth(column, widths[thermal ? 1 : 0][column - 1]);
    for (int group = 0; group < 2; ++group) {
        for (int i = 0; i < 4; ++i) {
            // Side by side on a sheet, one under the other on the roll.
            const int row = thermal ? group * 4 + i + 1 : i + 1;
            // Group 1 with i = 2 lands in row 7, column 1 on the roll and in row 3, column 4 on a
            // sheet. The colon and the value follow in the next two columns.
            const int column = thermal ? 1 : group * 3 + 1;
            m_engine->SetCellText(row, column, m_fontSlot, kAlignLeft, 1, Text(m_multLang, groups[group][i].first));
            m_engine->SetCellText(row, column + 1, m_fontSlot, kAlignCentre, 1, ":");
            m_engine->SetCellText(row, column + 2, m_fontSlot, kAlignLeft, 1, groups[group][i].second.c_str());
        }
    }
    m_engine->PrintTable(0);
}

// Carries the print settings into a formatter, the same way for the single trace and the
// bidirectional table; only the mode differs. The trace itself is not set here, so SetTrace still
// has to follow before events are loaded.
void CSheetPress::SetUpFormatter(CFormatTextEvent& formatter, int mode) const
{
    const auto& options = m_settings.m_options;
    const auto& thresholds = m_settings.m_thresholds;
    formatter.m_multLang = m_multLang;
    formatter.SetMode(mode);
    formatter.m_showSections = options.m_showSections;
    formatter.m_showSubEvents = options.m_showSubEvents;
    formatter.m_markBeyond = options.m_markFailures;
    formatter.SetThresholds(thresholds.m_t1, thresholds.m_t2, thresholds.m_t3, thresholds.m_t4);
    formatter.m_includeStartLoss = m_settings.m_includeSpanStartLoss;
    formatter.m_includeEndLoss = m_settings.m_includeSpanEndLoss;
    formatter.m_numberingThreshold = m_settings.m_detectionThreshold;
}

// The rows of the event table in one pass, so that the table has exactly the rows it fills: each
// printed event, and the fibre section kept before it when one came after an earlier row.
std::vector<CSheetPress::EventRow> CSheetPress::CollectEventRows()
{
    // Works in two walks over the events: the first finds the origin that locations count from,
    // the second formats the rows. The origin has to be known before SetTrace, and SetTrace comes
    // before any event is loaded.
    CFormatTextEvent formatter(m_unitName);
    SetUpFormatter(formatter, kSingleTraceRows);
    const int events = data_GetNbOfEvent();
    // The samples are fetched once up front, because each SetEvent call below is given the whole
    // trace.
    std::vector<std::uint16_t> samples(data_GetNbOfSample());
    for (unsigned i = 0; i < samples.size(); ++i)
        samples[i] = data_GetSample(i);
    // Taking the difference of two neighbouring samples cancels any constant offset in the
    // distance, leaving the spacing alone.
    const float metresPerSample = float(CurrentSampleToDistance(1) - CurrentSampleToDistance(0));
    // Locations count from the span start.
    double origin = 0.0;
    // Stops at the first event marked as span start. A negative distance is raised to 0, and
    // without a marked event the origin stays 0, so locations then count from the start of the
    // trace.
    for (int i = 0; i < events; ++i) {
        data_SetEventIndex(i);
        if (data_GetEventStatus() & kSpanStart) {
            origin = std::max(0.0, CurrentEventDistance());
            break;
        }
    }
    formatter.SetTrace(metresPerSample, float(origin), data_GetAcquisitionOffset(), CurrentExpectedLaunchLevel(),
        IsYqFamily(static_cast<unsigned short>(data_GetModuleNumber() & 0xFF), data_GetModuleName()));
    const bool notes = m_settings.m_options.m_printNotes != 0;
    // Reads from two places: the formatter's loaded event for the texts and the file manager's
    // selected event for the note. Both must stand at the same event, so call it only after the
    // loop has selected and loaded event i.
    auto texts = [&] {
        EventRow row;
        formatter.FormatType(row.m_type);
        if (notes && data_GetEventNotes())
            row.m_note = data_GetEventNotes();
        formatter.FormatLoss(formatter.RowLoss(), row.m_values[0]);
        formatter.FormatReflectance(row.m_values[1]);
        formatter.FormatAttenuation(row.m_values[2]);
        formatter.FormatCumulative(row.m_values[3]);
        return row;
    };
    std::vector<EventRow> rows;
    // Holds the latest fibre section until the next numbered event proves that it lies between two
    // rows. Event, section, event gives three rows; a section before the first row or after the
    // last numbered event is dropped, and of several in succession only the last is kept.
    std::optional<EventRow> section;
    for (int i = 0; i < events; ++i) {
        data_SetEventIndex(i);
        const unsigned position = data_GetEventPosition();
        const unsigned length = data_GetEventLength();
        // The file manager gives dB/km; the formatter takes dB per sample.
        const float attenuation = data_GetEventAttenuation() * metresPerSample / 1000.0f;
        // The attenuation passed here is already per sample: at 0.5 m per sample, 0.2 dB/km
        // becomes 0.2 * 0.5 / 1000 = 0.0001 dB.
        formatter.SetEvent(data_GetEventType(), data_GetEventStatus(), static_cast<unsigned short>(position),
            static_cast<unsigned short>(length), data_GetEventLoss(), data_GetEventReflectance(), attenuation,
            data_GetEventCurveLevel(), long(position + length), samples);
        // The sub-events and the stored distance belong to the event just loaded, so they are set
        // before the number and the texts are asked for.
        formatter.SetSubEvents(FillSubEvents());
        formatter.SetEventDistance(data_GetEventDistance());
        std::string number;
        // A zero result means the event is not printed. It then adds no row, unless it is a fibre
        // section to be held.
        const int printed = formatter.FormatNumber(number);
        if (printed && !formatter.IsFibreSection()) {
            if (section && !rows.empty())
                rows.push_back(*section);
            // Cleared whether or not the section was added, so a section from before the first row
            // cannot turn up later between other events.
            section.reset();
            EventRow row = texts();
            row.m_number = number;
            formatter.FormatLocation(row.m_location);
            rows.push_back(std::move(row));
        } else if (formatter.m_showSections && formatter.IsFibreSection()) {
            section = texts();
            section->m_section = true;
        }
    }
    // The loop leaves the last event selected; going back to 0 gives later code a known starting
    // point.
    data_SetEventIndex(0);
    return rows;
}

void CSheetPress::PrintEventTable()
{
    Prologue(0, 0);
    const bool thermal = m_engine->IsThermal();
    // Collected before the table is opened, because the shape below must state the exact number of
    // rows.
    const std::vector<EventRow> rows = CollectEventRows();
    // A text of several lines takes as many rows, the cumulative loss's deciding.
    int tableRows = 0;
    // This count has to match how far the filling loop moves down: one row for a section,
    // otherwise as many as the cumulative loss has lines. An empty cumulative text still counts as
    // one, since SplitLines returns at least one element.
    for (const auto& row : rows)
        tableRows += row.m_section ? 1 : int(SplitLines(row.m_values[3]).size());
    const std::string unit = UnitLabel();
    // On the roll the type column gives its room to the values; "Events Info" lists the types.
    EventTableShape shape { Text(m_multLang, 14).GetString(), m_fontSlot, 0, thermal, tableRows,
        { { thermal ? 1000 : 780, { Text(m_multLang, 224).GetString() } },
            { thermal ? 1750 : 1000, { Text(m_multLang, 225).GetString(), "(" + unit + ")" } },
            { thermal ? 0 : 3750, { Text(m_multLang, 226).GetString() } },
            { thermal ? 1750 : 800, { Text(m_multLang, 227).GetString(), "(dB)" } },
            { thermal ? 1750 : 800, { Text(m_multLang, 228).GetString(), "(dB)" } },
            { thermal ? 1750 : 800, { Text(m_multLang, 229).GetString(), AttenuationColumn().Heading() } },
            { thermal ? 1750 : 800, { Text(m_multLang, 230).GetString(), "(dB)" } } },
        0 };
    BeginEventTable(*m_engine, shape);
    // Writes each line of a text in a row of its own, downwards from the given row, and returns
    // how many rows it used.
    auto putLines = [&](int row, int column, int alignment, const std::string& text) {
        const auto lines = SplitLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i)
            m_engine->SetCellText(row + int(i), column, m_fontSlot, alignment, 1, lines[i].c_str());
        return int(lines.size());
    };
    // Filling starts at row 2; row 1 is left alone here.
    int row = 2;
    for (const auto& event : rows) {
        // A section has no number or location, and its texts are written unsplit into one row, in
        // keeping with the single row counted for it.
        if (event.m_section) {
            m_engine->SetCellText(row, 3, m_fontSlot, kAlignLeft, 1, event.m_type.c_str());
            if (!event.m_note.empty())
                m_engine->SetCellText(row, 3, m_fontSlot, kAlignFlow, 2, event.m_note.c_str());
            for (int k = 0; k < 4; ++k)
                m_engine->SetCellText(row, k + 4, m_fontSlot, kAlignCentre, 1, event.m_values[k].c_str());
            ++row;
            continue;
        }
        m_engine->SetCellText(row, 1, m_fontSlot, kAlignCentre, 1, event.m_number.c_str());
        putLines(row, 2, kAlignCentre, event.m_location);
        putLines(row, 3, kAlignLeft, event.m_type);
        if (!event.m_note.empty())
            m_engine->SetCellText(row, 3, m_fontSlot, kAlignFlow, 2, event.m_note.c_str());
        // The row counts of these columns are ignored. A text with more lines than the cumulative
        // loss would run into the rows of the next event.
        for (int k = 0; k < 3; ++k)
            putLines(row, k + 4, kAlignCentre, event.m_values[k]);
        // Only the cumulative loss moves the row on. If it has two lines, an event at row 2 fills
        // rows 2 and 3 and the next starts at row 4.
        row += putLines(row, 7, kAlignCentre, event.m_values[3]);
    }
    PrintEventTableSection(*m_engine, shape);
    EndEventTable(*m_engine, m_fontSlot);
    // Comes after the event table has been ended, since the list opens a section and a table of
    // its own.
    if (thermal)
        PrintEventsInfo(rows);
}

// The roll's list of what the event table leaves out there: number, location and type of the
// same rows, with the same numbers.
void CSheetPress::PrintEventsInfo(const std::vector<EventRow>& rows)
{
    const int count = int(rows.size());
    // Together with the two lines EnsureSpaceForLines adds, a list of 10 rows asks for the height
    // of 14 before it starts on the current page.
    EnsureSpaceForLines(count + 2);
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    const int right = m_engine->GetMargin(kMarginRight, kPageUnits);
    m_engine->BeginSection(left, m_engine->GetY(kPageUnits), right - left, Text(m_multLang, 19), kTitleFont, 1);
    m_engine->CreateTable(left, m_engine->GetY(kPageUnits), m_fontSlot, count + 1, 3, 0);
    const int widths[3] = { 1200, 3000, 5600 };
    const char* headings[3] = { "NO.", "Loction (km)", "EventType" };
    for (int column = 1; column <= 3; ++column) {
        m_engine->SetColumnWidth(column, widths[column - 1]);
        m_engine->SetCellText(1, column, m_fontSlot, kAlignCentre, 1, headings[column - 1]);
    }
    // Starts at row 3, leaving out the headings in row 1 and the first entry in row 2. With one
    // entry the loop does nothing.
    for (int row = 3; row <= count + 1; ++row)
        m_engine->SetRowJoined(row, 1);
    int row = 2;
    for (const auto& event : rows) {
        // A fibre section still takes its row here, with number and location left blank, because
        // the table was sized from the full list.
        if (!event.m_section) {
            m_engine->SetCellText(row, 1, m_fontSlot, kAlignCentre, 1, event.m_number.c_str());
            m_engine->SetCellText(row, 2, m_fontSlot, kAlignCentre, 1, event.m_location.c_str());
        }
        m_engine->SetCellText(row, 3, m_fontSlot, kAlignCentre, 1, event.m_type.c_str());
        if (!event.m_note.empty())
            m_engine->SetCellText(row, 3, m_fontSlot, kAlignFlow, 2, event.m_note.c_str());
        ++row;
    }
    m_engine->PrintTable(0);
    m_engine->EndSection();
}

// Cuts a text at each CR LF pair; a lone CR or LF is not a separator. The result has at least one
// element, which the row counts of the event table depend on.
std::vector<std::string> CSheetPress::SplitLines(const std::string& text)
{
    std::size_t pair = text.find("\r\n");
    // Also covers the empty text, which comes back as one empty line.
    if (pair == std::string::npos)
        return { text };
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (; pair != std::string::npos; pair = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, pair - start));
        start = pair + 2;
    }
    // Adds what follows the last pair. Text that ends with the pair has nothing left here.
    if (start < text.size())
        lines.push_back(text.substr(start));
    // A final line break counts as opening another, empty line: "a\r\n" gives "a" and "". The text
    // cannot be empty at this point, as a pair was found in it, so back() is valid.
    if (text.back() == '\n')
        lines.emplace_back();
    return lines;
}

// Needs a six-column table already open. Columns 1 to 3 are label, colon and value, and columns 4
// to 6 repeat that for the second group on a sheet; the roll gives them no width.
void CSheetPress::SetLabelValueWidths()
{
    const int widths[2][6] = { { 1400, 150, 2800, 1600, 150, 2300 }, { 2400, 300, 5400, 0, 0, 0 } };
    for (int column = 1; column <= 6; ++column)
        m_engine->SetColumnWidth(column, widths[m_engine->IsThermal() ? 1 : 0][column - 1]);
}

void CSheetPress::Cell(int row, int column, const std::string& value)
{
    m_engine->SetCellText(row, column, m_fontSlot, kAlignLeft, 1, value.c_str());
}

// Beside the first group on a sheet, under it on the roll.
std::pair<int, int> CSheetPress::SecondGroupCell(int row, int thermalRow) const
{
    // Returns row and column of the label; the colon is one column further and the value two.
    // SecondGroupCell(1, 4) is row 1, column 4 on a sheet and row 4, column 1 on the roll.
    return m_engine->IsThermal() ? std::pair(thermalRow, 1) : std::pair(row, 4);
}

void CSheetPress::PrintLinkMeasurements()
{
    // The roll needs five rows because the two entries of the second group go under the three of
    // the first.
    const int rows = Prologue(3, 5);
    EnsureSpaceForLines(rows);
    BeginFramedTable(Text(m_multLang, 16), rows, 6);
    FillLinkMeasurements(rows);
}

void CSheetPress::FillLinkMeasurements(int rows)
{
    // The span figures come from an analysis of the main file made with the user's detection
    // threshold and the choice of counting the start and end losses, so they follow the print
    // settings.
    para_PostAnalyseAcceptance link(m_mainSlot, m_acquisitionIndex, m_settings.m_detectionThreshold,
        m_settings.m_includeSpanStartLoss, m_settings.m_includeSpanEndLoss, 0);
    SetLabelValueWidths();
    const bool thermal = m_engine->IsThermal();
    Cell(1, 1, Text(m_multLang, 304).GetString());
    Cell(2, 1, Text(m_multLang, 305).GetString());
    Cell(3, 1, Text(m_multLang, 306).GetString());
    const auto splice = SecondGroupCell(1, 4);
    const auto orl = SecondGroupCell(2, 5);
    Cell(splice.first, splice.second, Text(m_multLang, 307).GetString());
    Cell(orl.first, orl.second, Text(m_multLang, 309).GetString());
    for (int row = 1; row <= rows; ++row) {
        Cell(row, 2, ":");
        // On a sheet the second group has entries in rows 1 and 2 only, so row 3 gets no colon
        // there. On the roll the colons in column 2 already serve both groups.
        if (!thermal && row != 3)
            Cell(row, 5, ":");
    }
    const float loss = link.GetSpanLoss();
    Cell(1, 3, printed("%.3f dB", loss));
    double length = m_units.FromMeters(link.GetSpanLength());
    if (m_units.GetUnitText() != "mi")
        length *= 0.001;
    // A span of no length (no span found) has no length or average to show.
    const std::string unavailable = Text(m_multLang, 336).GetString();
    // The unit is joined to the number only, not to the "unavailable" text, because + binds
    // tighter than the conditional operator.
    Cell(2, 3, length == 0.0 ? unavailable : printed("%.3f", length) + " " + UnitLabel());
    // The zero check also prevents a division by zero. A loss of 5 dB over a printed length of 25
    // gives 0.200.
    Cell(3, 3, length == 0.0 ? unavailable : printed("%.3f", loss / length) + " dB/" + UnitLabel());
    Cell(splice.first, splice.second + 2, AverageSpliceText(link));
    // The sign has a meaning: a negative total is printed as an upper bound, so -32.5 becomes
    // "<32.50 dB". Exactly zero means there is no value to show.
    const double total = data_GetOrlTotalInSpan();
    Cell(orl.first, orl.second + 2,
        total < 0.0 ? printed("<%.2f dB", -total) : total == 0.0 ? unavailable : printed("%.2f dB", total));
    m_engine->PrintTable(0);
}

void CSheetPress::PrintLinkSummary()
{
    const int rows = Prologue(3, 6);
    // Unlike the link measurements, this analyses acquisition 0 whatever m_acquisitionIndex says,
    // and it takes the average from the analysis instead of dividing loss by length.
    para_PostAnalyseAcceptance link(m_mainSlot, 0, m_settings.m_detectionThreshold, m_settings.m_includeSpanStartLoss,
        m_settings.m_includeSpanEndLoss, 1);
    EnsureSpaceForLines(rows);
    BeginFramedTable(Text(m_multLang, 16), rows, 6);
    SetLabelValueWidths();
    const bool thermal = m_engine->IsThermal();
    Cell(1, 1, Text(m_multLang, 304).GetString());
    Cell(2, 1, Text(m_multLang, 305).GetString());
    // Build 14 looks this label up by its key, with "Avg. Loss" given along with it; other builds
    // use text 306.
    Cell(3, 1, kBuild14 ? LookupTexts(m_multLang, "MLOTDR", "PRINT_LINK_MEASURE", { { "PRINT_LINK_AVLOSS", "Avg. Loss", "0", 115 } }).front() : Text(m_multLang, 306).GetString());
    const auto splice = SecondGroupCell(1, 4);
    Cell(splice.first, splice.second, Text(m_multLang, 307).GetString());
    for (int row = 1; row <= rows; ++row)
        m_engine->SetCellText(row, 2, m_fontSlot, kAlignCentre, 1, ":");
    if (!thermal)
        m_engine->SetCellText(1, 5, m_fontSlot, kAlignCentre, 1, ":");
    Cell(1, 3, printed("%.3f dB", link.GetSpanLoss()));
    const bool miles = m_units.GetUnitText() == "mi";
    double length = m_units.FromMeters(link.GetSpanLength());
    if (!miles)
        length *= 0.001;
    // A span of no length has no average to show.
    Cell(2, 3, length == 0.0 ? std::string(Text(m_multLang, 336).GetString()) : printed("%.3f", length) + " " + UnitLabel());
    if (length != 0.0) {
        // Turns a value per kilometre into one per printed unit. In miles the divisor is 1000 m =
        // 0.621, so 0.2 becomes 0.322 per mile; in metres it is 1 and the value stays per
        // kilometre.
        const double average = link.GetSpanAttenuation() / m_units.FromMeters(miles ? 1000.0 : 1.0);
        Cell(3, 3, printed("%.3f", average) + " dB/" + UnitLabel());
    } else {
        Cell(3, 3, Text(m_multLang, 336).GetString());
    }
    Cell(splice.first, splice.second + 2, AverageSpliceText(link));
    m_engine->PrintTable(0);
}

// A span without a splice has no average splice loss, rather than one of 0 dB.
std::string CSheetPress::AverageSpliceText(para_ParamPostAnalyse& link)
{
    if (link.GetSpliceCount() == 0)
        return Text(m_multLang, 336).GetString();
    return printed("%.3f dB", link.GetAverageSpliceLoss());
}

void CSheetPress::PrintMarkerInfo()
{
    // Three rows hold both groups on a sheet; the roll puts the second group in rows 4 to 6.
    const int rows = Prologue(3, 6);
    EnsureSpaceForLines(rows);
    BeginFramedTable(Text(m_multLang, 13), rows, 6);
    FillMarkerInfo(rows);
}

// Fills the marker table PrintMarkerInfo has opened, and prints it. A batch print takes positions
// and levels from the file's own markers and leaves out attenuation and mode; otherwise they come
// from the settings in m_mode.
void CSheetPress::FillMarkerInfo(int rows)
{
    SetLabelValueWidths();
    const bool thermal = m_engine->IsThermal();
    const bool batch = m_settings.m_batchPrint != 0;
    const auto& mode = m_settings.m_mode;
    const unsigned modeLabels[] = { 341, 342, 343, 340 };
    // Also guards the index into modeLabels: a mode outside 0 to 3 prints neither label nor value.
    const bool hasMode = !batch && mode.m_mode >= 0 && mode.m_mode <= 3;
    const auto b = SecondGroupCell(1, 4);
    const auto attenuation = SecondGroupCell(2, 5);
    const auto modeCell = SecondGroupCell(3, 6);
    Cell(1, 1, "A");
    Cell(2, 1, Text(m_multLang, 337).GetString());
    Cell(3, 1, Text(m_multLang, 338).GetString());
    Cell(b.first, b.second, "B");
    if (!batch)
        Cell(attenuation.first, attenuation.second, Text(m_multLang, 339).GetString());
    if (hasMode)
        Cell(modeCell.first, modeCell.second, Text(m_multLang, modeLabels[mode.m_mode]).GetString());
    for (int row = 1; row <= rows; ++row) {
        // On the roll, row 5 is the attenuation and row 6 the mode. Where the label is left out,
        // the colon is too, so none stands alone.
        if (thermal && ((row == 5 && batch) || (row == 6 && !hasMode)))
            continue;
        Cell(row, 2, ":");
        if (!thermal && (row == 1 || (row == 2 && !batch) || (row == 3 && hasMode)))
            Cell(row, 5, ":");
    }
    const int markerA = data_GetMarkerA();
    const int markerB = data_GetMarkerB();
    const std::string unavailable = Text(m_multLang, 336).GetString();
    // A negative marker means it is not set, and one missing marker makes all the results
    // unavailable. The table is still printed, with its labels, and the mode's value stays blank.
    if (markerA < 0 || markerB < 0) {
        for (int row = 1; row <= 3; ++row)
            Cell(row, 3, unavailable);
        Cell(b.first, b.second + 2, unavailable);
        if (!batch)
            Cell(attenuation.first, attenuation.second + 2, unavailable);
        m_engine->PrintTable(0);
        return;
    }
    float positionA = mode.m_positionA;
    float positionB = mode.m_positionB;
    float levelA = mode.m_levelA;
    float levelB = mode.m_levelB;
    if (batch) {
        // From the file's own markers, measured from the span start.
        const unsigned count = data_GetNbOfSample();
        // The batch position lies on a straight line between the first and last sample, less the
        // span start. With 10001 samples over 5000 m, the first at 0 and the span starting at 100
        // m, sample 2000 is at 2000 * 5000 / 10000 - 100 = 900 m. Fewer than two samples give 0,
        // which avoids dividing by zero.
        const double first = CurrentSampleToDistance(0);
        const double span = count > 1 ? CurrentSampleToDistance(count - 1) - first : 0.0;
        const double origin = SpanStartDistance();
        auto position = [&](int sample) {
            return float(m_units.FromMeters(count > 1 ? sample * span / (count - 1) + first - origin : 0.0));
        };
        positionA = position(markerA);
        positionB = position(markerB);
        // Raw samples are in steps of 1/1024 dB, so 20480 is 20 dB.
        levelA = float(data_GetSample(unsigned(markerA)) * 0.0009765625);
        levelB = float(data_GetSample(unsigned(markerB)) * 0.0009765625);
    }
    auto marker = [&](float position, float level) {
        return m_units.FormatDistanceWithUnit(position, false, false) + ",  " + printed("%.3f dB", level);
    };
    Cell(1, 3, marker(positionA, levelA));
    Cell(b.first, b.second + 2, marker(positionB, levelB));
    // The difference keeps its sign and is negative when marker B lies before marker A.
    Cell(2, 3, m_units.FormatDistanceWithUnit(positionB - positionA, false, false));
    if (!batch) {
        // Attenuation needs the length in the unit it is printed with, so lengths other than miles
        // are divided by 1000. Levels of 20 and 19 dB over 5 such units give 0.2, shown with three
        // decimals for the instrument family tested here and two for others.
        double distance = double(positionB) - double(positionA);
        if (m_units.GetUnitText() != "mi")
            distance *= 0.001;
        m_units.SetInstrument(static_cast<unsigned short>(data_GetModuleNumber() & 0xFF), data_GetModuleName());
        const int family = IsYqFamily(static_cast<unsigned short>(data_GetModuleNumber() & 0xFF), data_GetModuleName());
        // Markers on one point have no attenuation between them.
        Cell(attenuation.first, attenuation.second + 2,
            distance == 0.0 ? unavailable
                            : printed(family ? "%.3f" : "%.2f", (levelA - levelB) / distance) + " dB/" + UnitLabel());
    }
    Cell(3, 3, printed("%.3f dB", double(levelA) - double(levelB)));
    // Mode 2 shows the second stored value; the other modes show the first.
    if (hasMode)
        Cell(modeCell.first, modeCell.second + 2, mode.m_mode == 2 ? mode.m_value2 : mode.m_value1);
    m_engine->PrintTable(0);
}

// Returns 0 when no event is marked as span start, and also when the marked event sits at sample
// 0, whatever distance is stored with it. It moves the event selection and leaves it at 0, so it
// must not be called in the middle of a loop over events.
double CSheetPress::SpanStartDistance()
{
    const int count = data_GetNbOfEvent();
    double distance = 0.0;
    for (int i = 0; i < count; ++i) {
        data_SetEventIndex(i);
        if (data_GetEventStatus() & kSpanStart) {
            distance = data_GetEventPosition() == 0 ? 0.0 : CurrentEventDistance();
            break;
        }
    }
    data_SetEventIndex(0);
    return distance;
}

// Prints the window parameters and then the list of sections, both inside one report section. It
// does not call Prologue and uses the body font throughout. Without a linearity table nothing is
// printed.
void CSheetPress::PrintLinearityTable(int errorOnly)
{
    if (!m_linearityTable)
        return;
    m_units.SetInstrument(static_cast<unsigned short>(data_GetModuleNumber() & 0xFF), data_GetModuleName());
    // Wants room for at least four lines, so that the title does not end up alone at the foot of a
    // page.
    if (m_engine->GetSpaceLeft() < 4 * m_engine->GetLineHeight(kBodyFont))
        m_engine->NewPage();
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    const int right = m_engine->GetMargin(kMarginRight, kPageUnits);
    const std::string title = std::string("Linearity Table") + (errorOnly ? " (Error Only)" : "");
    m_engine->BeginSection(left, m_engine->GetY(kPageUnits), right - left, title.c_str(), kTitleFont, 0);

    const std::string unit = UnitLabel();
    // Lengths and losses per length convert in opposite directions: a longer unit makes the length
    // smaller and the loss per unit larger. Hence one helper for each.
    auto distance = [&](float metres) { return m_units.FormatDistanceValue(float(ToDisplay(metres))) + " " + unit; };
    auto perUnit = [&](float perKm) { return m_units.FormatLossValue(m_units.PerKmToDisplay(perKm)) + " dB/" + unit; };
    const std::string parameters[3][2] = {
        { "Window Offset: " + distance(data_GetLinearWndStart()), "Attenuation Min: " + perUnit(data_GetLinearAttMin()) },
        { "Window Width: " + distance(data_GetLinearWndWidth()), "Attenuation Max: " + perUnit(data_GetLinearAttMax()) },
        { "Window Step: " + distance(data_GetLinearWndStep()),
            "Linearity Boundary: " + m_units.FormatLossValue(data_GetLinearBoundary()) + " dB" },
    };
    m_engine->CreateTable(left + 300, m_engine->GetY(kPageUnits), kBodyFont, 3, 2, 0);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column)
            m_engine->SetCellText(row + 1, column + 1, kBodyFont, kAlignLeft, 1, parameters[row][column].c_str());
    }
    m_engine->SetRowJoined(2, 1);
    m_engine->SetRowJoined(3, 1);
    m_engine->PrintTable(0);

    // With errorOnly the list keeps just the two failing kinds. The table is sized from the
    // filtered list, so an empty result prints the headings alone.
    const auto list = m_linearityTable->FilterSections(errorOnly ? kSectionsFailingValue | kSectionsFailing : 15);
    const int count = list->SectionCount();
    m_engine->CreateTable(left + 300, m_engine->GetY(kPageUnits), kBodyFont, count + 1, 4, 0);
    const std::string headings[] = { "Start (" + unit + ")", "Stop (" + unit + ")",
        "Uniformity Test (dB/" + unit + ")", "Linearity Test" };
    for (int column = 1; column <= 4; ++column) {
        m_engine->SetColumnWidth(column, 2100);
        m_engine->SetCellText(1, column, kBodyFont, kAlignCentre, 1, headings[column - 1].c_str());
    }
    for (int row = 3; row <= count + 1; ++row)
        m_engine->SetRowJoined(row, 1);
    // Section i goes to row i + 2, below the headings in row 1.
    for (int i = 0; i < count; ++i) {
        std::string cells[4];
        list->FormatSectionStart(i, cells[0]);
        list->FormatSectionEnd(i, cells[1]);
        list->FormatSectionValue(i, cells[2]);
        list->FormatSectionResult(i, cells[3]);
        for (int column = 0; column < 4; ++column)
            m_engine->SetCellText(i + 2, column + 1, kBodyFont, kAlignCentre, 1, cells[column].c_str());
    }
    m_engine->PrintTable(1);
    m_engine->EndSection();
}

// Selects fault i in the file manager and loads it into the formatter. Both stay at that fault
// afterwards, which the notes and texts read next depend on. The result is FormatNumber's: zero
// means the fault gets no row of its own.
int CSheetPress::LoadBidirFault(CFormatTextEvent& formatter, int i, std::string& number) const
{
    data_SetEventBidirIndex(i);
    formatter.SetBidirEvent(data_GetEventBidirType(), data_GetEventBidirStatus(),
        static_cast<unsigned short>(data_GetEventBidirAvgPos()), static_cast<unsigned short>(data_GetEventBidirLength()),
        data_GetEventBidirAvgLoss(), data_GetEventBidirAvgAtt(), data_GetEventBidirLossAB(), data_GetEventBidirLossBA());
    formatter.SetSubEvents(FillSubEvents(true));
    return formatter.FormatNumber(number);
}

// Goes through the faults twice: once to count the rows the table needs and once to fill them.
// Both passes must decide alike which faults are shown, or the count will not fit the rows
// written.
void CSheetPress::PrintBidirEventTable()
{
    Prologue(0, 0);
    CFormatTextEvent formatter(m_unitName);
    SetUpFormatter(formatter, kBidirRows);
    const int family = IsYqFamily(static_cast<unsigned short>(data_GetModuleNumber() & 0xFF), data_GetModuleName());
    const float metresPerSample = float(CurrentSampleToDistance(1) - CurrentSampleToDistance(0));
    formatter.SetTrace(metresPerSample, 0.0f, 0, CurrentExpectedLaunchLevel(), family);
    const int faults = data_GetAlignBidirNbOfFault();
    std::string number;
    int count = 0;
    // Plays the part that the held section has in the second pass: a fibre section counts only
    // when a shown fault follows and a row came before it. Fault, section, fault counts 3 and
    // later fills rows 2 to 4.
    bool pending = false;
    for (int i = 0; i < faults; ++i) {
        const int shown = LoadBidirFault(formatter, i, number);
        if (shown && !formatter.IsFibreSection()) {
            if (pending && count > 0)
                ++count;
            pending = false;
            ++count;
        } else if (formatter.m_showSections && formatter.IsFibreSection()) {
            pending = true;
        }
    }
    // The counting pass has already run the formatter through the faults, so it is reset and given
    // its settings again; the trace is set again below, before the second pass.
    formatter.Reset(0);
    SetUpFormatter(formatter, kBidirRows);
    const std::string unit = UnitLabel();
    // Build 14 heads its narrower columns with shorter texts under the same keys.
    const auto narrow = [this](UINT id, const char* key, const char* text) {
        return kBuild14 ? LookupTexts(m_multLang, "MLOTDR", "PRINT_EVENT", { { key, text, "0", 65 } }).front() : std::string(Text(m_multLang, id).GetString());
    };
    const bool thermal = m_engine->IsThermal();
    const std::string loss = Text(m_multLang, 237).GetString();
    EventTableShape shape { Text(m_multLang, 14).GetString(), m_fontSlot, m_fontSlot, thermal, count,
        { { thermal ? 900 : 700, { narrow(224, "PRINT_EV_NO", "N") } },
            { thermal ? 1450 : 800, { narrow(225, "PRINT_EV_LOC", "Loc"), "(" + unit + ")" } },
            { thermal ? 0 : 2950, { Text(m_multLang, 232).GetString(), Text(m_multLang, 233).GetString() } },
            { thermal ? 1460 : 840, { Text(m_multLang, 235).GetString(), "(Att)", AttenuationColumn().Heading() } },
            { thermal ? 1460 : 840, { Text(m_multLang, 236).GetString(), "(Los)", "(dB)" } },
            { thermal ? 1500 : 840, { Text(m_multLang, 234).GetString(), "(dB)" } },
            { thermal ? 1500 : 840, { loss, "A->B", "(dB)" } }, { thermal ? 1500 : 840, { loss, "B->A", "(dB)" } } },
        2 * m_engine->GetLineHeight(m_fontSlot) };
    BeginEventTable(*m_engine, shape);
    formatter.SetTrace(metresPerSample, 0.0f, 0, CurrentExpectedLaunchLevel(), family);
    const bool notes = m_settings.m_options.m_printNotes != 0;
    // The texts of a row from column 3 on: type, then attenuation, loss, cumulative, A->B, B->A.
    struct Texts {
        std::string m_type;
        std::string m_notes;
        std::string m_values[5];
    };
    // The note comes from the file manager's selected fault and the rest from the formatter, so
    // this must directly follow LoadBidirFault for the same fault.
    auto texts = [&](CFormatTextEvent& f) {
        Texts t;
        f.FormatType(t.m_type);
        if (notes && data_GetEventBidirNotes())
            t.m_notes = data_GetEventBidirNotes();
        f.FormatAttenuation(t.m_values[0]);
        f.FormatLoss(f.RowLoss(), t.m_values[1]);
        f.FormatCumulative(t.m_values[2]);
        f.FormatLoss(f.LossAB(), t.m_values[3]);
        f.FormatLoss(f.LossBA(), t.m_values[4]);
        return t;
    };
    // Writes columns 3 to 8; the number and location in columns 1 and 2 are left to the caller,
    // since a fibre section has neither.
    auto put = [&](int row, const Texts& t) {
        m_engine->SetCellText(row, 3, m_fontSlot, kAlignLeft, 1, t.m_type.c_str());
        if (!t.m_notes.empty())
            m_engine->SetCellText(row, 3, m_fontSlot, kAlignFlow, 2, t.m_notes.c_str());
        for (int k = 0; k < 5; ++k)
            m_engine->SetCellText(row, k + 4, m_fontSlot, kAlignCentre, 1, t.m_values[k].c_str());
    };
    int row = 2;
    std::optional<Texts> section;
    for (int i = 0; i < faults; ++i) {
        const int shown = LoadBidirFault(formatter, i, number);
        if (shown && !formatter.IsFibreSection()) {
            // row > 2 means that a row has already been written, the counterpart of count > 0 in
            // the first pass.
            if (section && row > 2)
                put(row++, *section);
            section.reset();
            std::string location;
            formatter.FormatLocation(location);
            m_engine->SetCellText(row, 1, m_fontSlot, kAlignCentre, 1, number.c_str());
            m_engine->SetCellText(row, 2, m_fontSlot, kAlignCentre, 1, location.c_str());
            put(row++, texts(formatter));
        } else if (formatter.m_showSections && formatter.IsFibreSection()) {
            section = texts(formatter);
        }
    }
    // Leaves the first fault selected for whatever reads the bidirectional events next.
    data_SetEventBidirIndex(0);
    PrintEventTableSection(*m_engine, shape);
    m_engine->EndSection();
}

void CSheetPress::PrintComments()
{
    // Called for its font slot and, on the roll, its margins, both used below; the row count does
    // not matter here.
    Prologue(0, 0);
    const char* comment = data_GetComment();
    // A missing or empty comment prints nothing, not even the section title.
    if (!comment || !*comment)
        return;
    if (m_engine->GetSpaceLeft() < 4 * m_engine->GetLineHeight(m_fontSlot))
        m_engine->NewPage();
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    const int right = m_engine->GetMargin(kMarginRight, kPageUnits);
    m_engine->BeginSection(left, m_engine->GetY(kPageUnits), right - left, Text(m_multLang, 2), kTitleFont, 0);
    // Clears the line first, so that PrintLine puts out the comment and no text left from before.
    // Flow alignment is used because a comment can be longer than one line.
    m_engine->ClearLine();
    m_engine->AppendText(comment);
    m_engine->PrintLine(m_fontSlot, kAlignFlow, 0, 0, 1);
    m_engine->EndSection();
}

} // namespace qvtp
