/*
 * Lays out the report's text sections and hands them to the page engine as framed tables. Most
 * sections take the same path: decide whether the printer is thermal, make room for the rows, draw
 * the titled frame at the current position, then collect label, colon and value cells and print
 * them as a table inside it. The thermal decision has to come first, because the table font, the
 * margins, the row count and the column layout follow from it. Values that are absent or unusable
 * print as placeholder texts, while a required interface that is absent raises an error.
 */
#include "app/SheetPress/CSheetPress.h"

#include "app/SheetPress/ReportCalls.h"
#include "app/SheetPress/SheetPressLanguage.h"

#include "print/qvtpr16/CPrintUser.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace shp {
namespace {

using namespace qvtp;

constexpr int kThermalFont = 7;
// Stands for a value the trace does not hold; the next one stands for a value that was worked out
// but lies outside what can be shown.
constexpr const char* kNotAvailable = "- - -";
constexpr const char* kOutOfRange = "*****";

// The buffer ends the text at 511 characters, so this suits numbers with their units; names and
// comments of unknown length go into the cells without passing through it.
std::string printed(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// The widths come in groups of label, colon and value. A thermal printer has one group, 8100 units
// wide in total; other printers have two groups side by side, 8400 units in total. The cells that
// use them must follow the same three or six columns.
std::vector<int> pairWidths(bool thermal)
{
    return thermal ? std::vector<int> { 2400, 300, 5400 } : std::vector<int> { 1400, 150, 2800, 1600, 150, 2300 };
}

} // namespace

void CBasePrint::SetDocumentPath(const std::string& path)
{
    // Both kinds of separator are accepted, and a path without one is taken whole:
    // "data/run/a.sor" gives "a.sor", and so does "a.sor" alone.
    const auto slash = path.find_last_of("\\/");
    m_fileName = slash == std::string::npos ? path : path.substr(slash + 1);
}

void CBasePrint::PrintJobInfo(ITrace* trace)
{
    // Four rows plus two lines for the title and the frame. The check has to run before the
    // position is read below, since a new page moves it.
    if (m_engine->GetSpaceLeft() < 6 * m_engine->GetLineHeight(0))
        m_engine->NewPage();
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    m_engine->DrawSectionFrame(left, m_engine->GetY(kPageUnits), m_engine->GetMargin(kMarginRight, kPageUnits) - left,
        m_engine->GetBlockHeight(0, 4, 1), ShpString(3001).c_str(), kTitleFont, 0);
    m_engine->CreateTable(left + 300, m_engine->GetY(kPageUnits), 0, 4, 6, 0);
    const int widths[] = { 1400, 150, 2800, 1600, 150, 2300 };
    for (int c = 0; c < 6; ++c)
        m_engine->SetColumnWidth(c + 1, widths[c]);
    auto job = get(trace, &ITrace::get_JobInformation);
    // The values run down the left half and then down the right half, so their order must match
    // the label numbers 3032 to 3039.
    const std::string values[] = { JobText(job.get(), &IJobInformation::get_Identifier),
        JobText(job.get(), &IJobInformation::get_CompanyName), JobText(job.get(), &IJobInformation::get_CustomerName),
        LocalDateText(get(trace, &ITrace::get_Date), true), JobText(job.get(), &IJobInformation::get_MaintenanceReason),
        JobText(job.get(), &IJobInformation::get_UserNameA), JobText(job.get(), &IJobInformation::get_UserNameB),
        m_fileName };
    for (int r = 1; r <= 4; ++r) {
        m_engine->SetRowJoined(r, 1);
        // Row 2, for example, takes label 3033 with values[1] on the left and label 3037 with
        // values[5] on the right.
        m_engine->SetCellText(r, 1, -1, kAlignLeft, 1, ShpString(UINT(3031 + r)).c_str());
        m_engine->SetCellText(r, 2, -1, kAlignCentre, 1, ":");
        m_engine->SetCellText(r, 3, -1, kAlignLeft, 1, values[r - 1].c_str());
        m_engine->SetCellText(r, 4, -1, kAlignLeft, 1, ShpString(UINT(3035 + r)).c_str());
        m_engine->SetCellText(r, 5, -1, kAlignCentre, 1, ":");
        m_engine->SetCellText(r, 6, -1, kAlignLeft, 1, values[r + 3].c_str());
    }
    m_engine->PrintTable(0);
}

void CBasePrint::PrintComments(ITrace* trace)
{
    const std::string comment = Text(get(trace, &ITrace::get_Comment));
    // Leaves before anything is drawn, so a trace without a comment gets no empty frame.
    if (comment.empty())
        return;
    if (m_engine->GetSpaceLeft() < 4 * m_engine->GetLineHeight(0))
        m_engine->NewPage();
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    // The height of the wrapped comment is not known here, so the section is opened, filled and
    // then closed, where the tables draw a frame of known height in advance. The four lines asked
    // for above are only a minimum to start with.
    m_engine->BeginSection(left, m_engine->GetY(kPageUnits), m_engine->GetMargin(kMarginRight, kPageUnits) - left,
        ShpString(3002).c_str(), kTitleFont, 0);
    m_engine->ClearLine();
    m_engine->AppendText(comment.c_str());
    m_engine->PrintLine(0, kAlignFlow, 0, 0, 1);
    m_engine->NewLine(1, 0);
    m_engine->EndSection();
}

// The options pointer may be null. It is kept, not copied, and read again at each thermal
// decision, so the options must live as long as this object. The unit's text is fetched once here,
// and the later choices between miles and other units compare against it.
CSheetPress::CSheetPress(qvtp::CPrintUser* engine, const std::string& unitSystem, const CPrintModeBatch* batch)
    : CBasePrint(engine)
    , m_batch(batch)
    , m_unit(unitSystem)
    , m_unitSystem(unitSystem)
{
    m_unit.GetUnitText(m_unitText);
}

// Called at the start of each section, before room is made, because EnsureLines, TitledFrame and
// Table all work with the font chosen here. Without options the engine is asked with an empty
// printer name. Only a thermal printer has its margins changed, to nearly the full width.
void CSheetPress::DecideThermal()
{
    const std::string printer = m_batch ? m_batch->m_strPrinterName.GetString() : std::string();
    m_thermal = m_engine->CheckThermalPrinter(printer.c_str()) != 0;
    m_tableFont = m_thermal ? kThermalFont : 0;
    if (m_thermal) {
        m_engine->SetMargin(kMarginLeft, 100);
        m_engine->SetMargin(kMarginRight, 9900);
    }
}

// Two lines are added for the title and the frame: 8 rows need room for 10 lines of the table
// font. This must run before TitledFrame, or the frame could start on one page and its table
// continue on the next.
void CSheetPress::EnsureLines(int lines)
{
    if (m_engine->GetSpaceLeft() < (lines + 2) * m_engine->GetLineHeight(m_tableFont))
        m_engine->NewPage();
}

// On a thermal printer this never starts a new page, however little space is left.
void CSheetPress::EnsureHeight(int height)
{
    if (!m_thermal && m_engine->GetSpaceLeft() < height)
        m_engine->NewPage();
}

// Draws only the frame, sized for the given number of rows in the table font. The table that
// follows must be given the same number of rows, or it will not fit the frame.
void CSheetPress::TitledFrame(int titleId, int rows)
{
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    m_engine->DrawSectionFrame(left, m_engine->GetY(kPageUnits), m_engine->GetMargin(kMarginRight, kPageUnits) - left,
        m_engine->GetBlockHeight(m_tableFont, rows, 1), ShpString(UINT(titleId)).c_str(), kTitleFont, 0);
}

// Each cell carries its own row and column, counted from 1, so callers may add cells in whatever
// order is easiest; a place without a cell gets no text. The top edge is the engine's current
// position, so TitledFrame has to come just before.
void CSheetPress::Table(int rows, int columns, const std::vector<int>& widths, const std::vector<Cell>& cells, int x)
{
    m_engine->CreateTable(x, m_engine->GetY(kPageUnits), m_tableFont, rows, columns, 0);
    for (std::size_t c = 0; c < widths.size(); ++c)
        m_engine->SetColumnWidth(int(c) + 1, widths[c]);
    for (int r = 1; r <= rows; ++r)
        m_engine->SetRowJoined(r, 1);
    for (const auto& cell : cells)
        m_engine->SetCellText(cell.m_row, cell.m_column, m_tableFont, kAlignLeft, 1, cell.m_text.c_str());
    m_engine->PrintTable(0);
}

// The callers' numbers are 0 for loss, 1 for reflectance, 2 for attenuation, 3 for distance and 4
// for ORL; a number outside 0 to 3 also gives ORL. Without a general setup each of them has two
// decimals.
int CSheetPress::Resolution(int which) const
{
    if (!m_general)
        return 2;
    switch (which) {
    case 0: return m_general->GetLossDecimals();
    case 1: return m_general->GetReflectanceDecimals();
    case 2: return m_general->GetAttenuationDecimals();
    case 3: return m_general->GetDistanceDecimals();
    default: return m_general->GetOrlDecimals();
    }
}

// The format must take the number of decimals first and a double second, as "%.*f dB" does: 2 and
// 1.5 give "1.50 dB".
std::string CSheetPress::Decimals(const char* format, int decimals, double value) const
{
    return printed(format, decimals, value);
}

std::string CSheetPress::FormatLength(double metres) const
{
    // For miles the converted value is printed as it is; for the other units it is a thousand
    // times too small a unit and is scaled down, so 12500 becomes 12.50 with two decimals.
    double value = m_unit.FromMeters(metres);
    if (m_unitText != "mi")
        value *= 0.001;
    return printed("%.*f %s", Resolution(3), value, m_unitText.c_str());
}

// The order matters: infinities and NaN are sorted out before the limits are compared. So 120
// prints as "> 100", -150 as "< -100", and infinity as the out-of-range mark.
std::string CSheetPress::LossRule(double value, int decimals)
{
    if (!std::isfinite(value))
        return kOutOfRange;
    if (value > 100.0)
        return "> 100";
    if (value < -100.0)
        return "< -100";
    // A tiny negative such as -0.0005 is set to zero, so that it does not print with a minus sign.
    if (value > -0.001 && value < 0.0)
        value = 0.0;
    return printed("%-.*f dB", decimals, value);
}

int CSheetPress::WavelengthNm(ITrace* trace)
{
    auto settings = ComPtr<ITrace>(trace).as<IAcquisitionSettings>();
    if (!settings)
        throw ComError(E_POINTER);
    // The wavelength is kept in metres. Adding 0.5 before the cut rounds to the nearest nanometre:
    // 1549.7 gives 1550 and 1310.4 gives 1310. NaN fails the comparison below and gives 0 as well.
    const double nanometres = get(settings.get(), &IAcquisitionSettings::get_Wavelength) * 1e9;
    // A damaged file's wavelength beyond any int is none a setup knows.
    return std::abs(nanometres) < 1e6 ? static_cast<int>(nanometres + 0.5) : 0;
}

// The caller passes the row count it used for the frame, 8 on a thermal printer and 4 otherwise.
// The eight values are listed in the order of labels 3032 to 3039.
void CSheetPress::FillJobInfoTable(ITrace* trace, int rows)
{
    auto job = get(trace, &ITrace::get_JobInformation);
    const std::string values[] = { JobText(job.get(), &IJobInformation::get_Identifier),
        JobText(job.get(), &IJobInformation::get_CompanyName), JobText(job.get(), &IJobInformation::get_CustomerName),
        LocalDateText(get(trace, &ITrace::get_Date), true), JobText(job.get(), &IJobInformation::get_MaintenanceReason),
        JobText(job.get(), &IJobInformation::get_UserNameA), JobText(job.get(), &IJobInformation::get_UserNameB),
        m_fileName };
    std::vector<Cell> cells;
    for (int k = 0; k < 8; ++k) {
        // With k = 5, a thermal printer uses row 6, column 1; other printers use row 2 (5 % 4 +
        // 1), column 4, the start of the right group.
        const int row = m_thermal ? k + 1 : k % 4 + 1;
        const int column = m_thermal || k < 4 ? 1 : 4;
        cells.push_back({ row, column, ShpString(UINT(3032 + k)) });
        cells.push_back({ row, column + 1, ":" });
        cells.push_back({ row, column + 2, values[k] });
    }
    Table(rows, m_thermal ? 3 : 6, pairWidths(m_thermal), cells, m_engine->GetMargin(kMarginLeft, kPageUnits) + Indent());
}

void CSheetPress::PrintJobInfo(ITrace* trace)
{
    DecideThermal();
    const int rows = m_thermal ? 8 : 4;
    EnsureLines(rows);
    TitledFrame(3001, rows);
    FillJobInfoTable(trace, rows);
}

void CSheetPress::PrintCableInfo(IFiber* fiber, HKEY, const CString&, const CString&)
{
    DecideThermal();
    const int rows = m_thermal ? 8 : 4;
    EnsureLines(rows);
    TitledFrame(3009, rows);
    // These label numbers do not follow one another, so each value carries its own. The first four
    // items fill the left group and the last four the right one; moving an item moves it on the
    // page.
    const std::pair<int, std::string> items[] = { { 3043, Text(get(fiber, &IFiber::get_Identifier)) },
        { 3045, Text(get(fiber, &IFiber::get_LocationA)) }, { 3060, Text(get(fiber, &IFiber::get_CableManufacturer)) },
        { 3063, Text(get(fiber, &IFiber::get_Ribbon)) }, { 3044, Text(get(fiber, &IFiber::get_Cable)) },
        { 3046, Text(get(fiber, &IFiber::get_LocationB)) }, { 3061, Text(get(fiber, &IFiber::get_Type)) },
        { 3064, Text(get(fiber, &IFiber::get_Color)) } };
    std::vector<Cell> cells;
    for (int k = 0; k < 8; ++k) {
        const int row = m_thermal ? k + 1 : k % 4 + 1;
        const int column = m_thermal || k < 4 ? 1 : 4;
        cells.push_back({ row, column, ShpString(UINT(items[k].first)) });
        cells.push_back({ row, column + 1, ":" });
        cells.push_back({ row, column + 2, items[k].second });
    }
    Table(rows, 6, pairWidths(m_thermal), cells, m_engine->GetMargin(kMarginLeft, kPageUnits) + Indent());
}

namespace {

// The values of the test and cable setup of one trace: item 0 wavelength … item 14 tolerance.
std::vector<std::string> setupValues(ITrace* trace, IBidirectionalTrace* pair, const std::string& suffix,
    bool firstColumn, const std::string& fileName, const std::string& savingSoftware, int pulseDisplay,
    const CSrzSetupGeneral* general, const CDistanceUnit& unit, const std::string& unitText)
{
    // The position in this list is the contract with the callers, which print item k beside label
    // 3256 + k. A value put in between would shift the labels of those after it. Items that are
    // not filled below stay empty.
    std::vector<std::string> values(15);
    auto settings = ComPtr<ITrace>(trace).as<IAcquisitionSettings>();
    if (!settings)
        throw ComError(E_POINTER);
    auto module = get(trace, &ITrace::get_ModuleInformation);
    auto sections = get(trace, &ITrace::get_PhysicalFiberCharacteristics);
    // A fiber may have several sections, but the refractive index, the backscatter and the helix
    // factor printed below come from the first one only.
    auto first = itemOf(sections, 0);
    const double wavelength = get(settings.get(), &IAcquisitionSettings::get_Wavelength) * 1e9;
    // Without module information the model and serial number stay empty, and item 0 holds nothing
    // but the suffix.
    if (module) {
        long code = get(module.get(), &IModuleInformation::get_FiberCode);
        // When the section offers the newer interface, its own fiber code replaces the module's.
        if (auto second = first.as<IPhysicalFiberSectionCharacteristics2>())
            code = get(second.get(), &IPhysicalFiberSectionCharacteristics2::get_FiberCode);
        if (code == 0 || code == 5)
            values[0] = printed("%.0f nm (SM-9\xC2\xB5m)", wavelength);
        else if (code == 1)
            values[0] = printed("%.0f nm (MM-50\xC2\xB5m)", wavelength);
        else if (code >= 2 && code <= 4)
            values[0] = printed("%.0f nm (MM-62.5\xC2\xB5m)", wavelength);
        else
            values[0] = kNotAvailable;
        values[2] = Text(get(module.get(), &IModuleInformation::get_ModelName));
        values[3] = Text(get(module.get(), &IModuleInformation::get_SerialNumber));
    }
    values[0] += suffix;
    // The file name belongs to the whole report, so the second column of a bidirectional table
    // leaves it empty instead of repeating it.
    if (firstColumn)
        values[1] = fileName.empty() ? ShpString(32004) : fileName;
    // Other makers' SOR files and the instrument's own files name only the software that saved them.
    std::string software;
    if (auto context = get(trace, &ITrace::get_SoftwareContext))
        software = Text(get(context.get(), &ISoftwareContext::get_AcquisitionSoftwareVersion));
    // The sources are tried in order: the acquisition software's version, then the software that
    // saved the file, and last the text that says neither is known.
    if (software.empty())
        software = savingSoftware;
    values[4] = software.empty() ? ShpString(3336) : software;
    double range = unit.FromMeters(get(settings.get(), &IAcquisitionSettings::get_Range));
    if (unitText != "mi")
        range *= 0.001;
    values[5] = printed("%.4f %s", range, unitText.c_str());
    values[6] = printed("%.6f", get(first.get(), &IPhysicalFiberSectionCharacteristics::get_Ior));
    values[7] = printed("%.2f", get(first.get(), &IPhysicalFiberSectionCharacteristics::get_Rbs));
    // No acquisition takes no time: a file that keeps no averaging time (an other maker's, a first
    // revision SOR) reads 0.
    const long duration = get(settings.get(), &IAcquisitionSettings::get_Duration);
    // Minutes appear only from 60 seconds on: 125 gives " 2 min 5 s", 45 gives " 45 s". Each part
    // brings its own leading space, which keeps the two apart when joined.
    values[8] = duration <= 0 ? std::string(kNotAvailable)
                              : (duration >= 60 ? printed(" %d min", int(duration / 60)) : std::string())
            + printed(" %d s", int(duration % 60));
    const double pulseNs = get(settings.get(), &IAcquisitionSettings::get_Pulse) * 1e9;
    // Display 1 shows the pulse as a length at 0.1 m per nanosecond: 1000 ns gives "100 m" and
    // 20000 ns gives "2 km". Other displays show time, switching to microseconds from 1000 ns on,
    // so 275 stays "275 ns".
    if (pulseDisplay == 1) {
        const double metres = pulseNs * 0.1;
        values[9] = metres >= 1000.0 ? printed("%g km", metres / 1000.0) : printed("%g m", metres);
    } else {
        values[9] = pulseNs >= 1000.0 ? printed("%g \xC2\xB5s", pulseNs / 1000.0) : printed("%g ns", pulseNs);
    }
    values[10] = printed("%.2f %%", get(first.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor));
    const int loss = general ? general->GetLossDecimals() : 2;
    const int reflectance = general ? general->GetReflectanceDecimals() : 2;
    // The thresholds are an optional interface; a trace without it leaves items 11 to 13 empty and
    // still prints the rest.
    if (auto thresholds = ComPtr<ITrace>(trace).as<IEventDetectionThresholds>()) {
        const auto threshold = [&](double v, int d) { return std::isfinite(v) ? printed("%.*f dB", d, v) : std::string(kNotAvailable); };
        values[11] = threshold(get(thresholds.get(), &IEventDetectionThresholds::get_SpliceLoss), loss);
        // A reflectance threshold is below 0 dB; a file that keeps none reads 0 (printed "-0.0").
        const double reflective = get(thresholds.get(), &IEventDetectionThresholds::get_Reflectance);
        values[12] = reflective < 0.0 ? threshold(reflective, reflectance) : std::string(kNotAvailable);
        values[13] = threshold(get(thresholds.get(), &IEventDetectionThresholds::get_EndOfFiber), loss);
    }
    // The tolerance belongs to the pair and not to either direction, so it is filled once, and a
    // single trace leaves it empty.
    if (firstColumn && pair) {
        const double tolerance = get(pair, &IBidirectionalTrace::get_Tolerance);
        // A damaged file's tolerance may be no distance a whole number holds.
        const auto whole = [](double v, const char* unitName) {
            return std::isfinite(v) && std::abs(v) < 1e9 ? printed("%d %s", int(v + 0.5), unitName)
                                                         : std::string(kNotAvailable);
        };
        // With kilometres the tolerance prints in metres, with other units in feet by way of the
        // display unit. Adding 0.5 rounds it, so 9.6 prints as "10 m".
        if (unitText == "km")
            values[14] = whole(tolerance, "m");
        else
            values[14] = whole(unit.DisplayToFeet(unit.MetersToDisplay(float(tolerance))), "ft");
    }
    return values;
}

} // namespace

// Prints items 0 to 13; item 14, the tolerance, needs a pair, and none is passed here. The frame
// has 14 rows on a thermal printer and 8 otherwise.
void CSheetPress::PrintTestSetup(ISinglePulseTrace* trace, int pulseDisplay)
{
    DecideThermal();
    const int rows = m_thermal ? 14 : 8;
    EnsureLines(rows);
    TitledFrame(3288, rows);
    const auto values = setupValues(trace, nullptr, "", true, m_fileName, m_savingSoftware, pulseDisplay, m_general,
        m_unit, m_unitText);
    std::vector<Cell> cells;
    for (int k = 0; k < 14; ++k) {
        // The left group takes the first eight items and the right group the other six: k = 8 goes
        // to row 1, column 4, and k = 13 to row 6, column 4.
        const int row = m_thermal ? k + 1 : (k < 8 ? k + 1 : k - 7);
        const int column = m_thermal || k < 8 ? 1 : 4;
        cells.push_back({ row, column, ShpString(UINT(3256 + k)) });
        cells.push_back({ row, column + 1, ":" });
        cells.push_back({ row, column + 2, values[std::size_t(k)] });
    }
    Table(rows, m_thermal ? 3 : 6, m_thermal ? std::vector<int> { 2400, 300, 3500 } : pairWidths(false), cells,
        m_engine->GetMargin(kMarginLeft, kPageUnits) + Indent());
}

// Both directions share each row, as label, colon, first and second direction. The items therefore
// cannot be split into two groups, and the table has 15 rows on either kind of printer; only the
// widths differ.
void CSheetPress::PrintBidirTestSetup(IBidirectionalTrace* pair, int pulseDisplay)
{
    DecideThermal();
    EnsureLines(15);
    TitledFrame(3288, 15);
    auto ab = get(pair, &IBidirectionalTrace::get_TraceAB);
    auto ba = get(pair, &IBidirectionalTrace::get_TraceBA);
    // The suffix marks the direction behind the wavelength. Both calls get the pair, but only the
    // one for the first column fills in the file name and the tolerance.
    const auto left = setupValues(ab.get(), pair, "  " + ShpString(3600), true, m_fileName, m_savingSoftware,
        pulseDisplay, m_general, m_unit, m_unitText);
    const auto right = setupValues(ba.get(), pair, "  " + ShpString(3601), false, m_fileName, m_savingSoftware,
        pulseDisplay, m_general, m_unit, m_unitText);
    std::vector<Cell> cells;
    for (int k = 0; k < 15; ++k) {
        cells.push_back({ k + 1, 1, ShpString(UINT(3256 + k)) });
        cells.push_back({ k + 1, 2, ":" });
        cells.push_back({ k + 1, 3, left[std::size_t(k)] });
        cells.push_back({ k + 1, 4, right[std::size_t(k)] });
    }
    Table(15, 4, m_thermal ? std::vector<int> { 2400, 300, 3500, 3500 } : std::vector<int> { 2000, 150, 3000, 3000 }, cells,
        m_engine->GetMargin(kMarginLeft, kPageUnits) + Indent());
}

// Fills a frame the caller has already drawn, so the rows must be the caller's count. The
// measuring object is set up first, with the span ends to include and then the trace, and its
// results are read after that.
void CSheetPress::FillLinkTable(ITrace* trace, int rows, int includeStart, int includeEnd)
{
    auto measurements = transcoder::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    // True is -1 for this type, so a nonzero flag of whatever value is turned into exactly that.
    put(measurements.get(), &ITraceMeasurements::put_IncludeSpanStart, VARIANT_BOOL(includeStart ? -1 : 0));
    put(measurements.get(), &ITraceMeasurements::put_IncludeSpanEnd, VARIANT_BOOL(includeEnd ? -1 : 0));
    put(measurements.get(), &ITraceMeasurements::put_Trace, trace);
    const int loss = Resolution(0);
    const auto lossText = [&](double v) { return std::isfinite(v) ? Decimals("%.*f dB", loss, v) : std::string(kNotAvailable); };
    const double spanLoss = get(measurements.get(), &ITraceMeasurements::get_SpansLoss);
    const double spanLength = get(measurements.get(), &ITraceMeasurements::get_SpansLength);
    double length = m_unit.FromMeters(spanLength);
    if (m_unitText != "mi")
        length *= 0.001;
    // The ORL the trace holds, as its analysis or its file's instrument measured it and as the
    // program shows it; measured here only for a trace that holds none.
    const double held = get(trace, &ITrace::get_TotalOrl);
    const double orl = std::isfinite(held) ? held : get(measurements.get(), &ITraceMeasurements::get_TotalOrl);
    // The average attenuation is left out for a length of zero, which would divide by zero; 5 dB
    // over 25 km gives 0.20 dB/km. A negative ORL stands for an upper bound: -32.5 prints as
    // "<32.50 dB".
    const std::string values[] = { lossText(spanLoss),
        std::isfinite(length) ? printed("%.*f %s", Resolution(3), length, m_unitText.c_str()) : kNotAvailable,
        std::isfinite(spanLoss) && std::isfinite(length) && length != 0.0
            ? printed("%.*f dB/%s", loss, spanLoss / length, m_unitText.c_str())
            : kNotAvailable,
        lossText(get(measurements.get(), &ITraceMeasurements::get_SpansAverageSpliceLoss)),
        lossText(get(measurements.get(), &ITraceMeasurements::get_SpansMaximumSpliceLoss)),
        !std::isfinite(orl) ? kNotAvailable
            : orl >= 0.0    ? printed("%.*f dB", Resolution(4), orl)
                            : printed("<%.*f dB", Resolution(4), -orl) };
    // Paired with the values by position, not by number: 3310 goes with the maximum splice loss
    // and 3309 with the ORL. On a wide page k = 4 lands in row 2, column 4.
    const int labels[] = { 3304, 3305, 3306, 3307, 3310, 3309 };
    std::vector<Cell> cells;
    for (int k = 0; k < 6; ++k) {
        const int row = m_thermal ? k + 1 : k % 3 + 1;
        const int column = m_thermal || k < 3 ? 1 : 4;
        cells.push_back({ row, column, ShpString(UINT(labels[k])) });
        cells.push_back({ row, column + 1, ":" });
        cells.push_back({ row, column + 2, values[k] });
    }
    Table(rows, m_thermal ? 3 : 6, pairWidths(m_thermal), cells, m_engine->GetMargin(kMarginLeft, kPageUnits) + Indent());
}

void CSheetPress::PrintLinkMeasurements(ITrace* trace, int includeStart, int includeEnd)
{
    DecideThermal();
    const int rows = m_thermal ? 6 : 3;
    EnsureLines(rows);
    TitledFrame(3016, rows);
    FillLinkTable(trace, rows, includeStart, includeEnd);
}

void CSheetPress::PrintBidirLinkMeasurements(IBidirectionalTrace* pair, int includeStart, int includeEnd, int title)
{
    auto measurements = transcoder::Create<IBidirectionalTraceMeasurements>(CLSID_BidirectionalTraceMeasurements);
    put(measurements.get(), &IBidirectionalTraceMeasurements::put_BidirectionalTrace, pair);
    put(measurements.get(), &IBidirectionalTraceMeasurements::put_IncludeSpanStart, long(includeStart ? -1 : 0));
    put(measurements.get(), &IBidirectionalTraceMeasurements::put_IncludeSpanEnd, long(includeEnd ? -1 : 0));
    DecideThermal();
    // A thermal printer needs the fourth row for the average splice loss; elsewhere that value
    // sits to the right of the total loss in row 1.
    const int rows = m_thermal ? 4 : 3;
    EnsureLines(rows);
    // With title 0 the table prints without frame or heading; the room asked for above is the same
    // in both cases.
    if (title)
        TitledFrame(3016, rows);
    double total = 0.0;
    double fiber = 0.0;
    double splice = 0.0;
    call(measurements.get(), &IBidirectionalTraceMeasurements::TotalLoss, &total);
    call(measurements.get(), &IBidirectionalTraceMeasurements::FiberLength, &fiber);
    call(measurements.get(), &IBidirectionalTraceMeasurements::AverageSpliceLoss, &splice);
    const int loss = Resolution(0);
    double length = m_unit.FromMeters(fiber);
    if (m_unitText != "mi")
        length *= 0.001;
    std::vector<Cell> cells { { 1, 1, ShpString(3304) }, { 2, 1, ShpString(3305) }, { 3, 1, ShpString(3306) },
        { 1, 3, std::isfinite(total) ? Decimals("%.*f dB", loss, total) : kNotAvailable },
        { 2, 3, std::isfinite(length) ? printed("%.*f %s", Resolution(3), length, m_unitText.c_str()) : kNotAvailable },
        { 3, 3, std::isfinite(length) && length != 0.0 ? printed("%.*f dB/%s", loss, total / length, m_unitText.c_str()) : kNotAvailable } };
    // The colons of the left group are added for as many rows as the layout has, which covers the
    // fourth thermal row too. The right group adds its own colon below.
    for (int r = 1; r <= rows; ++r)
        cells.push_back({ r, 2, ":" });
    const std::string spliceText = std::isfinite(splice) ? Decimals("%.*f dB", loss, splice) : kNotAvailable;
    if (m_thermal) {
        cells.push_back({ 4, 1, ShpString(3307) });
        cells.push_back({ 4, 3, spliceText });
    } else {
        cells.push_back({ 1, 4, ShpString(3307) });
        cells.push_back({ 1, 5, ":" });
        cells.push_back({ 1, 6, spliceText });
    }
    Table(rows, 6, pairWidths(m_thermal), cells, m_engine->GetMargin(kMarginLeft, kPageUnits) + Indent());
}

namespace {

// One marker on the trace: its position in metres and the curve's level there in dB. The same pair
// also holds the difference between two markers.
struct MarkerPoint {
    double m_position = 0.0;
    double m_level = 0.0;
};

} // namespace

// Works in three steps: find the four marker points, build a left and a right list of label and
// value, and lay the lists out as cells. The points come from the stored cursors or, when
// useSelected is set, from the item selected in the event table.
void CSheetPress::FillMarkerTable(ITrace* trace, int rows, int useSelected)
{
    auto context = ComPtr<ISoftwareContext>(get(trace, &ITrace::get_SoftwareContext)).as<IGraphicContext>();
    if (!context)
        throw ComError(E_POINTER);
    const auto cursors = CursorsOf(context.get());
    // The section shows values only when all four markers are set; one negative position makes
    // each value print as not available.
    const bool placed = std::all_of(std::begin(cursors), std::end(cursors), [](double c) { return c >= 0.0; });
    // For loss, 0 shows the splice loss, 1 the loss between A and B, and 2 both. For attenuation,
    // 0 shows the measured one, 1 the one worked out from the two levels, and 2 both. Without a
    // general setup both kinds are shown.
    const long lossMethod = m_general ? m_general->GetLossMethods() : 2;
    const long attenuationMethod = m_general ? m_general->GetAttenuationMethods() : 2;
    MarkerPoint a, A, B, b;
    // Stays null unless the markers are placed, so each measurement below must first check placed.
    ComPtr<ITraceMeasurements> measurements;
    if (placed) {
        measurements = MeasurementsOf(trace);
        const auto level = [&](double position) {
            double value = 0.0;
            call(measurements.get(), &ITraceMeasurements::CurveLevelValue, position, &value);
            return value;
        };
        double positions[] = { cursors[0], cursors[1], cursors[2], cursors[3] };
        bool known = true;
        if (useSelected) {
            // The selection has to prove itself: the index must lie inside the event table, and
            // the item must be an event or a fiber section.
            known = false;
            auto context2 = context.as<IGraphicContext2>();
            auto table = get(trace, &ITrace::get_EventTable);
            const long index = context2 ? get(context2.get(), &IGraphicContext2::get_EventTableSelectedItemIndex) : -1;
            if (table && index >= 0 && index < countOf(table)) {
                auto item = itemOf(table, index);
                LONG samples[4] = {};
                if (auto event = item.as<IPhysicalEvent>()) {
                    samples[0] = get(event.get(), &IPhysicalEvent::get_SubCursorA);
                    samples[1] = get(event.get(), &IPhysicalEvent::get_CursorA);
                    samples[2] = get(event.get(), &IPhysicalEvent::get_CursorB);
                    samples[3] = get(event.get(), &IPhysicalEvent::get_SubCursorB);
                    known = true;
                } else if (auto section = item.as<IFiberSection>()) {
                    samples[1] = get(section.get(), &IFiberSection::get_CursorA);
                    samples[2] = get(section.get(), &IFiberSection::get_CursorB);
                    // A section has only its two inner cursors, so the outer ones are put one
                    // sample outside: A at 500 and B at 900 give 499 and 901. An A at sample 0 has
                    // nothing before it, and its outer cursor stays at 0.
                    samples[0] = samples[1] > 0 ? samples[1] - 1 : 0;
                    samples[3] = samples[2] + 1;
                    known = true;
                }
                // The event table counts in samples, while the measurements below take distances,
                // so the four indices are converted here.
                for (int i = 0; known && i < 4; ++i)
                    positions[i] = DistanceOfIndex(measurements.get(), samples[i]);
            }
        }
        if (known) {
            a = { positions[0], level(positions[0]) };
            A = { positions[1], level(positions[1]) };
            B = { positions[2], level(positions[2]) };
            b = { positions[3], level(positions[3]) };
        }
    }
    const auto position = [&](const MarkerPoint& p) {
        std::string distance;
        m_unit.FormatDistance(p.m_position, distance, true, true, false, 4);
        return distance + printed(",  %.3f dB", p.m_level);
    };
    std::vector<std::pair<std::string, std::string>> first;
    std::vector<std::pair<std::string, std::string>> second;
    const std::string na = ShpString(3336);
    first.push_back({ "A", placed ? position(A) : na });
    first.push_back({ "a", placed ? position(a) : na });
    // The level difference is taken the other way round than the distance, so that a falling trace
    // gives a positive loss: A at 20.0 dB and B at 18.5 dB give 1.5 dB.
    MarkerPoint span { B.m_position - A.m_position, A.m_level - B.m_level };
    first.push_back({ ShpString(3337), placed ? position(span) : na });
    const auto measured = [&](auto member, auto... args) {
        // Starting from NaN rather than 0 keeps a result that was not written from looking like a
        // real measurement; the range checks turn it into the out-of-range mark.
        double value = std::numeric_limits<double>::quiet_NaN();
        call(measurements.get(), member, args..., &value);
        return value;
    };
    std::string reflectance = na;
    if (placed) {
        const double r = measured(&ITraceMeasurements::Reflectance, a.m_position, A.m_position, B.m_position);
        // Only values between -80 and 0 dB, both excluded, are shown: -45.2 prints, while -85 and
        // 0 give the out-of-range mark.
        reflectance = std::isfinite(r) && r > -80.0 && r < 0.0 ? Decimals("%-.*f dB", Resolution(1), r) : kOutOfRange;
    }
    first.push_back({ ShpString(3341), reflectance });
    if (lossMethod != 1)
        first.push_back({ ShpString(3342),
            placed ? LossRule(measured(&ITraceMeasurements::SpliceLoss, a.m_position, A.m_position, B.m_position, b.m_position), Resolution(0)) : na });
    if (lossMethod != 0)
        first.push_back({ ShpString(3338), placed ? LossRule(measured(&ITraceMeasurements::Loss, A.m_position, B.m_position), Resolution(0)) : na });
    second.push_back({ "B", placed ? position(B) : na });
    second.push_back({ "b", placed ? position(b) : na });
    std::string orl = na;
    if (placed) {
        const double o = measured(&ITraceMeasurements::Orl, A.m_position, B.m_position);
        // NaN fails this comparison too, so it needs no check of its own.
        orl = o > 0.0 ? Decimals("%.*f dB", Resolution(4), o) : kOutOfRange;
    }
    second.push_back({ ShpString(3340), orl });
    const auto attenuation = [&](double v) {
        return std::isfinite(v) && v > -100.0 && v < 100.0 ? Decimals("%.*f dB/km", Resolution(2), v) : std::string(kOutOfRange);
    };
    if (attenuationMethod != 1) {
        std::string text = na;
        if (placed) {
            // The result comes per metre and is scaled to kilometres, 0.0002 to 0.2. After a
            // failure v is not scaled, and a value still NaN does not pass the limits in
            // attenuation.
            double v = std::numeric_limits<double>::quiet_NaN();
            // A failing LSA attenuation is shown as out of range, not passed on.
            if (SUCCEEDED(measurements->Attenuation(A.m_position, B.m_position, &v)))
                v *= 1000.0;
            text = attenuation(v);
        }
        second.push_back({ ShpString(3343), text });
    }
    if (attenuationMethod != 0) {
        // Takes the slope between the two levels, so B must lie beyond A: a drop of 2 dB over
        // 10000 m gives 0.2 dB/km. A distance of zero or less gives the out-of-range mark and is
        // not divided by.
        const double metres = B.m_position - A.m_position;
        second.push_back({ ShpString(3604), placed ? (metres > 0.0 ? attenuation((A.m_level - B.m_level) / metres * 1000.0) : kOutOfRange) : na });
    }
    // On a thermal printer the right list continues below the left one, and clearing it keeps the
    // second loop from adding cells in columns 4 to 6.
    if (m_thermal) {
        first.insert(first.end(), second.begin(), second.end());
        second.clear();
    }
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < first.size(); ++i) {
        cells.push_back({ int(i) + 1, 1, first[i].first });
        cells.push_back({ int(i) + 1, 2, ":" });
        cells.push_back({ int(i) + 1, 3, first[i].second });
    }
    for (std::size_t i = 0; i < second.size(); ++i) {
        cells.push_back({ int(i) + 1, 4, second[i].first });
        cells.push_back({ int(i) + 1, 5, ":" });
        cells.push_back({ int(i) + 1, 6, second[i].second });
    }
    Table(rows, m_thermal ? 3 : 6, m_thermal ? std::vector<int> { 3800, 300, 4000 } : pairWidths(false), cells,
        m_engine->GetMargin(kMarginLeft, kPageUnits) + Indent());
}

void CSheetPress::PrintMarkerInfo(ITrace* trace, int, int useSelected)
{
    DecideThermal();
    const bool both = m_general && (m_general->GetLossMethods() == 2 || m_general->GetAttenuationMethods() == 2);
    // A thermal printer gets twice the rows, since both lists stand there one below the other.
    const int rows = (both ? 6 : 5) * (m_thermal ? 2 : 1);
    EnsureLines(rows);
    auto context = ComPtr<ISoftwareContext>(get(trace, &ITrace::get_SoftwareContext)).as<IGraphicContext>();
    if (!context)
        throw ComError(E_POINTER);
    auto measurements = MeasurementsOf(trace);
    auto single = ComPtr<ITrace>(trace).as<ISinglePulseTrace>();
    const long count = single ? get(single.get(), &ISinglePulseTrace::get_NumberOfSamples) : 0;
    const double first = DistanceOfIndex(measurements.get(), 0);
    const double last = DistanceOfIndex(measurements.get(), count > 0 ? count - 1 : 0);
    // A cursor at -1 is one that was not set. It does not drop the section; FillMarkerTable then
    // prints its values as not available. The test stands before TitledFrame, so that leaving here
    // draws no empty frame.
    for (const double cursor : CursorsOf(context.get())) {
        // A marker beyond the trace leaves the section out.
        if (cursor != -1.0 && (cursor < first || cursor > last))
            return;
    }
    TitledFrame(3013, rows);
    FillMarkerTable(trace, rows, useSelected);
}

void CSheetPress::PrintPassFailThresholds(ITrace* trace, CSerializableSetupAcceptance* acceptance)
{
    if (!acceptance)
        throw ComError(E_POINTER);
    // The thresholds are kept by wavelength, so the trace's wavelength in whole nanometres picks
    // the record used for both columns.
    const int slot = CSerializableSetupAcceptance::WavelengthSlot(WavelengthNm(trace));
    using A = CSerializableSetupAcceptance;
    // One test with its label. Only the section attenuation and the span ORL have another label
    // for the thermal layout.
    struct Check {
        A::Setting m_setting;
        int m_label;
        int m_thermalLabel;
    };
    const Check checks[] = { { A::SpliceLossTest, 3610, 3610 }, { A::ConnectorLossTest, 3611, 3611 },
        { A::ReflectanceTest, 3612, 3612 }, { A::SectionAttenuationTest, 3613, 3619 }, { A::SpanLossTest, 3614, 3614 },
        { A::SpanLengthTest, 3615, 3615 }, { A::SpanOrlTest, 3616, 3620 } };
    std::vector<Check> enabled;
    for (const auto& check : checks)
        if (acceptance->Get(check.m_setting))
            enabled.push_back(check);
    // Row 1 holds the column titles and row 2 stays blank, so three enabled tests make 5 rows.
    const int rows = 2 + static_cast<int>(enabled.size());
    const bool fail = acceptance->Get(A::FailActive) != 0;
    const bool warning = acceptance->Get(A::WarningActive) != 0;
    // Leaves the section out when neither thresholds are active, or when no test is enabled and
    // only the two heading rows would remain.
    if (!(fail || warning) || rows <= 2)
        return;
    DecideThermal();
    if (m_engine->GetSpaceLeft() < m_engine->GetLineHeight(m_tableFont) * (rows + 2))
        m_engine->NewPage();
    TitledFrame(3021, rows);
    // The warnings stand in column 4 beside the fail thresholds and move to column 3 when they are
    // alone, which leaves no gap.
    const int warningColumn = fail ? 4 : 3;
    auto& failRecord = acceptance->GetFailThreshold(slot);
    auto& warningRecord = acceptance->GetWarningThreshold(slot);
    const auto value = [&](const CSerializableSetupAcceptanceThreshold& t, A::Setting s) {
        switch (s) {
        case A::SpliceLossTest: return Decimals("%.*f dB", Resolution(0), t.m_spliceLoss);
        case A::ConnectorLossTest: return Decimals("%.*f dB", Resolution(0), t.m_connectorLoss);
        case A::ReflectanceTest: return Decimals("%5.*f dB", Resolution(1), t.m_reflectance);
        // The stored attenuation is a thousand times the printed one: 250 prints as 0.25 dB/km.
        case A::SectionAttenuationTest: return Decimals("%.*f dB/km", Resolution(2), t.m_sectionAttenuation * 0.001);
        case A::SpanLossTest: return Decimals("%6.*f dB", Resolution(0), t.m_spanLoss);
        case A::SpanLengthTest: return FormatLength(t.m_spanLength);
        default: return Decimals("%.*f dB", Resolution(4), t.m_spanOrl);
        }
    };
    // Built on the engine directly because Table writes its cells in a single font, while the
    // titles in row 1 need the title font.
    m_engine->CreateTable(m_engine->GetMargin(kMarginLeft, kPageUnits) + Indent(), m_engine->GetY(kPageUnits), m_tableFont, rows, 6, 0);
    const int widths[] = { m_thermal ? 3000 : 2000, 150, 2800, m_thermal ? 2800 : 1600 };
    for (int c = 0; c < 4; ++c)
        m_engine->SetColumnWidth(c + 1, widths[c]);
    for (int r = 1; r <= rows; ++r)
        m_engine->SetRowJoined(r, 1);
    if (fail)
        m_engine->SetCellText(1, 3, kTitleFont, kAlignLeft, 1, ShpString(3618).c_str());
    if (warning)
        m_engine->SetCellText(1, warningColumn, kTitleFont, kAlignLeft, 1, ShpString(3617).c_str());
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        // The index starts at 0 and the first two rows are taken, so the first enabled test goes
        // to row 3.
        const int row = int(i) + 3;
        const auto& check = enabled[i];
        m_engine->SetCellText(row, 1, m_tableFont, kAlignLeft, 1, ShpString(UINT(m_thermal ? check.m_thermalLabel : check.m_label)).c_str());
        m_engine->SetCellText(row, 2, m_tableFont, kAlignLeft, 1, ":");
        if (fail)
            m_engine->SetCellText(row, 3, m_tableFont, kAlignLeft, 1, value(failRecord, check.m_setting).c_str());
        if (warning)
            m_engine->SetCellText(row, warningColumn, m_tableFont, kAlignLeft, 1, value(warningRecord, check.m_setting).c_str());
    }
    m_engine->PrintTable(0);
}

} // namespace shp
