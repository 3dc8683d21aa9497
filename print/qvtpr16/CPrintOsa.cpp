/*
 * Builds the report of an optical spectrum analyser: job and cable blocks, the event tables of the
 * test mode, the marker block and the trace graph. The event getters take no event number but work
 * on a current event, so the table methods call data_SetEventIndex before they read. Two settings,
 * frequency or wavelength and linear or logarithmic power, are read by the entry methods and
 * passed down to choose units and number formats. Marker readings come straight from the sample
 * array, with positions interpolated between the trace's first and last wavelength.
 */
#include "print/qvtpr16/CPrintOsa.h"

#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/MultLangTexts.h"
#include "print/qvtpr16/ReportBlocks.h"
#include "print/qvtpr16/ValueFormat.h"

#include "platform/dockeeper/DocKeeper.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qvtp {
namespace {

// Label, colon and value, twice over; the first value column is much the wider.
constexpr int kDfbWidths[6] = { 1700, 150, 4100, 1300, 150, 1800 };
// Kept as a float because it is compared with floats. 99.9 in single precision is slightly more
// than 99.9 in double, so with a double limit a reading of exactly 99.9 would fail the test
// against it.
constexpr float kMeasureLimit = 99.9f;

const char* PowerSuffix() { return data_GetEventPowerType() ? "(i)" : "(p)"; }

// Frequencies get three decimals and wavelengths two. Near 1550 nm a step of 0.01 nm is about
// 0.00125 THz, so both forms are about equally fine.
std::string Spectral(bool frequency, double value) { return Printf(frequency ? "%.3f" : "%.2f", value); }

// Corrections added to wavelength and power readings. They start at 0, so PrintMarkerInfo can add
// them without asking whether an offset applies.
struct Offsets {
    double m_wavelength = 0.0;
    double m_power = 0.0;
};

Offsets ReadOffsets()
{
    Offsets offsets;
    if (data_GetOffsetActive() == 0) {
        offsets.m_wavelength = data_GetOffsetWaveLength();
        offsets.m_power = data_GetOffsetPower();
    }
    return offsets;
}

} // namespace

// Finds the lowest and highest sample in a single pass: -4500, -1200 and -3000 give the pair -4500
// and -1200. A null pointer or a count of 0 or less gives no value, so callers must test the
// result before using it.
std::optional<std::pair<int, int>> SampleRange(const int* samples, int count)
{
    if (!samples || count <= 0)
        return std::nullopt;
    const auto [low, high] = std::minmax_element(samples, samples + count);
    return std::make_pair(*low, *high);
}

void CPrintOsa::PrintJobInfo()
{
    if (LinesShort(*m_engine, 5))
        m_engine->NewPage();
    char date[kDateBufferSize] = {};
    char time[kDateBufferSize] = {};
    data_GetDate(date);
    data_GetTime(time);
    BeginInfoBlock(*m_engine, LibraryText(m_multLang, 1).c_str(), 2, kInfoBlockWidths);
    SetLabel(*m_engine, 1, 1, LibraryText(m_multLang, 35));
    SetLabel(*m_engine, 2, 1, LibraryText(m_multLang, 510));
    SetLabel(*m_engine, 1, 4, "Operator");
    SetLabel(*m_engine, 2, 4, LibraryText(m_multLang, 39));
    for (int r = 1; r <= 2; ++r) {
        SetColon(*m_engine, r, 2);
        SetColon(*m_engine, r, 5);
    }
    SetLabel(*m_engine, 1, 3, date);
    SetLabel(*m_engine, 2, 3, time);
    SetLabel(*m_engine, 1, 6, NullSafe(data_GetOperator()));
    // The file name is what follows the last backslash; without one the title prints whole.
    const auto slash = m_title.find_last_of('\\');
    SetLabel(*m_engine, 2, 6, slash == std::string::npos ? m_title : m_title.substr(slash + 1));
    m_engine->PrintTable(0);
}

void CPrintOsa::PrintCableInfo(const RegistryRecord&)
{
    if (LinesShort(*m_engine, 5))
        m_engine->NewPage();
    BeginInfoBlock(*m_engine, "Cable/Archiving Information", 3, kInfoBlockWidths);
    // Holds the getters' pointers as they come. The values pass through NullSafe when the cells
    // are written, while the labels are literals and need no such check.
    const char* rows[3][4] = {
        { "Fiber id.", data_GetFiberId(), "Cable id.", data_GetCableId() },
        { "Location A", data_GetLocationA(), "Location B", data_GetLocationB() },
        { "Cable Mfg", data_GetCableCode(), "Fiber Type", data_GetFiberType() },
    };
    for (int r = 0; r < 3; ++r) {
        SetLabel(*m_engine, r + 1, 1, rows[r][0]);
        SetColon(*m_engine, r + 1, 2);
        SetLabel(*m_engine, r + 1, 3, NullSafe(rows[r][1]));
        SetLabel(*m_engine, r + 1, 4, rows[r][2]);
        SetColon(*m_engine, r + 1, 5);
        SetLabel(*m_engine, r + 1, 6, NullSafe(rows[r][3]));
    }
    m_engine->PrintTable(0);
}

void CPrintOsa::PrintComments() { PrintCommentsBlock(*m_engine, LibraryText(m_multLang, 2).c_str()); }

// Starts a new page when less than five body lines and the two measured rows would fit. It runs
// before a section is opened, so a section title does not stay behind alone.
void CPrintOsa::BreakBeforeTable()
{
    if (m_engine->GetSpaceLeft() < 5 * m_engine->GetLineHeight(kBodyFontSlot) + m_engine->MeasureRow(2) + m_engine->MeasureRow(1))
        m_engine->NewPage();
}

void CPrintOsa::PrintSpectralHeading(int row, int column, bool frequency)
{
    if (frequency)
        SetCentred(*m_engine, row, column, 1, "Freq.");
    else
        m_engine->SetCellText(row, column, kSymbolFontSlot, kAlignCentre, 1, "l");
    SetCentred(*m_engine, row, column, 2, frequency ? "(THz)" : "(nm)");
}

void CPrintOsa::PrintEventTable()
{
    // Modes 0, 3 and 5 print the WDM table and then the EDFA table, 1 the DFB block and 2 the DUT
    // table. Another mode prints nothing here, though the page may already have been broken.
    const int mode = data_GetTestMode();
    BreakBeforeTable();
    const bool frequency = data_GetFrequency() != 0;
    const bool linear = data_GetUnits() != 0;
    switch (mode) {
    case 0: case 3: case 5:
        PrintWdmPart(frequency, linear);
        PrintEdfaPart(frequency, linear, data_GetNbOfEvent());
        break;
    case 1: PrintDfbBlock(frequency, linear); break;
    case 2: PrintDutTable(frequency, linear); break;
    default: break;
    }
}

void CPrintOsa::PrintWdmPart(bool frequency, bool linear)
{
    const int left = LeftMargin(*m_engine);
    m_engine->BeginSection(left, m_engine->GetY(kPageUnits), RightMargin(*m_engine) - left, "WDM Test", kSectionTitleFont, 0);
    const int n = data_GetNbOfEvent();
    // One heading row, n channel rows and n - 1 rows between them make 2 * n: three channels need
    // 1 + 3 + 2 = 6 rows.
    m_engine->CreateTable(left + 100, m_engine->GetY(kPageUnits), kBodyFontSlot, 2 * n, 7, 1);
    const int widths[] = { 780, 1000, 3550, 1125, 750, 750, 775 };
    for (int c = 0; c < 7; ++c)
        m_engine->SetColumnWidth(c + 1, widths[c]);
    for (int r = 3; r < 2 * n + 2; ++r)
        m_engine->SetRowJoined(r, 1);
    SetCentred(*m_engine, 1, 1, 1, "Channel");
    SetCentred(*m_engine, 1, 1, 2, "no.");
    PrintSpectralHeading(1, 2, frequency);
    SetCentred(*m_engine, 1, 3, 1, "Comments");
    SetCentred(*m_engine, 1, 4, 1, "Power");
    SetCentred(*m_engine, 1, 4, 2, linear ? "(mW)" : "(dBm)");
    SetCentred(*m_engine, 1, 5, 1, "<- S/N");
    SetCentred(*m_engine, 1, 5, 2, "(dB)");
    SetCentred(*m_engine, 1, 6, 1, "S/N ->");
    SetCentred(*m_engine, 1, 6, 2, "(dB)");
    SetCentred(*m_engine, 1, 7, 1, "XT");
    SetCentred(*m_engine, 1, 7, 2, "(dB)");
    const auto right = [this](int row, int column, const std::string& text) {
        m_engine->SetCellText(row, column, kBodyFontSlot, kAlignRight, 1, text.c_str());
    };
    for (int i = 0; i < n; ++i) {
        data_SetEventIndex(i);
        // Channels take the even rows 2, 4, 6 and so on; the odd rows between them hold the
        // differences to the next channel.
        const int row = 2 + 2 * i;
        right(row, 1, Printf("%d", data_GetEventChanNumberDisplay()));
        right(row, 2, Spectral(frequency, data_GetEventChanWlength(frequency)));
        m_engine->SetCellText(row, 3, kBodyFontSlot, kAlignFlow, 1, NullSafe(data_GetEventNotes()));
        right(row, 4, Printf(linear ? "%.3f%s" : "%.2f%s", data_GetEventPower(linear), PowerSuffix()));
        right(row, 5, Printf("%.2f", data_GetEventLeftSN()));
        right(row, 6, Printf("%.2f", data_GetEventRightSN()));
        right(row, 7, Printf("%.2f", data_GetEventCrossTalk()));
        // The last channel has no neighbour, so no difference row follows it.
        if (i < n - 1) {
            const unsigned number = unsigned(data_GetEventChanNumberDisplay());
            data_SetEventIndex(i + 1);
            const unsigned next = unsigned(data_GetEventChanNumberDisplay());
            // The index must go back to i before the spacing and power difference are read,
            // because those getters work on the current event. For channels 4 and 5 the row starts
            // with "4 - 5".
            data_SetEventIndex(i);
            right(row + 1, 1, Printf("%u", number) + Printf(" - %u", next));
            right(row + 1, 2, Spectral(frequency, data_GetEventChanSpaceDiff(frequency)));
            right(row + 1, 4, Printf(linear ? "%.3f" : "%.2f dB", data_GetEventPowerDiff(linear)));
        }
    }
    // Without events there is no table to print, but the total power line below still appears.
    if (n != 0)
        m_engine->PrintTable(1);
    m_engine->ClearLine();
    m_engine->AppendText(linear ? Printf("Total power %.3f mw", data_GetTotalPower(1)).c_str()
                                : Printf("Total power: %.2f dBm", data_GetTotalPower(0)).c_str());
    m_engine->PrintLine(kBodyFontSlot, kAlignFlow, 0, 0, 1);
    m_engine->EndSection();
}

// Lists amplifier figures, one row per event. It follows the WDM table in the same report, so it
// checks the room again for itself.
void CPrintOsa::PrintEdfaPart(bool frequency, bool linear, int n)
{
    BreakBeforeTable();
    const int left = LeftMargin(*m_engine);
    m_engine->BeginSection(left, m_engine->GetY(kPageUnits), RightMargin(*m_engine) - left, "EDFA Test", kSectionTitleFont, 0);
    m_engine->CreateTable(left + 2060, m_engine->GetY(kPageUnits), kBodyFontSlot, n + 1, 6, 1);
    const int widths[] = { 780, 1000, 750, 750, 775, 750 };
    for (int c = 0; c < 6; ++c)
        m_engine->SetColumnWidth(c + 1, widths[c]);
    for (int r = 3; r < n + 3; ++r)
        m_engine->SetRowJoined(r, 1);
    SetCentred(*m_engine, 1, 1, 1, "Channel");
    SetCentred(*m_engine, 1, 1, 2, "no.");
    PrintSpectralHeading(1, 2, frequency);
    SetCentred(*m_engine, 1, 3, 1, "P-ASE");
    SetCentred(*m_engine, 1, 3, 2, linear ? "(mW)" : "(dBm)");
    SetCentred(*m_engine, 1, 4, 1, "S");
    SetCentred(*m_engine, 1, 4, 2, "%");
    SetCentred(*m_engine, 1, 5, 1, "Gain");
    SetCentred(*m_engine, 1, 5, 2, "(dB)");
    SetCentred(*m_engine, 1, 6, 1, "Noise");
    SetCentred(*m_engine, 1, 6, 2, "Figure");
    for (int i = 0; i < n; ++i) {
        data_SetEventIndex(i);
        const int row = i + 2;
        const auto right = [&](int column, const std::string& text) {
            m_engine->SetCellText(row, column, kBodyFontSlot, kAlignRight, 1, text.c_str());
        };
        right(1, Printf("%d", data_GetEventChanNumberDisplay()));
        right(2, Spectral(frequency, data_GetEventChanWlength(frequency)));
        const double p = data_GetEventPowerWoASE();
        // The value arrives in dBm and is converted for linear units: 3 dBm prints as 2.00 and -10
        // dBm as 0.10. The last two factors go to watts and back to milliwatts and cancel out.
        right(3, Printf("%.2f", linear ? std::pow(10.0, p / 10.0) * 0.001 * 1000.0 : p));
        right(4, Printf("%.2f", data_GetEventPowerRatio()));
        right(5, Printf("%.2f", data_GetEventGainRatio()));
        right(6, Printf("%.1f", data_GetEventNF()));
    }
    CloseTableSection(*m_engine);
}

void CPrintOsa::PrintDfbBlock(bool frequency, bool linear)
{
    BeginInfoBlock(*m_engine, "DFB Test", 4, kDfbWidths);
    // The block describes a single source, so its readings come from the first event.
    data_SetEventIndex(0);
    // Peak, stop band and bandwidth share this format, so the three always print in the same unit.
    const char* unit = frequency ? "%.3f THz" : "%.2f nm";
    SetLabel(*m_engine, 1, 1, frequency ? "Peak frequency" : "Peak wavelength");
    SetLabel(*m_engine, 1, 3, Printf(unit, data_GetEventChanWlength(frequency)));
    SetLabel(*m_engine, 1, 4, "SMSR");
    SetLabel(*m_engine, 1, 6, Printf("%.2f dB", data_GetEventSMSR()));
    SetLabel(*m_engine, 2, 1, "Peak power");
    SetLabel(*m_engine, 2, 3, Printf(linear ? "%.3f mW" : "%.2f dBm", data_GetEventPower(linear)));
    SetLabel(*m_engine, 2, 4, "Stop band");
    SetLabel(*m_engine, 2, 6, Printf(unit, data_GetEventStopBand(frequency)));
    SetLabel(*m_engine, 3, 1, "Bandwidth");
    SetLabel(*m_engine, 3, 3, Printf(unit, data_GetEventBandWidth(frequency)));
    for (int r = 1; r <= 4; ++r)
        SetColon(*m_engine, r, 2);
    for (int r = 1; r <= 3; ++r)
        SetColon(*m_engine, r, 5);
    m_engine->PrintTable(0);
}

void CPrintOsa::PrintDutTable(bool frequency, bool linear)
{
    const int n = data_GetNbOfEvent();
    const int left = LeftMargin(*m_engine);
    m_engine->BeginSection(left, m_engine->GetY(kPageUnits), RightMargin(*m_engine) - left, "DUT Test", kSectionTitleFont, 0);
    // One heading row and one row per event; unlike the WDM table there are no rows between the
    // channels.
    m_engine->CreateTable(left + 100, m_engine->GetY(kPageUnits), kBodyFontSlot, n + 1, 4, 1);
    const int widths[] = { 800, 1000, 5830, 1100 };
    for (int c = 0; c < 4; ++c)
        m_engine->SetColumnWidth(c + 1, widths[c]);
    for (int r = 3; r < n + 3; ++r)
        m_engine->SetRowJoined(r, 1);
    SetCentred(*m_engine, 1, 1, 1, "Channel");
    SetCentred(*m_engine, 1, 1, 2, "no.");
    PrintSpectralHeading(1, 2, frequency);
    SetCentred(*m_engine, 1, 3, 1, "Comments");
    SetCentred(*m_engine, 1, 4, 1, "Power");
    SetCentred(*m_engine, 1, 4, 2, linear ? "(mW)" : "(dBm)");
    for (int i = 0; i < n; ++i) {
        data_SetEventIndex(i);
        const int row = i + 2;
        // Takes data_GetEventChanNumber, where the WDM and EDFA tables take the display number.
        m_engine->SetCellText(row, 1, kBodyFontSlot, kAlignRight, 1, Printf("%d", data_GetEventChanNumber()).c_str());
        m_engine->SetCellText(row, 2, kBodyFontSlot, kAlignRight, 1, Spectral(frequency, data_GetEventChanWlength(frequency)).c_str());
        m_engine->SetCellText(row, 3, kBodyFontSlot, kAlignFlow, 1, NullSafe(data_GetEventNotes()));
        // One format takes both the number and the suffix, giving for example "-3.25(p)" in
        // logarithmic units.
        SetCentred(*m_engine, row, 4, 1, Printf(linear ? "%.3f%s" : "%.2f%s", data_GetEventPower(linear), PowerSuffix()));
    }
    CloseTableSection(*m_engine);
}

// The original took marker indexes unchecked and divided by the sample count less one: indexes
// are clamped to the trace, and a trace of fewer than two samples prints "N/A" at the markers.
void CPrintOsa::PrintMarkerInfo()
{
    if (LinesShort(*m_engine, 6))
        m_engine->NewPage();
    BeginInfoBlock(*m_engine, LibraryText(m_multLang, 5).c_str(), 3, kInfoBlockWidths);
    const int mode = data_GetTestMode();
    const char* modeLabels[] = { "XT", "BW", "Loss", "Gain" };
    SetLabel(*m_engine, 1, 1, "A");
    SetLabel(*m_engine, 2, 1, "B");
    SetLabel(*m_engine, 3, 1, "A-B");
    SetLabel(*m_engine, 1, 4, "Power");
    // The labels cover modes 0 to 3. The range test keeps other modes, such as 5, from reading
    // past the array, and they get an empty label.
    SetLabel(*m_engine, 2, 4, mode >= 0 && mode <= 3 ? modeLabels[mode] : "");
    for (int r = 1; r <= 3; ++r)
        SetColon(*m_engine, r, 2);
    SetColon(*m_engine, 1, 5);
    SetColon(*m_engine, 2, 5);

    const int n = data_GetNumberOfSamples();
    const int* samples = data_GetSamplesPTR();
    const Offsets offsets = ReadOffsets();
    const bool frequency = data_GetFrequency() != 0;
    const bool linear = data_GetUnits() != 0;
    // Positions are divided by n - 1, so at least two samples are needed.
    if (n >= 2 && samples) {
        // The offset is added to both ends, which moves the whole wavelength scale without
        // stretching it.
        const float first = float(data_GetFirstLambdaValue() + offsets.m_wavelength);
        const float last = float(data_GetLastLambdaValue() + offsets.m_wavelength);
        // With 1000 samples a marker at 1200 reads sample 999 and one at -1 reads sample 0.
        const auto clamp = [n](int index) { return std::clamp(index, 0, n - 1); };
        const int iA = clamp(data_GetMarkerA());
        const int iB = clamp(data_GetMarkerB());
        // Samples are taken as evenly spaced in wavelength: from 1500 to 1600 nm with 1001
        // samples, index 250 lies at 1525 nm. Frequencies are converted from this value
        // afterwards.
        const auto lambda = [&](int i) { return first + (last - first) * float(i) / float(n - 1); };
        // Samples are stored in hundredths of a decibel unit, so -2345 reads as -23.45 dBm.
        const auto level = [&](int i) { return double(float(samples[i]) * 0.01f); };
        const auto spectral = [&](int i) {
            return frequency ? Printf("%.3f THz, ", NmToTHz(lambda(i))) : Printf("%.2f nm, ", double(lambda(i)));
        };
        const auto power = [&](int i) {
            if (!linear)
                return Printf("%.2f dBm", level(i) + offsets.m_power);
            // The unit is chosen from the level before the offset, and the offset goes into the
            // printed number. A level of -23.45 dBm without offset is 4.519 uW; from 10 uW upwards
            // the value prints in mW.
            if (DbmToWatt(level(i)) * 1e6 < 10.0)
                return Printf("%.3f uW", DbmToWatt(level(i) + offsets.m_power) * 1e6);
            return Printf("%.3f mW", DbmToWatt(level(i) + offsets.m_power) * 1000.0);
        };
        SetLabel(*m_engine, 1, 3, spectral(iA) + power(iA));
        SetLabel(*m_engine, 2, 3, spectral(iB) + power(iB));
        std::string difference;
        if (frequency) {
            // The frequency spacing prints without a sign, whereas the wavelength difference below
            // is A minus B and can be negative.
            const double d = std::fabs(WavelengthSpacingToGHz(lambda(iA), lambda(iB)));
            // From 100000 GHz the spacing switches to THz, where the factor 0.001 converts it.
            difference = d < 100000.0 ? Printf("%.2f GHz, ", d) : Printf("%.3f THz, ", d * 0.001);
        } else {
            difference = Printf("%.2f nm, ", double(lambda(iA) - lambda(iB)));
        }
        if (!linear) {
            // In decibels the offset cancels out. In the linear branch it does not, because it
            // scales both powers and so their difference too.
            difference += Printf("%.2f dB", (level(iA) + offsets.m_power) - (level(iB) + offsets.m_power));
        } else {
            const double d = DbmToWatt(level(iA) + offsets.m_power) - DbmToWatt(level(iB) + offsets.m_power);
            difference += (DbmToWatt(level(iA)) - DbmToWatt(level(iB))) * 1e6 < 10.0 ? Printf("%.3f uW", d * 1e6)
                                                                                    : Printf("%.3f mW", d * 1000.0);
        }
        SetLabel(*m_engine, 3, 3, difference);
    } else {
        // The A, B and difference rows all depend on the trace, so they are replaced together; the
        // two measurements below are still printed.
        for (int r = 1; r <= 3; ++r)
            SetLabel(*m_engine, r, 3, "N/A");
    }
    // Compared as the instrument stores them, in single precision.
    const float m1 = float(data_GetMesure1());
    const float m2 = float(data_GetMesure2());
    // The second measurement is in milliwatts, so it is scaled to watts before the conversion: 1
    // mW prints as 0.00 dBm. Readings above the limit show dashes.
    if (!linear)
        SetLabel(*m_engine, 1, 6, m2 <= kMeasureLimit ? Printf("%.2f dBm", WattToDbm(double(m2) * 0.001)) : "- - - - - dBm");
    else
        SetLabel(*m_engine, 1, 6, m2 < kMeasureLimit ? Printf("%.4f mW", double(m2)) : "- - - - - mW");
    // In mode 1 the first measurement is a width in nanometres, so the limit for decibel readings
    // does not apply.
    if (mode == 1)
        SetLabel(*m_engine, 2, 6, Printf("%.2f nm", double(m1)));
    else
        SetLabel(*m_engine, 2, 6, m1 <= kMeasureLimit ? Printf("%.2f dB", double(m1)) : "- - - - - dB");
    m_engine->PrintTable(0);
}

void CPrintOsa::PrintGraph(int withMarkers)
{
    // The frame is not split, so it moves to a new page when its full height does not fit.
    if (m_engine->GetSpaceLeft() < kGraphFrameHeight)
        m_engine->NewPage();
    const int y0 = m_engine->GetY(kPageUnits);
    const int lines = 2 * m_engine->GetLineHeight(kBodyFontSlot);
    // Worked out from the top position before anything is drawn. If the frame fits but the two
    // lines after it do not, the page is broken once the graph is done.
    const bool breakAfter = m_engine->GetMargin(kMarginBottom, kPageUnits) < y0 + lines + kGraphFrameHeight;
    const int left = LeftMargin(*m_engine);
    const int right = RightMargin(*m_engine);
    m_engine->DrawSectionFrame(left, y0, right - left, kGraphFrameHeight, "OSA Trace", kSectionTitleFont, 0);
    // A measuring pass skips the curve but still draws the frame call and moves the position, so
    // its page breaks fall in the same places.
    if (!m_engine->IsMeasureOnly())
        DrawSpectrum(withMarkers, RECT { left + 900, y0 + 500, right - 700, y0 + 3700 });
    if (breakAfter)
        m_engine->NewPage();
    else
        m_engine->SetPosition(left, y0 + kGraphFrameHeight + lines);
}

} // namespace qvtp
