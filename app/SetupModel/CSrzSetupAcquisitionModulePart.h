#pragma once
// The fibre settings that depend on the module: one helix factor and, per value position, the
// group index (IOR) and backscatter coefficient (RBS). A multimode wavelength takes two
// positions, for fibre codes 1 and 2. The values are written only with a usable instrument.

#include "app/SetupModel/COTDRSerialize.h"
#include "app/SetupModel/InstrumentProfile.h"

#include <vector>

class CSrzSetupAcquisitionSpecific : public SetupRecord<CSrzSetupAcquisitionSpecific> {
public:
    static constexpr WORD kVersion = 5;
    static constexpr LONG kMostWavelengths = 64;

    explicit CSrzSetupAcquisitionSpecific(InstrumentRef instrument = {});

    const char* RecordName() const override { return "CSrzSetupAcquisitionSpecific"; }
    // The values as held; the file's layout follows the instrument's wavelengths.
    void VisitFields(FieldVisitor& fields) override;
    void SetDefaults() override;
    void Write(RecordWriter& out) override;

    void SetIor(int position, double ior) { at(m_ior, position) = ior; }
    double GetIor(int position) const { return valueAt(m_ior, position); }
    double GetIorFor(double wavelength, LONG fiberCode) const;
    void SetHelixFactorBits(UINT bits);
    UINT GetHelixFactorBits() const;
    float GetHelixFactor() const { return m_helixFactor; }
    void SetRbs(int position, double rbs) { at(m_rbs, position) = rbs; }
    double GetRbs(int position) const { return valueAt(m_rbs, position); }
    double GetRbsFor(double wavelength, LONG fiberCode) const;
    void SetInstrument(InstrumentRef instrument) { m_instrument = std::move(instrument); }
    LONG GetEntryCount() const { return m_entryCount; }
    int GetPositionCount() const { return static_cast<int>(m_ior.size()); }

protected:
    bool ReadFields(RecordReader& in, WORD version) override;

private:
    bool usable() const { return m_instrument && m_instrument->Usable(); }
    static double& at(std::vector<double>& values, int position);
    static double valueAt(const std::vector<double>& values, int position);
    // The position of a wavelength and fibre code, or -1 (the frame's default applies).
    int positionOf(double wavelength, LONG fiberCode) const;

    LONG m_entryCount = 0;
    std::vector<double> m_ior;
    float m_helixFactor = 0.0F;
    std::vector<double> m_rbs;
    InstrumentRef m_instrument;
};
