/*
 * Builds the report of a loss test set as a run of tables on the shared print engine. Each block
 * checks the room left, breaks the page if needed, creates its table, fills the cells from the
 * data_ getters and prints it. The file type decides which threshold table and which results table
 * appear, and a type outside the known range gets neither. Result values arrive as text, are
 * compared with their limits as numbers and are averaged as linear power, with unmeasured fields
 * left out. The helpers at the top carry these rules, so the table methods depend on HasValue,
 * Linear and SetCell agreeing on what counts as measured.
 */
#include "print/qvtpr16/CPrintMultitest.h"

#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/MultLangTexts.h"
#include "print/qvtpr16/ReportBlocks.h"
#include "print/qvtpr16/SetupTexts.h"

#include "platform/dockeeper/DocKeeper.h"
#include "ruro/Ruro/UtilPower.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qvtp {
namespace {

// Label, colon and value, twice over, in the column order that FillInfoRows writes.
constexpr int kBlockWidths[6] = { 1600, 150, 2800, 1600, 150, 2300 };
// Upper limit on the different wavelengths averaged in one power table; one that finds no free
// entry is left out of the averages, though its line still prints.
constexpr int kStatisticsEntries = 50;

// Null, an empty text and exactly four dashes count as not measured. Averages and limit marks both
// rely on this test, because atof would turn such a text into a plausible 0.
bool HasValue(const char* field) { return field && *field && std::strcmp(field, "----") != 0; }

// Turns decibels into a power ratio, so 10 dB gives 10 and 20 dB gives 100. Sums must be taken on
// these ratios, not on the decibel values.
double Linear(double db) { return std::pow(10.0, db / 10.0); }

// Turns a sum of linear values back into a decibel mean: 10 dB and 20 dB sum to 110, the mean is
// 55, and the text reads 17.40. The count must not be 0, which the callers check first.
std::string PowerAverage(double linearSum, int count) { return Printf("%6.2f", 10.0 * std::log10(linearSum / count)); }

std::string WattText(double watts)
{
    CString text;
    util_DoubleToWattString(watts, text);
    return text.GetString();
}

// A value not measured ("----") reads as 0, which its limit's comparison may pass: it is within
// no limit, and prints plain as an empty cell does.
void SetCell(CPrint& engine, int row, int column, const std::string& text, bool marked = false)
{
    engine.SetCellText(row, column, marked && HasValue(text.c_str()) ? kUnderlinedFontSlot : kBodyFontSlot, kAlignCentre, 1, text.c_str());
}

// Writes one table row per entry, with the colons in columns 2 and 5. The table must already exist
// with at least as many rows, so the count given to BeginInfoBlock has to change together with the
// list passed here.
void FillInfoRows(CPrint& engine, const std::vector<std::array<std::string, 4>>& rows)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Table rows count from 1, the vector from 0.
        const int row = int(r) + 1;
        SetLabel(engine, row, 1, rows[r][0]);
        SetColon(engine, row, 2);
        SetLabel(engine, row, 3, rows[r][1]);
        SetLabel(engine, row, 4, rows[r][2]);
        SetColon(engine, row, 5);
        SetLabel(engine, row, 6, rows[r][3]);
    }
}

// Opens the section and leaves it open: PrintPowerResults ends it itself, and PrintKestrelResults
// finishes through CloseTableSection.
void BeginResultsSection(CPrint& engine, const std::string& title)
{
    const int left = LeftMargin(engine);
    engine.BeginSection(left, engine.GetY(kPageUnits), RightMargin(engine) - left, title.c_str(), kSectionTitleFont, 0);
}

} // namespace

// Losses of 1.00 and 3.00 become 1.259 and 1.995, whose mean 1.627 gives 2.11, where a plain mean
// of the decibels would give 2.00. With one direction measured, that value is returned reformatted
// to two decimals.
std::string FormatAverageLoss(const char* lossAB, const char* lossBA)
{
    const bool a = HasValue(lossAB);
    const bool b = HasValue(lossBA);
    // Both values pass through single precision before the average. The 0.0 for a missing field
    // never reaches the result, since the branches below test a and b.
    const double valueA = double(float(a ? std::atof(lossAB) : 0.0));
    const double valueB = double(float(b ? std::atof(lossBA) : 0.0));
    if (a && b)
        return Printf("%6.2f", 10.0 * std::log10((Linear(valueA) + Linear(valueB)) * 0.5));
    if (a)
        return Printf("%6.2f", valueA);
    if (b)
        return Printf("%6.2f", valueB);
    return {};
}

void CPrintMultitest::PrintJobInfo()
{
    // The room is checked before the block begins, so that its title is not left behind on the old
    // page.
    if (LinesShort(*m_engine, 7))
        m_engine->NewPage();
    BeginInfoBlock(*m_engine, LibraryText(m_multLang, 1).c_str(), 5, kBlockWidths);
    char date[kDateBufferSize] = {};
    data_GetDateOfAcquisition(date);
    // Cuts a path to its file name: "C:\jobs\link7.dat" prints as "link7.dat", and a title without
    // a backslash prints whole.
    const auto slash = m_title.find_last_of('\\');
    // The getters return pointers, and a std::string must not be built from a null one, hence
    // NullSafe around them. Custom fields 2 and 3 belong to this block; 0 and 1 go into the cable
    // block.
    FillInfoRows(*m_engine, {
        { LibraryText(m_multLang, 32), NullSafe(data_GetJobNumber()), LibraryText(m_multLang, 36), NullSafe(data_GetMaintenanceReason()) },
        { LibraryText(m_multLang, 33), NullSafe(data_GetCompanyName()), LibraryText(m_multLang, 37), NullSafe(data_GetUsernameA()) },
        { LibraryText(m_multLang, 34), NullSafe(data_GetCustomerName()), LibraryText(m_multLang, 38), NullSafe(data_GetUsernameB()) },
        { LibraryText(m_multLang, 35), date, LibraryText(m_multLang, 39), slash == std::string::npos ? m_title : m_title.substr(slash + 1) },
        { NullSafe(data_GetCustomTitle(2)), NullSafe(data_GetCustomText(2)), NullSafe(data_GetCustomTitle(3)), NullSafe(data_GetCustomText(3)) },
    });
    m_engine->PrintTable(0);
}

void CPrintMultitest::PrintCableInfo(const RegistryRecord&)
{
    if (LinesShort(*m_engine, 6))
        m_engine->NewPage();
    BeginInfoBlock(*m_engine, LibraryText(m_multLang, 9).c_str(), 4, kBlockWidths);
    FillInfoRows(*m_engine, {
        { LibraryText(m_multLang, 44), NullSafe(data_GetCableId()), LibraryText(m_multLang, 62), NullSafe(data_GetCableLength()) },
        { LibraryText(m_multLang, 45), NullSafe(data_GetLocationA()), LibraryText(m_multLang, 46), NullSafe(data_GetLocationB()) },
        { LibraryText(m_multLang, 60), NullSafe(data_GetCableCode()), LibraryText(m_multLang, 61), NullSafe(data_GetCableType()) },
        { NullSafe(data_GetCustomTitle(0)), NullSafe(data_GetCustomText(0)), NullSafe(data_GetCustomTitle(1)), NullSafe(data_GetCustomText(1)) },
    });
    m_engine->PrintTable(0);
}

void CPrintMultitest::PrintTestSetup()
{
    if (LinesShort(*m_engine, 5))
        m_engine->NewPage();
    const int left = LeftMargin(*m_engine);
    m_engine->BeginSection(left, m_engine->GetY(kPageUnits), RightMargin(*m_engine) - left, LibraryText(m_multLang, 10).c_str(), kSectionTitleFont, 0);
    m_engine->CreateTable(left + 300, m_engine->GetY(kPageUnits), kBodyFontSlot, 3, 6, 0);
    // Six columns are laid out, but the rows below fill the first three; the others stay empty.
    const int widths[] = { 1600, 150, 3300, 1200, 150, 3300 };
    for (int c = 0; c < 6; ++c)
        m_engine->SetColumnWidth(c + 1, widths[c]);
    for (int r = 1; r <= 3; ++r)
        m_engine->SetRowJoined(r, 1);
    const std::string serial = LibraryText(m_multLang, 163);
    const std::string rows[3][2] = {
        { LibraryText(m_multLang, 160), Printf("%s (%s %s)", NullSafe(data_GetModelNameA()), serial.c_str(), NullSafe(data_GetSerialNumberA())) },
        { LibraryText(m_multLang, 161), Printf("%s (%s %s)", NullSafe(data_GetModelNameB()), serial.c_str(), NullSafe(data_GetSerialNumberB())) },
        { LibraryText(m_multLang, 162), "MultiTest " + FormatSoftwareVersion(data_GetSoftwareVersionSave(), data_GetReleaseStatus()) },
    };
    for (int r = 0; r < 3; ++r) {
        SetLabel(*m_engine, r + 1, 1, rows[r][0]);
        SetColon(*m_engine, r + 1, 2);
        SetLabel(*m_engine, r + 1, 3, rows[r][1]);
    }
    m_engine->PrintTable(0);
    // Called before EndSection, so the threshold table falls inside the test setup section.
    PrintThresholds();
    m_engine->EndSection();
}

// Adds the limits for the file's type below the setup rows. With no wavelength set, or with
// another type, it returns before creating a table and leaves the print position alone.
void CPrintMultitest::PrintThresholds()
{
    const int type = data_GetFileType();
    const int x = LeftMargin(*m_engine) + 70;
    if (type == dockeeper::TypeKestrel) {
        const int w0 = data_GetKestrelWavelength(0);
        const int w1 = data_GetKestrelWavelength(1);
        if (w0 == 0 && w1 == 0)
            return;
        // One heading row plus one for each wavelength that is set: 1310 and 0 give two rows, 1310
        // and 1550 give three.
        const int rows = 1 + (w0 != 0) + (w1 != 0);
        m_engine->CreateTable(x, m_engine->GetY(kPageUnits), kBodyFontSlot, rows, 3, 1);
        for (int c = 1; c <= 3; ++c)
            m_engine->SetColumnWidth(c, 2945);
        SetCell(*m_engine, 1, 1, LibraryText(m_multLang, 176));
        SetCell(*m_engine, 1, 2, LibraryText(m_multLang, 177));
        SetCell(*m_engine, 1, 3, LibraryText(m_multLang, 178));
        // Counted apart from k, so a wavelength of 0 leaves no gap: if just the second is set, its
        // limits go into row 2.
        int row = 2;
        for (int k = 0; k < 2; ++k) {
            const int wavelength = data_GetKestrelWavelength(k);
            if (wavelength == 0)
                continue;
            SetCell(*m_engine, row, 1, Printf("%i", wavelength));
            SetCell(*m_engine, row, 2, NullSafe(data_GetKestrelBudget(k)));
            SetCell(*m_engine, row, 3, NullSafe(data_GetKestrelThreshold(k)));
            ++row;
        }
    } else if (type >= dockeeper::TypePowerLoss && type <= dockeeper::TypeOrl) {
        int n = 0;
        // A wavelength of 0 ends the threshold list, so the entries are counted up to it.
        while (data_GetPowerMeterThresholdWavelength(n) != 0)
            ++n;
        if (n == 0)
            return;
        m_engine->CreateTable(x, m_engine->GetY(kPageUnits), kBodyFontSlot, n + 1, 2, 1);
        m_engine->SetColumnWidth(1, 4417);
        m_engine->SetColumnWidth(2, 4417);
        for (int r = 3; r < n + 2; ++r)
            m_engine->SetRowJoined(r, 1);
        // Picked by the type's distance from TypePowerLoss. The order here must follow the order
        // of the type constants, as must that of the layouts in PrintPowerResults.
        const UINT headings[] = { 179, 181, 180, 178 };
        SetCell(*m_engine, 1, 1, LibraryText(m_multLang, 176));
        SetCell(*m_engine, 1, 2, LibraryText(m_multLang, headings[type - dockeeper::TypePowerLoss]));
        for (int k = 0; k < n; ++k) {
            SetCell(*m_engine, k + 2, 1, Printf("%i", data_GetPowerMeterThresholdWavelength(k)));
            SetCell(*m_engine, k + 2, 2, NullSafe(data_GetPowerMeterThreshold(k)));
        }
    } else {
        return;
    }
    m_engine->PrintTable(1);
    // Goes back up by one body line after the table, so the next output starts closer to it.
    m_engine->SetPosition(m_engine->GetX(kPageUnits), m_engine->GetY(kPageUnits) - m_engine->GetLineHeight(kBodyFontSlot));
}

void CPrintMultitest::PrintComments() { PrintCommentsBlock(*m_engine, LibraryText(m_multLang, 2).c_str()); }

// Prints the measured results, the largest part of this report. The room is checked before the
// type is looked at, so a page break can come even for a type that prints no table.
void CPrintMultitest::PrintMarkerInfo()
{
    if (m_engine->GetSpaceLeft() < 5 * m_engine->GetLineHeight(kBodyFontSlot) + m_engine->MeasureRow(2) + m_engine->MeasureRow(1))
        m_engine->NewPage();
    const int type = data_GetFileType();
    if (type == dockeeper::TypeKestrel)
        PrintKestrelResults();
    else if (type >= dockeeper::TypePowerLoss && type <= dockeeper::TypeOrl)
        PrintPowerResults(type);
}

void CPrintMultitest::PrintKestrelResults()
{
    BeginResultsSection(*m_engine, LibraryText(m_multLang, 192));
    const int n = data_GetNbOfLines();
    // Row 1 holds the headings, row 2 the references, rows 3 to n + 2 the lines and row n + 3 the
    // averages.
    m_engine->CreateTable(LeftMargin(*m_engine) + 70, m_engine->GetY(kPageUnits), kBodyFontSlot, n + 3, 9, 1);
    const int widths[] = { 980, 980, 980, 980, 987, 980, 980, 980, 988 };
    for (int c = 0; c < 9; ++c)
        m_engine->SetColumnWidth(c + 1, widths[c]);
    for (int r = 4; r < n + 3; ++r)
        m_engine->SetRowJoined(r, 1);
    const auto heading = [this](UINT label, int wavelength) {
        // A wavelength that is not set shows as dashes, so the table keeps its nine columns.
        return wavelength ? Printf("%s %4i", LibraryText(m_multLang, label).c_str(), wavelength) : Printf("%s ----", LibraryText(m_multLang, label).c_str());
    };
    const int w0 = data_GetKestrelWavelength(0);
    const int w1 = data_GetKestrelWavelength(1);
    m_engine->SetCellText(1, 1, kBodyFontSlot, kAlignCentre, 1, " ");
    m_engine->SetCellText(1, 1, kBodyFontSlot, kAlignCentre, 2, LibraryText(m_multLang, 199).c_str());
    m_engine->SetCellText(1, 1, kBodyFontSlot, kAlignCentre, 3, " ");
    // Column: its loss or ORL label, its wavelength, its direction.
    const std::array<std::pair<UINT, int>, 8> columns { { { 197, w0 }, { 197, w0 }, { 197, w0 }, { 198, w0 }, { 197, w1 },
        { 197, w1 }, { 197, w1 }, { 198, w1 } } };
    const UINT directions[] = { 200, 201, 202, 200, 200, 201, 202, 200 };
    for (int c = 0; c < 8; ++c) {
        SetCentred(*m_engine, 1, c + 2, 1, heading(columns[std::size_t(c)].first, columns[std::size_t(c)].second));
        SetCentred(*m_engine, 1, c + 2, 2, LibraryText(m_multLang, directions[c]));
        SetCentred(*m_engine, 1, c + 2, 3, "(dB)");
    }
    SetCell(*m_engine, 2, 1, LibraryText(m_multLang, 203));
    // References exist for the two loss directions of each wavelength; the average and ORL columns
    // stay blank in this row.
    SetCell(*m_engine, 2, 2, NullSafe(data_GetKestrelRefAB(0)));
    SetCell(*m_engine, 2, 3, NullSafe(data_GetKestrelRefBA(0)));
    SetCell(*m_engine, 2, 6, NullSafe(data_GetKestrelRefAB(1)));
    SetCell(*m_engine, 2, 7, NullSafe(data_GetKestrelRefBA(1)));
    double sums[8] = {};
    int counts[8] = {};
    for (int i = 0; i < n; ++i) {
        const SMultitestLine* line = data_GetLinePTR(i);
        // The row number comes from i, so a missing line leaves its row blank and does not shift
        // the later ones.
        if (!line)
            continue;
        const int row = i + 3;
        const auto& f = line->m_fields;
        const std::string average0 = FormatAverageLoss(f[1], f[2]);
        const std::string average1 = FormatAverageLoss(f[3], f[4]);
        // Text, the limit's index and kind: loss marked under its budget, ORL over its threshold.
        struct Cell {
            std::string m_text;
            int m_wavelength;
            bool m_orl;
        };
        // The fields are not stored in column order: 1 and 2 are the losses at the first
        // wavelength, 3 and 4 those at the second, and 5 and 6 the two ORL values. The averages
        // are worked out here and take part in the limit check like measured values.
        const Cell cells[8] = { { f[1], 0, false }, { f[2], 0, false }, { average0, 0, false }, { f[5], 0, true },
            { f[3], 1, false }, { f[4], 1, false }, { average1, 1, false }, { f[6], 1, true } };
        SetCell(*m_engine, row, 1, f[0]);
        for (int c = 0; c < 8; ++c) {
            const auto& cell = cells[c];
            const double value = std::atof(cell.m_text.c_str());
            const double limit = std::atof(NullSafe(cell.m_orl ? data_GetKestrelThreshold(cell.m_wavelength) : data_GetKestrelBudget(cell.m_wavelength)));
            // Both comparisons are strict, so a value equal to its limit prints plain.
            SetCell(*m_engine, row, c + 2, cell.m_text, cell.m_orl ? limit < value : limit > value);
            // An unmeasured cell adds neither to the sum nor to the count, so it does not pull the
            // column average towards 0.
            if (HasValue(cell.m_text.c_str())) {
                sums[c] += Linear(value);
                ++counts[c];
            }
        }
    }
    SetCell(*m_engine, n + 3, 1, LibraryText(m_multLang, 204));
    for (int c = 0; c < 8; ++c) {
        // Avoids a division by zero: a column with nothing measured keeps an empty average.
        if (counts[c] != 0)
            SetCell(*m_engine, n + 3, c + 2, PowerAverage(sums[c], counts[c]));
    }
    CloseTableSection(*m_engine);
}

void CPrintMultitest::PrintPowerResults(int type)
{
    // What differs between the four power tables. Columns 1 and 2 are common to them, so m_columns
    // must be the number of headings plus 2. m_above tells whether a value over its limit is
    // marked, or one under it.
    struct Layout {
        UINT m_title;
        int m_columns;
        int m_width;
        std::vector<std::pair<UINT, const char*>> m_headings;
        bool m_above;
    };
    const Layout layouts[] = {
        { 194, 4, 2208, { { 205, "(dB)" }, { 203, "(dBm)" } }, false },
        { 195, 3, 2945, { { 205, "(Watt)" } }, false },
        { 196, 3, 2945, { { 205, "(dBm)" } }, false },
        { 193, 5, 1767, { { 205, "(dB)" }, { 206, "(dB)" }, { 207, "(dB)" } }, true },
    };
    const Layout& layout = layouts[type - dockeeper::TypePowerLoss];
    const bool watts = type == dockeeper::TypePowerWatt;
    BeginResultsSection(*m_engine, LibraryText(m_multLang, layout.m_title));
    const int n = data_GetNbOfLines();
    const int x = LeftMargin(*m_engine) + 70;
    m_engine->CreateTable(x, m_engine->GetY(kPageUnits), kBodyFontSlot, n + 1, layout.m_columns, 1);
    for (int c = 1; c <= layout.m_columns; ++c)
        m_engine->SetColumnWidth(c, layout.m_width);
    for (int r = 3; r < n + 2; ++r)
        m_engine->SetRowJoined(r, 1);
    SetCentred(*m_engine, 1, 1, 1, LibraryText(m_multLang, 199));
    SetCentred(*m_engine, 1, 2, 1, LibraryText(m_multLang, 208));
    SetCentred(*m_engine, 1, 2, 2, "(nm)");
    for (std::size_t h = 0; h < layout.m_headings.size(); ++h) {
        SetCentred(*m_engine, 1, int(h) + 3, 1, LibraryText(m_multLang, layout.m_headings[h].first));
        SetCentred(*m_engine, 1, int(h) + 3, 2, layout.m_headings[h].second);
    }
    // Running average for one wavelength. A wavelength of 0 means the entry is still free, and
    // entries are taken from the front, so the used ones have no gaps between them.
    struct Entry {
        int m_wavelength = 0;
        double m_sum = 0.0;
        int m_count = 0;
    };
    std::array<Entry, kStatisticsEntries> statistics {};
    // Watt texts need their own parser; the other types hold plain numbers. The result is compared
    // with the limit in the same form.
    const auto valueOf = [watts](const char* text) { return watts ? util_WattStringToDouble(CString(text)) : std::atof(text); };
    for (int i = 0; i < n; ++i) {
        const SMultitestLine* line = data_GetLinePTR(i);
        if (!line)
            continue;
        const auto& f = line->m_fields;
        const int row = i + 2;
        const int wavelength = std::atoi(f[1]);
        SetCell(*m_engine, row, 1, f[0]);
        SetCell(*m_engine, row, 2, f[1]);
        bool marked = false;
        if (*f[2]) {
            const double value = valueOf(f[2]);
            for (int k = 0; data_GetPowerMeterThresholdWavelength(k) != 0; ++k) {
                if (data_GetPowerMeterThresholdWavelength(k) != wavelength)
                    continue;
                const double limit = std::atof(NullSafe(data_GetPowerMeterThreshold(k)));
                // The whole list is searched, and where a wavelength appears more than once, one
                // limit missed is enough for a mark.
                marked = marked || (layout.m_above ? limit < value : limit > value);
            }
        }
        SetCell(*m_engine, row, 3, f[2], marked);
        // Field 3 has a column in two of the tables and field 4 in the ORL table alone, matching
        // the headings in the layouts.
        if (type == dockeeper::TypePowerLoss || type == dockeeper::TypeOrl)
            SetCell(*m_engine, row, 4, f[3]);
        if (type == dockeeper::TypeOrl)
            SetCell(*m_engine, row, 5, f[4]);
        // Finds the wavelength's entry or takes the first free one, then stops. Lines at 1310,
        // 1550 and 1310 use two entries, the first with two values. The entry is taken even when
        // the line has no value, so that wavelength still gets a row, with an empty average.
        for (auto& entry : statistics) {
            if (entry.m_wavelength != wavelength && entry.m_wavelength != 0)
                continue;
            entry.m_wavelength = wavelength;
            if (HasValue(f[2])) {
                // Watts are already linear and are summed as they are; decibel values are
                // converted first.
                entry.m_sum += watts ? valueOf(f[2]) : Linear(std::atof(f[2]));
                ++entry.m_count;
            }
            break;
        }
    }
    m_engine->PrintTable(1);
    m_engine->SetPosition(m_engine->GetX(kPageUnits), m_engine->GetY(kPageUnits) - m_engine->GetLineHeight(kBodyFontSlot));
    int m = 0;
    // Stops at the first free entry or at the end of the array, whichever comes first.
    while (m < kStatisticsEntries && statistics[std::size_t(m)].m_wavelength != 0)
        ++m;
    if (m > 0) {
        m_engine->CreateTable(x, m_engine->GetY(kPageUnits), kBodyFontSlot, m + 1, 2, 1);
        m_engine->SetColumnWidth(1, 4417);
        m_engine->SetColumnWidth(2, 4417);
        SetCentred(*m_engine, 1, 1, 1, LibraryText(m_multLang, 208));
        SetCentred(*m_engine, 1, 1, 2, "(nm)");
        SetCentred(*m_engine, 1, 2, 1, LibraryText(m_multLang, 204));
        for (int j = 0; j < m; ++j) {
            const auto& entry = statistics[std::size_t(j)];
            SetCell(*m_engine, j + 2, 1, Printf("%i", entry.m_wavelength));
            // The mean of watts is printed as watts, while the others go back to decibels. Testing
            // the count avoids dividing by zero.
            if (entry.m_count != 0)
                SetCell(*m_engine, j + 2, 2, watts ? WattText(entry.m_sum / entry.m_count) : PowerAverage(entry.m_sum, entry.m_count));
        }
        m_engine->PrintTable(1);
    }
    m_engine->EndSection();
}

} // namespace qvtp
