// The tables of the wavelength-meter report: the channel plan, the peaks of a WDM test, the
// drifts of a drift test and the values at the markers.

#include "print/qvtpr16/Build.h"
#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/CPrintWLM.h"
#include "print/qvtpr16/CUnit.h"
#include "print/qvtpr16/MultLangTexts.h"
#include "print/qvtpr16/ReportBlocks.h"
#include "print/qvtpr16/ValueFormat.h"

#include "platform/dockeeper/DocKeeper.h"

#include <algorithm>
#include <cmath>

namespace qvtp {
namespace {

constexpr int kColumnWidth = 980;
// Either of these two codes means that no alarm is set. With any other code the peak table puts an
// exclamation mark before the value.
constexpr unsigned kNoAlarm = 0x0004FFFF;
constexpr unsigned kNoAlarmEither = 0x8004FFFD;

bool Alarmed(unsigned code) { return code != kNoAlarm && code != kNoAlarmEither; }

// Converts watts to dBm: 0.001 W is 0 and 0.002 W is 3.01. Zero has no finite logarithm, so the
// drift table tests for it before calling.
double Dbm(double watts) { return 10.0 * std::log10(1000.0 * watts); }

// Turns decibels into a linear factor, 3 dB into about 1.995. Multiplying watts by it has the same
// effect as adding the offset to a dBm value.
double Gain(double db) { return std::pow(10.0, db / 10.0); }

// Rounded through its text first: a value that rounds to zero has no minus sign.
std::string Rounded(const char* pattern, double value, int decimals)
{
    // Adding 0.0 turns a negative zero into a positive one and changes no other value. So -0.001
    // with two decimals prints as 0.00 and not as -0.00.
    return Printf(pattern, RoundFormatted(value, decimals) + 0.0);
}

const char* SpectralUnitLine(int unit, bool spaced)
{
    // Any unit other than nm comes out as THz. PrintChannelList and PrintDriftTable therefore
    // check the unit before they call this.
    if (unit == kNanometre)
        return spaced ? " (nm)" : "(nm)";
    return spaced ? " (THz)" : "(THz)";
}

// Holds the measuring conditions for one table. Wavelengths are corrected to air only for medium 1
// and pass through unchanged otherwise. The tables apply it to values shown in nm; frequencies are
// worked out from the uncorrected wavelength.
struct Air {
    int m_medium;
    double m_temperature;
    double m_pressure;
    double Of(double nm) const { return m_medium == 1 ? VacuumToAir(nm, m_temperature, m_pressure, 0.5) : nm; }
};

// Read once per table, so all its rows are corrected with the same conditions.
Air ReadAir() { return { wdmdatamngr_GetMedium(), wdmdatamngr_GetTemperature(), wdmdatamngr_GetPressure() }; }

// Opens a titled section across the page between the margins. Each caller has to end it with
// CloseTableSection, which is why the tables do their early returns before this call.
void BeginTableSection(CPrint& engine, const std::string& title)
{
    const int left = LeftMargin(engine);
    engine.BeginSection(left, engine.GetY(kPageUnits), RightMargin(engine) - left, title.c_str(), kSectionTitleFont, 0);
}

// mW shown with as many decimals as its magnitude needs.
std::string Milliwatts(double value)
{
    const int decimals = value >= 0.01 ? 1 : value >= 0.001 ? 2 : value >= 0.0001 ? 3 : value >= 0.00001 ? 4 : 5;
    return FormatDecimals(value, decimals);
}

} // namespace

// Prints one row per channel under a heading of up to three lines. Cells whose unit is neither of
// the expected two stay blank, and an empty plan prints nothing, not even the title.
void CPrintWLM::PrintChannelList()
{
    const int n = wdmdatamngr_GetChannelListSize();
    const int powerUnit = wdmdatamngr_GetPowerUnit(0);
    const int spectralUnit = wdmdatamngr_GetSpectralUnit(0);
    if (n == 0)
        return;
    // The table moves to a new page only from page three on; on the first two pages it starts
    // where it is, even if lines are short. The 4 added to the rows leaves room for title and
    // heading.
    if (LinesShort(*m_engine, n + 4) && m_engine->GetPageNumber() > 2)
        m_engine->NewPage();
    BeginTableSection(*m_engine, LibraryText(m_multLang, 6));
    // One heading row plus a row for each channel, which is why the data rows below start at i +
    // 2.
    m_engine->CreateTable(LeftMargin(*m_engine) + 1550, m_engine->GetY(kPageUnits), kBodyFontSlot, n + 1, 6, 1);
    for (int c = 1; c <= 6; ++c)
        m_engine->SetColumnWidth(c, kColumnWidth);
    const bool spectral = spectralUnit == kNanometre || spectralUnit == kTerahertz;
    const bool power = powerUnit == kDbm || powerUnit == kWatt;
    const char* powerLine = powerUnit == kDbm ? "(dBm)" : "(mW)";
    SetCentred(*m_engine, 1, 1, 1, "Channel");
    const std::pair<const char*, const char*> headings[] = {
        { "Center", spectral ? SpectralUnitLine(spectralUnit, false) : nullptr },
        { "Width", "(GHz)" },
        { "Alarm Width", "(GHz)" },
        { "Alarm Min", power ? powerLine : nullptr },
        { "Alarm Max", power ? powerLine : nullptr },
    };
    // These five headings fill columns 2 to 6. A null second entry means the unit is not known,
    // and the third line is left out.
    for (int c = 0; c < 5; ++c) {
        SetCentred(*m_engine, 1, c + 2, 1, "Channel");
        SetCentred(*m_engine, 1, c + 2, 2, headings[c].first);
        if (headings[c].second)
            SetCentred(*m_engine, 1, c + 2, 3, headings[c].second);
    }
    // The limits are stored in watts: 0.001 prints as 0.00 in dBm and as 1.0000 in mW.
    const auto powerText = [powerUnit](double watts) {
        return powerUnit == kDbm ? Printf("%5.2f", Dbm(watts)) : Printf("%6.4f", watts * 1000.0);
    };
    for (int i = 0; i < n; ++i) {
        const int row = i + 2;
        SetCentred(*m_engine, row, 1, 1, NullSafe(wdmdatamngr_GetChannelID(i)));
        // The factor 1000 brings the stored width to the GHz named in the heading, so 0.1 prints
        // as 100.0.
        SetCentred(*m_engine, row, 3, 1, Printf("%5.1f", wdmdatamngr_GetChannelWidth(i) * 1000.0));
        SetCentred(*m_engine, row, 4, 1, Printf("%5.1f", wdmdatamngr_GetChannelValidGap(i) * 1000.0));
        const double centre = wdmdatamngr_GetChannelWavelengthCenter(i);
        if (spectralUnit == kNanometre)
            SetCentred(*m_engine, row, 2, 1, Printf("%8.3f", centre));
        else if (spectralUnit == kTerahertz)
            SetCentred(*m_engine, row, 2, 1, Printf("%8.4f", NmToTHz(centre)));
        if (power) {
            SetCentred(*m_engine, row, 5, 1, powerText(wdmdatamngr_GetChannelPowerMin(i)));
            SetCentred(*m_engine, row, 6, 1, powerText(wdmdatamngr_GetChannelPowerMax(i)));
        }
    }
    CloseTableSection(*m_engine);
}

// Build 14 loads the host's result section first; the column texts stay the library's own.
void CPrintWLM::LoadResultTexts() const
{
    if constexpr (kBuild14)
        LookupTexts(m_multLang, "MLWLM", "RESULT WDM", {});
}

// Lists the peaks of the last sub-acquisition. Powers are read in watts; the vertical offset is
// then added in dBm or multiplied in as a factor for mW, so both displays describe the same
// corrected power.
void CPrintWLM::PrintPeakTable()
{
    LoadResultTexts();
    const int sub = wdmdatamngr_GetNbOfSubAcq(0) - 1;
    // Without a sub-acquisition the index is -1, and the event list must not be asked for it. The
    // count of 0 then ends the method before a section is opened.
    const int count = sub >= 0 ? wdmdatamngr_GetEventListSize(0, sub) : 0;
    const int powerUnit = wdmdatamngr_GetPowerUnit(0);
    const int spectralUnit = wdmdatamngr_GetSpectralUnit(0);
    const double offset = wdmdatamngr_GetVerticalOffset(0);
    const Air air = ReadAir();
    if (count <= 0)
        return;
    if (LinesShort(*m_engine, count + 3) && m_engine->GetPageNumber() > 2)
        m_engine->NewPage();
    BeginTableSection(*m_engine, LibraryText(m_multLang, 7));
    m_engine->CreateTable(LeftMargin(*m_engine) + 1550, m_engine->GetY(kPageUnits), kBodyFontSlot, count + 1, 6, 1);
    for (int c = 1; c <= 6; ++c)
        m_engine->SetColumnWidth(c, kColumnWidth);
    const int referenceMode = wdmdatamngr_GetReferencedPowerMode();
    // Mode 2 compares each peak with a chosen peak, mode 3 with the strongest one, and any other
    // mode with the average. The same choice is made again for each row below.
    const char* reference = referenceMode == 2 ? "P-Pn" : referenceMode == 3 ? "P-Ppeak" : "P-Pavg";
    SetCentred(*m_engine, 1, 1, 1, "Peak");
    SetCentred(*m_engine, 1, 2, 1, spectralUnit == kNanometre ? "W (nm)" : "F (THz)");
    SetCentred(*m_engine, 1, 3, 1, powerUnit == kDbm ? "P (dBm)" : "P (mW)");
    SetCentred(*m_engine, 1, 4, 1, "<< SNR");
    SetCentred(*m_engine, 1, 5, 1, "SNR >>");
    SetCentred(*m_engine, 1, 6, 1, std::string(reference) + (powerUnit == kDbm ? " (dB)" : " (mW)"));
    const double gain = Gain(offset);
    for (int i = 0; i < count; ++i) {
        const int row = i + 2;
        const int channel = wdmdatamngr_GetEventAssociatedChannel(0, sub, i);
        // A peak that belongs to a channel shows the channel's ID, in brackets when its position
        // code is not zero. Other peaks show their place in the list, counted from 1.
        if (channel >= 0) {
            const std::string id = NullSafe(wdmdatamngr_GetChannelID(channel));
            SetCentred(*m_engine, row, 1, 1, wdmdatamngr_GetEventPositionCode(0, sub, i) != 0 ? "(" + id + ")" : id);
        } else {
            SetCentred(*m_engine, row, 1, 1, Printf("%u", unsigned(i + 1)));
        }
        const double position = wdmdatamngr_GetEventSpectralPosition(0, sub, i);
        std::string positionText;
        if (spectralUnit == kNanometre)
            positionText = Printf("%8.3f", air.Of(position));
        else if (spectralUnit == kTerahertz)
            positionText = Printf("%8.4f", NmToTHz(position));
        if (Alarmed(wdmdatamngr_GetEventSpectralAlarmCode(0, sub, i)))
            positionText = "! " + positionText;
        SetCentred(*m_engine, row, 2, 1, positionText);
        const double power = wdmdatamngr_GetEventPower(0, sub, i);
        // With an offset of 3 dB a peak of 0.001 W prints as 1.9953 in mW or as 3.00 in dBm.
        std::string powerText = powerUnit == kWatt ? Printf("%6.4f", power * gain * 1000.0) : Printf("%5.2f", Dbm(power) + offset);
        if (Alarmed(wdmdatamngr_GetEventPowerAlarmCode(0, sub, i)))
            powerText = "! " + powerText;
        SetCentred(*m_engine, row, 3, 1, powerText);
        // The ratios are stored in dB. In the mW display they are printed as plain factors, so 20
        // dB becomes 100.0.
        const auto snr = [powerUnit](double db) { return Printf("%4.1f", powerUnit == kWatt ? Gain(db) : db); };
        SetCentred(*m_engine, row, 4, 1, snr(wdmdatamngr_GetEventLeftSNR(0, sub, i)));
        SetCentred(*m_engine, row, 5, 1, snr(wdmdatamngr_GetEventRightSNR(0, sub, i)));
        double r = 0.0;
        if (referenceMode == 2 || referenceMode == 3) {
            const int peak = referenceMode == 2 ? wdmdatamngr_GetPeakN() : m_nStrongestPeak;
            // The chosen peak may lie beyond this list. The row then gets dashes, and its
            // reference power is not read.
            if (referenceMode == 2 && peak >= count) {
                SetCentred(*m_engine, row, 6, 1, "-------");
                continue;
            }
            r = wdmdatamngr_GetEventPower(0, sub, peak);
            // Brings the reference to the unit that AveragePeakPower returns for this display, so
            // the formula below can treat all modes alike.
            if (powerUnit == kDbm)
                r = Dbm(r);
        } else {
            r = AveragePeakPower(powerUnit);
        }
        // In dBm the offset cancels out: -3 against 0 stays -3 with any offset. In mW both powers
        // are scaled, so the difference grows by the gain.
        SetCentred(*m_engine, row, 6, 1,
            powerUnit == kWatt ? Printf("%6.4f", (power * gain - r * gain) * 1000.0) : Printf("%5.2f", (Dbm(power) + offset) - (r + offset)));
    }
    CloseTableSection(*m_engine);
}

// Prints one row per channel: the reference, the current drift from it and the two extremes, for
// position in columns 2 to 5 and for power in columns 6 to 9. The drifts are differences between
// values already converted to the display unit.
void CPrintWLM::PrintDriftTable()
{
    LoadResultTexts();
    const int channels = wdmdatamngr_GetChannelListSize();
    const double offset = wdmdatamngr_GetVerticalOffset(0);
    const Air air = ReadAir();
    const int powerUnit = wdmdatamngr_GetPowerUnit(0);
    const int spectralUnit = wdmdatamngr_GetSpectralUnit(0);
    // The current values come from the sweep held in m_nSubAcq, not from the last one as in the
    // peak table.
    const int s = m_nSubAcq;
    // Without channels, or without events in that sweep, the method ends before opening a section.
    if (channels == 0 || wdmdatamngr_GetEventListSize(0, s) == 0)
        return;
    if (LinesShort(*m_engine, channels + 4) && m_engine->GetPageNumber() > 2)
        m_engine->NewPage();
    BeginTableSection(*m_engine, LibraryText(m_multLang, 7));
    m_engine->CreateTable(LeftMargin(*m_engine) + 70, m_engine->GetY(kPageUnits), kBodyFontSlot, channels + 1, 9, 1);
    for (int c = 1; c <= 6; ++c)
        m_engine->SetColumnWidth(c, kColumnWidth);
    const bool spectral = spectralUnit == kNanometre || spectralUnit == kTerahertz;
    const bool power = powerUnit == kDbm || powerUnit == kWatt;
    SetCentred(*m_engine, 1, 1, 1, "Channel");
    if (spectral) {
        const char* unit = SpectralUnitLine(spectralUnit, true);
        const char* first = spectralUnit == kNanometre ? "W Ref" : "F Ref";
        const char* titles[] = { first, "Cur Drift", "Max Neg", "Max Pos" };
        for (int c = 0; c < 4; ++c) {
            SetCentred(*m_engine, 1, c + 2, 1, titles[c]);
            SetCentred(*m_engine, 1, c + 2, 2, unit);
        }
    }
    if (power) {
        const char* unit = powerUnit == kDbm ? " (dBm)" : " (mW)";
        const char* titles[] = { "P Ref", "Cur Drift", "Max Neg", "Max Pos" };
        for (int c = 0; c < 4; ++c) {
            SetCentred(*m_engine, 1, c + 6, 1, titles[c]);
            SetCentred(*m_engine, 1, c + 6, 2, unit);
        }
    }
    for (int j = 0; j < channels; ++j) {
        const int row = j + 2;
        SetCentred(*m_engine, row, 1, 1, NullSafe(wdmdatamngr_GetChannelID(j)));
        const int k = wdmdatamngr_GetMostPowerfulPeakForChannel(0, s, j);
        // A channel without a peak in this sweep keeps its name in column 1 and leaves the rest of
        // the row blank.
        if (k == -1)
            continue;
        SDriftInfo extremes;
        // If the drift list is shorter than the channel list, the row uses the values of a newly
        // made SDriftInfo, and the list is not read past its end.
        if (j < m_driftInfos.GetChannelCount())
            extremes = m_driftInfos.At(j);
        // Reference, current, negative extreme and its reference, positive extreme and its reference.
        double w[] = { wdmdatamngr_GetChannelWRef(j), wdmdatamngr_GetEventSpectralPosition(0, s, k), extremes.minWavelength,
            extremes.minWavelengthRef, extremes.maxWavelength, extremes.maxWavelengthRef };
        // Positions are converted before they are subtracted, because frequency is not
        // proportional to wavelength. A move from 1550.00 to 1550.01 nm is then a drift of -0.0012
        // THz; converting the difference of 0.01 nm itself would give a meaningless number.
        for (double& value : w) {
            if (spectralUnit == kTerahertz)
                value = NmToTHz(value);
            else if (spectralUnit == kNanometre)
                value = air.Of(value);
        }
        if (spectral) {
            const int d = spectralUnit == kTerahertz ? 4 : 3;
            const char* pattern = spectralUnit == kTerahertz ? "%8.4f" : "%8.3f";
            SetCentred(*m_engine, row, 2, 1, Rounded(pattern, w[0], d));
            SetCentred(*m_engine, row, 3, 1, Rounded(pattern, w[1] - w[0], d));
            SetCentred(*m_engine, row, 4, 1, Rounded(pattern, w[2] - w[3], d));
            SetCentred(*m_engine, row, 5, 1, Rounded(pattern, w[4] - w[5], d));
        }
        double p[] = { wdmdatamngr_GetChannelPRef(j), wdmdatamngr_GetEventPower(0, s, k), extremes.minPower, extremes.minPowerRef,
            extremes.maxPower, extremes.maxPowerRef };
        if (powerUnit == kWatt) {
            // The factor goes into all six powers, so each difference below is already corrected
            // for the offset.
            const double f = Gain(offset);
            for (double& value : p)
                value *= 1000.0 * f;
            SetCentred(*m_engine, row, 6, 1, Rounded("%6.4f", p[0], 4));
            SetCentred(*m_engine, row, 7, 1, Rounded("%6.4f", p[1] - p[0], 4));
            SetCentred(*m_engine, row, 8, 1, Rounded("%6.4f", p[2] - p[3], 4));
            SetCentred(*m_engine, row, 9, 1, Rounded("%6.4f", p[4] - p[5], 4));
        } else if (powerUnit == kDbm) {
            // Each extreme is compared with the reference stored beside it, not with the channel's
            // present one. A pair of zeros prints as 0.00, and a single zero is kept away from the
            // logarithm.
            const auto extreme = [&](double value, double ref) {
                if (value == 0.0 && ref == 0.0)
                    return std::string("0.00");
                return Rounded("%5.2f", (offset + (value != 0.0 ? Dbm(value) : 0.0)) - (offset + (ref != 0.0 ? Dbm(ref) : 0.0)), 2);
            };
            // A power of exactly 0 would give minus infinity, so it is replaced by 0 before the
            // offset is added.
            const double ref = p[0] != 0.0 ? Dbm(p[0]) : 0.0;
            const double current = p[1] != 0.0 ? Dbm(p[1]) : 0.0;
            SetCentred(*m_engine, row, 6, 1, Rounded("%5.2f", offset + ref, 2));
            // The offset appears on both sides and cancels, so the drift does not depend on it.
            SetCentred(*m_engine, row, 7, 1, Rounded("%5.2f", (offset + current) - (offset + ref), 2));
            SetCentred(*m_engine, row, 8, 1, extreme(p[2], p[3]));
            SetCentred(*m_engine, row, 9, 1, extreme(p[4], p[5]));
        }
    }
    CloseTableSection(*m_engine);
}

// The original took marker sample indexes unchecked and divided by the sample count less one:
// indexes are clamped to the spectrum, and a spectrum of fewer than two samples prints dashes.
void CPrintWLM::PrintMarkerInfo()
{
    // This table may move to a new page on any page, without the page number test the other tables
    // make.
    if (LinesShort(*m_engine, 6))
        m_engine->NewPage();
    const int mode = wdmdatamngr_GetTestMode(0);
    const int powerUnit = wdmdatamngr_GetPowerUnit(0);
    const int spectralUnit = wdmdatamngr_GetSpectralUnit(0);
    BeginTableSection(*m_engine, LibraryText(m_multLang, 5));
    m_engine->CreateTable(LeftMargin(*m_engine) + 2000, m_engine->GetY(kPageUnits), kBodyFontSlot, 4, 4, 1);
    const int widths[] = { 1000, 1000, 1500, 1500 };
    for (int c = 0; c < 4; ++c)
        m_engine->SetColumnWidth(c + 1, widths[c]);
    SetCentred(*m_engine, 1, 2, 1, spectralUnit == kNanometre ? LibraryText(m_multLang, 541) : spectralUnit == kTerahertz ? LibraryText(m_multLang, 542) : "");
    SetCentred(*m_engine, 1, 2, 2, SpectralUnitLine(spectralUnit, true));
    // Mode 2 reads markers 4 and 5 as times and fills rows A, B and B-A with power and time. Mode
    // 1 reads markers 0 and 1 as wavelengths and fills columns 3 and 4 in the B-A row alone.
    const bool drift = mode == 2;
    if (drift) {
        SetCentred(*m_engine, 1, 3, 1, LibraryText(m_multLang, 544));
        SetCentred(*m_engine, 1, 4, 1, LibraryText(m_multLang, 546));
    } else if (mode == 1) {
        SetCentred(*m_engine, 1, 3, 1, LibraryText(m_multLang, 543) + " " + LibraryText(m_multLang, 544));
        SetCentred(*m_engine, 1, 4, 1, LibraryText(m_multLang, 545) + " " + LibraryText(m_multLang, 544));
    }
    if (powerUnit == kWatt) {
        SetCentred(*m_engine, 1, 3, 2, " (mW)");
        if (!drift)
            SetCentred(*m_engine, 1, 4, 2, " (mW)");
    } else if (powerUnit == kDbm) {
        // In a drift test column 3 holds a power and column 4 a time, which needs no unit here. In
        // a spectrum column 3 is a difference between two levels, hence dB, and column 4 a total
        // power, hence dBm.
        SetCentred(*m_engine, 1, 3, 2, drift ? " (dBm)" : " (dB)");
        if (!drift)
            SetCentred(*m_engine, 1, 4, 2, " (dBm)");
    }
    SetCentred(*m_engine, 2, 1, 1, "A");
    SetCentred(*m_engine, 3, 1, 1, "B");
    SetCentred(*m_engine, 4, 1, 1, "B-A");

    const int s = wdmdatamngr_GetNbOfSubAcq(0) - 1;
    const float* samples = wdmdatamngr_GetSamplesPTR(0, s);
    const int n = wdmdatamngr_GetNumberOfSamples(0, s);
    const double offset = wdmdatamngr_GetVerticalOffset(0);
    const Air air = ReadAir();
    const double f = Gain(offset);
    // Fills column 2 for both modes from two wavelengths in nm. The difference is taken after the
    // conversion to THz or air, so it agrees with the two values above it up to rounding.
    const auto positions = [&](double a, double b) {
        if (spectralUnit == kTerahertz) {
            SetCentred(*m_engine, 2, 2, 1, Printf("%8.4f", NmToTHz(a)));
            SetCentred(*m_engine, 3, 2, 1, Printf("%8.4f", NmToTHz(b)));
            SetCentred(*m_engine, 4, 2, 1, Printf("%8.4f", NmToTHz(b) - NmToTHz(a)));
        } else if (spectralUnit == kNanometre) {
            SetCentred(*m_engine, 2, 2, 1, Printf("%8.3f", air.Of(a)));
            SetCentred(*m_engine, 3, 2, 1, Printf("%8.3f", air.Of(b)));
            SetCentred(*m_engine, 4, 2, 1, Printf("%8.3f", air.Of(b) - air.Of(a)));
        }
    };
    if (drift) {
        const double tA = wdmdatamngr_GetMarker(4);
        const double tB = wdmdatamngr_GetMarker(5);
        SetCentred(*m_engine, 2, 4, 1, FormatHoursMinutesSeconds(unsigned(tA), 2));
        SetCentred(*m_engine, 3, 4, 1, FormatHoursMinutesSeconds(unsigned(tB), 2));
        // The difference is held at 0 when marker B lies before A, because converting a negative
        // number to unsigned is undefined.
        SetCentred(*m_engine, 4, 4, 1, FormatHoursMinutesSeconds(unsigned(std::max(0.0, tB - tA)), 2));
        const double interval = wdmdatamngr_GetInterval(0);
        // Marker time to sweep index, rounded down: 125 s at 10 s per sweep gives sweep 12. An
        // interval of 0 falls back to the first sweep.
        const int iA = interval > 0.0 ? int(tA / interval) : 0;
        const int iB = interval > 0.0 ? int(tB / interval) : 0;
        const int e = wdmdatamngr_GetCurrentEventIndex();
        positions(wdmdatamngr_GetEventSpectralPosition(0, iA, e), wdmdatamngr_GetEventSpectralPosition(0, iB, e));
        const double pA = wdmdatamngr_GetEventPower(0, iA, e);
        const double pB = wdmdatamngr_GetEventPower(0, iB, e);
        if (powerUnit == kWatt) {
            SetCentred(*m_engine, 2, 3, 1, Printf("%6.4f", pA * f * 1000.0));
            SetCentred(*m_engine, 3, 3, 1, Printf("%6.3f", pB * f * 1000.0));
            SetCentred(*m_engine, 4, 3, 1, Printf("%6.4f", (pB * f - pA * f) * 1000.0));
        } else if (powerUnit == kDbm) {
            const double a = Dbm(pA) + offset;
            const double b = Dbm(pB) + offset;
            SetCentred(*m_engine, 2, 3, 1, Printf("%6.4f", a));
            SetCentred(*m_engine, 3, 3, 1, Printf("%6.4f", b));
            SetCentred(*m_engine, 4, 3, 1, Printf("%6.4f", b - a));
        }
    } else if (mode == 1) {
        const double a = wdmdatamngr_GetMarker(0);
        const double b = wdmdatamngr_GetMarker(1);
        positions(a, b);
        // Two samples are needed to have a step between bins, and both markers must be above 0
        // because the index divides by them.
        const bool usable = samples && n >= 2 && a > 0.0 && b > 0.0;
        if (!usable) {
            SetCentred(*m_engine, 4, 4, 1, "-----");
            if (powerUnit == kWatt || powerUnit == kDbm)
                SetCentred(*m_engine, 4, 3, 1, "-----");
        } else {
            const double firstBin = wdmdatamngr_GetFirstBin(0, s);
            const double lastBin = wdmdatamngr_GetLastBin(0, s);
            // Sample 0 lies at the last bin, so the step runs from there towards the first bin and
            // is negative when the first bin is the smaller one.
            const double step = (firstBin - lastBin) / (n - 1);
            const auto index = [&](double nm) {
                // With a last bin of 6500, a first bin of 6400 and 101 samples the step is -1. A
                // marker at 1550 nm is 6451.613 in wavenumbers and gives 48.387, so sample 48.
                // Clamping happens before the cast, so a marker far outside the spectrum cannot
                // overflow the int.
                const double raw = step != 0.0 ? std::trunc((1e7 / nm - lastBin) / step + 0.5) : 0.0;
                return int(std::clamp(raw, 0.0, double(n - 1)));
            };
            const int iA = index(a);
            const int iB = index(b);
            const double threshold = wdmdatamngr_GetPowerDistributionThreshold(0, s);
            double sum = 0.0;
            // Both marker samples are included. If B comes before A, the loop does not run, and
            // the sum of 0 leads to dashes below.
            for (int i = iA; i <= iB; ++i) {
                // Samples under 1e-8 W, which is -50 dBm, or under the test's own threshold are
                // left out, so that noise between the peaks does not add up.
                if (samples[i] >= 1e-8 && samples[i] >= threshold)
                    sum += samples[i];
            }
            // Written as a negated test so that a sum that is not a number prints dashes as well.
            if (!(sum > 0.0))
                SetCentred(*m_engine, 4, 4, 1, "-----");
            else if (powerUnit == kDbm)
                SetCentred(*m_engine, 4, 4, 1, FormatDecimals(Dbm(sum * f), 2));
            else
                SetCentred(*m_engine, 4, 4, 1, Milliwatts(sum * f * 1000.0));
            // Column 3 compares just the two samples under the markers, while the sum in column 4
            // takes in everything between them.
            const double sA = samples[iA];
            const double sB = samples[iB];
            if (powerUnit == kWatt)
                SetCentred(*m_engine, 4, 3, 1, Milliwatts((sB * f - sA * f) * 1000.0));
            else if (powerUnit == kDbm)
                SetCentred(*m_engine, 4, 3, 1, Printf("%5.2f", (Dbm(sB) + offset) - (Dbm(sA) + offset)));
        }
    }
    CloseTableSection(*m_engine);
}

} // namespace qvtp
