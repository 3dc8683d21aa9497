#pragma once
// The engine's calibration record of a module: the product's texts, dates and codes, its
// sections and the optional second optical section and ADC patch. Texts are 8-bit, in the
// system's code page, never null; dates are calendar days.

#include "modules/ModuleOrcaD/CAdcPatch.h"
#include "modules/ModuleOrcaD/CNumeric.h"
#include "modules/ModuleOrcaD/COptical.h"
#include "modules/ModuleOrcaD/CRxSection.h"
#include "modules/ModuleOrcaD/CTxSection.h"

#include <string>

namespace module_orcad {

struct CCalibrationDate {
    USHORT Year = 0;
    BYTE Month = 0;
    BYTE Day = 0;

    bool operator==(const CCalibrationDate&) const = default;
};

class CCalibration {
public:
    const char* GetModelName() const { return ModelName.c_str(); }
    const char* GetSupportedFiberCodes() const { return SupportedFiberCodes.c_str(); }
    const char* GetOriginalPcbVersion() const { return OriginalPcbVersion.c_str(); }
    const char* GetUpdatedPcbVersion() const { return UpdatedPcbVersion.c_str(); }
    const char* GetPcbSerialNumber() const { return PcbSerialNumber.c_str(); }
    const char* GetProductSerialNumber() const { return ProductSerialNumber.c_str(); }
    const char* GetOriginalProductVersion() const { return OriginalProductVersion.c_str(); }
    const char* GetUpdatedProductVersion() const { return UpdatedProductVersion.c_str(); }
    const char* GetTxPcbSerialNumber() const { return TxPcbSerialNumber.c_str(); }

    // Each keeps a copy of the text, the empty text for null.
    void SetModelName(const char* text) { assign(ModelName, text); }
    void SetSupportedFiberCodes(const char* text) { assign(SupportedFiberCodes, text); }
    void SetOriginalPcbVersion(const char* text) { assign(OriginalPcbVersion, text); }
    void SetUpdatedPcbVersion(const char* text) { assign(UpdatedPcbVersion, text); }
    void SetPcbSerialNumber(const char* text) { assign(PcbSerialNumber, text); }
    void SetProductSerialNumber(const char* text) { assign(ProductSerialNumber, text); }
    void SetOriginalProductVersion(const char* text) { assign(OriginalProductVersion, text); }
    void SetUpdatedProductVersion(const char* text) { assign(UpdatedProductVersion, text); }
    void SetTxPcbSerialNumber(const char* text) { assign(TxPcbSerialNumber, text); }

    void FreeOptical2() { Optical2.reset(); }
    void FreeAdcPatch() { AdcPatch.reset(); }

    bool operator==(const CCalibration&) const = default;

    USHORT FpgaVersion = 0; // of the module when the record was read; no object holds it
    std::string ModelName;
    std::string SupportedFiberCodes;
    std::string OriginalPcbVersion;
    std::string UpdatedPcbVersion;
    std::string PcbSerialNumber;
    std::string ProductSerialNumber;
    std::string OriginalProductVersion;
    std::string UpdatedProductVersion;
    CCalibrationDate ProductionDate;
    CCalibrationDate LastCalibrationDate;
    LONG BoxType = 2;
    LONG DevelopmentPhase = 0;
    CNumeric Numeric;
    CRxSection RxSection;
    CTxSection TxSection;
    COptical Optical;
    CalibrationPart<COptical> Optical2;
    CSupplyCurrent PowerEnableSupplyCurrent;
    CalibrationPart<CAdcPatch> AdcPatch;
    std::string TxPcbSerialNumber;
    USHORT NonStandardProductNumber = 0;
    LONG DuveFamily = 0;

private:
    static void assign(std::string& field, const char* text);
};

} // namespace module_orcad
