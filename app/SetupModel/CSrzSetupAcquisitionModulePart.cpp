/*
 * Keeps group index and backscatter values in two flat lists whose positions follow the
 * instrument's wavelength list. SetDefaults, Write, ReadFields and positionOf each step through
 * positions by the same rule, one for a single-mode wavelength and two for a multimode one, so a
 * change to it has to reach all four. Without a usable instrument SetDefaults fills nothing, and
 * reading and writing stop after the version.
 */
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"

#include "app/SetupModel/FiberDefaults.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace {

// In metres, so 0.1 nm: 1550.05 nm matches a 1550 nm entry, 1550.2 nm does not.
constexpr double kSameWavelength = 1e-10;

std::string nanometres(double wavelength)
{
    // A damaged file can hold any double; snprintf cuts a longer text to 31 characters and the
    // terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.0f nm", wavelength * 1e9);
    return text;
}

} // namespace

CSrzSetupAcquisitionSpecific::CSrzSetupAcquisitionSpecific(InstrumentRef instrument)
    : SetupRecord("File Header Setup Acquisition Rera", kVersion), m_instrument(std::move(instrument))
{
    // Needs m_instrument set already. A later SetInstrument does not fill the lists by itself.
    SetDefaults();
}

void CSrzSetupAcquisitionSpecific::VisitFields(FieldVisitor& fields)
{
    fields.int32("entryCount", m_entryCount, m_entryCount);
    LONG helix = static_cast<LONG>(GetHelixFactorBits());
    fields.int32("helixFactorBits", helix, helix);
    // Twice the wavelength limit, 128 values, since each wavelength may take two positions.
    fields.realList("ior", m_ior, kMostWavelengths * 2);
    fields.realList("rbs", m_rbs, kMostWavelengths * 2);
}

void CSrzSetupAcquisitionSpecific::SetHelixFactorBits(UINT bits) { m_helixFactor = std::bit_cast<float>(bits); }

UINT CSrzSetupAcquisitionSpecific::GetHelixFactorBits() const { return std::bit_cast<UINT>(m_helixFactor); }

double& CSrzSetupAcquisitionSpecific::at(std::vector<double>& values, int position)
{
    // Grows the list with zeros up to the position; a negative one skips the resize and makes at()
    // throw std::out_of_range.
    if (position >= static_cast<int>(values.size()))
        values.resize(static_cast<std::size_t>(position) + 1);
    return values.at(static_cast<std::size_t>(position));
}

double CSrzSetupAcquisitionSpecific::valueAt(const std::vector<double>& values, int position)
{
    return position >= 0 && position < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(position)] : 0.0;
}

void CSrzSetupAcquisitionSpecific::SetDefaults()
{
    if (!usable())
        return;
    const auto& module = *m_instrument;
    m_entryCount = static_cast<LONG>(module.wavelengths.size());
    m_helixFactor = 0.0F;
    m_ior.clear();
    m_rbs.clear();
    for (const auto& wavelength : module.wavelengths) {
        const LONG code = module.FiberCodeOf(wavelength);
        const double nm = wavelength.wavelength * 1e9;
        if (!InstrumentProfile::IsMultimode(code)) {
            m_ior.push_back(DefaultIorNm(nm, static_cast<UINT>(code)));
            m_rbs.push_back(DefaultBackscatterNm(nm, static_cast<UINT>(code)));
            continue;
        }
        // Both multimode values are stored whichever code the module reports: a single-mode and
        // then a multimode wavelength give 2 entries but 3 positions.
        for (UINT multimode : {1u, 2u}) {
            m_ior.push_back(DefaultIorNm(nm, multimode));
            m_rbs.push_back(DefaultBackscatterNm(nm, multimode));
        }
    }
}

void CSrzSetupAcquisitionSpecific::Write(RecordWriter& out)
{
    out.u16(GetVersion());
    if (!usable())
        return;
    const auto& module = *m_instrument;
    // The count comes from the instrument, not from m_entryCount, so it matches the loop below.
    // One single-mode wavelength gives 2 + 4 + 4 + 24 = 34 bytes in all, one multimode wavelength
    // 50.
    out.i32(static_cast<LONG>(module.wavelengths.size()));
    out.u32(GetHelixFactorBits());
    int position = 0;
    for (const auto& wavelength : module.wavelengths) {
        out.f64(wavelength.wavelength);
        out.f64(GetIor(position));
        out.f64(GetRbs(position));
        ++position;
        if (InstrumentProfile::IsMultimode(module.FiberCodeOf(wavelength))) {
            out.f64(GetIor(position));
            out.f64(GetRbs(position));
            ++position;
        }
    }
}

bool CSrzSetupAcquisitionSpecific::ReadFields(RecordReader& in, WORD version)
{
    if (version != GetVersion()) {
        OnOtherVersion();
        return false;
    }
    if (!usable()) {
        // Written without an instrument it holds its version only; written with one, its values
        // follow and cannot be told apart here.
        in.markUnsure("an acquisition-specific part written with an instrument cannot be read without one");
        return true;
    }
    const auto& module = *m_instrument;
    // 24 bytes is the shortest entry: wavelength, index and backscatter as three 8-byte doubles.
    const LONG count = in.count(24, kMostWavelengths);
    SetHelixFactorBits(in.u32());
    int position = 0;
    for (LONG entry = 0; entry < count; ++entry) {
        const auto at = in.offset();
        const double wavelength = in.f64();
        const double ior = in.f64();
        const double rbs = in.f64();
        // A NaN wavelength matches no entry and is refused as well. The use of found further down
        // relies on failAt not returning.
        const auto found = std::find_if(module.wavelengths.begin(), module.wavelengths.end(),
            [&](const ModuleWavelength& w) { return std::fabs(w.wavelength - wavelength) <= kSameWavelength; });
        // Whether another module's entry held a second pair cannot be known: refused.
        if (found == module.wavelengths.end())
            in.failAt(at, "written for another module: its wavelength " + nanometres(wavelength) + " is not this module's");
        SetIor(position, ior);
        SetRbs(position, rbs);
        ++position;
        if (InstrumentProfile::IsMultimode(module.FiberCodeOf(*found))) {
            SetIor(position, in.f64());
            SetRbs(position, in.f64());
            ++position;
        }
    }
    m_entryCount = count;
    return true;
}

// Sums the positions of the entries before the match. With 850 and 1300 nm both multimode, 1300 nm
// and code 2 give 2 + 2 - 1 = 3. A single-mode entry ignores the fibre code; a multimode one
// accepts only 1 and 2.
int CSrzSetupAcquisitionSpecific::positionOf(double wavelength, LONG fiberCode) const
{
    if (!m_instrument)
        return -1;
    int position = 0;
    for (const auto& entry : m_instrument->wavelengths) {
        const bool multimode = InstrumentProfile::IsMultimode(m_instrument->FiberCodeOf(entry));
        if (std::fabs(entry.wavelength - wavelength) <= kSameWavelength) {
            if (!multimode)
                return position;
            if (fiberCode == 1 || fiberCode == 2)
                return position + fiberCode - 1;
            return -1;
        }
        position += multimode ? 2 : 1;
    }
    return -1;
}

double CSrzSetupAcquisitionSpecific::GetIorFor(double wavelength, LONG fiberCode) const
{
    const int position = positionOf(wavelength, fiberCode);
    // The default applies only when no position is known; a known position that holds no value
    // reads 0.0.
    return position >= 0 ? GetIor(position) : DefaultIorNm(wavelength * 1e9, static_cast<UINT>(fiberCode));
}

double CSrzSetupAcquisitionSpecific::GetRbsFor(double wavelength, LONG fiberCode) const
{
    const int position = positionOf(wavelength, fiberCode);
    return position >= 0 ? GetRbs(position) : DefaultBackscatterNm(wavelength * 1e9, static_cast<UINT>(fiberCode));
}
