/*
 * Answers COM calls for tests without any hardware: a method either looks up a value by name, or
 * appends one line of text to a journal, or does both. FakeState holds the two tables and the
 * journal pointer, the method classes implement the interfaces on top of it, and the small classes
 * at the end add the list of interfaces a caller can query. A test fills the tables and sets the
 * journal before the code under test uses the object. Getters with one output and no input leave
 * no trace in the journal. Setters do not write to the tables, so a value that was put is not read
 * back unless the test stores it.
 */
#pragma once
// Instruments that record what the processes ask of them: the measuring interfaces, the laser and
// the fault locator, each answering quiet getters from a table the test fills.

#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComObject.h"
#include "platform/com/SafeArrayValue.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace duve_core_testing {

namespace io = instrument_orca;

// The journal of calls and the answers of the getters.
class FakeState {
public:
    // Not owned: the test's vector must outlive the calls. Several fakes may point at one vector,
    // which then shows the order of calls across objects. Null switches recording off.
    std::vector<std::string>* journal = nullptr;
    // One table serves doubles, longs, enumerations and VARIANT_BOOL alike. For the plain getters
    // the key is the property name without "get_", for example "Time" for get_Time.
    std::map<std::string, double> numbers;
    std::map<std::string, std::vector<double>> arrays;

protected:
    // Chained insertions can come back typed as the base std::ostream, so the parameter is the
    // base and is cast down again to reach str(). The cast is unchecked: callers must pass an
    // expression that really is a std::ostringstream. The temporary lives until the end of the
    // calling statement, long enough to copy its text.
    void record(const std::ostream& line)
    {
        // The caller has already built the text by now; without a journal it is simply dropped.
        if (journal)
            journal->push_back(static_cast<const std::ostringstream&>(line).str());
    }
    double number(const char* name) const
    {
        // Uses find rather than operator[], which keeps the method const and the table free of
        // entries that were merely asked for. An unset name reads as 0.
        const auto found = numbers.find(name);
        return found == numbers.end() ? 0.0 : found->second;
    }
    // The double is converted to the type of the output, so fractions are cut for a LONG: 2.9 in
    // the table is answered as 2.
    template <class T>
    HRESULT answer(const char* name, T* out)
    {
        *out = static_cast<T>(number(name));
        return S_OK;
    }
    // For a SAFEARRAY** both overloads match equally well, and the language then prefers this one
    // because it is not a template. The array is detached from its wrapper, so the caller owns it
    // and has to destroy it.
    HRESULT answer(const char* name, SAFEARRAY** out)
    {
        // A name missing from the table takes the same path as an empty list and still answers
        // S_OK.
        const auto found = arrays.find(name);
        const std::vector<double> values = found == arrays.end() ? std::vector<double>() : found->second;
        *out = SafeArrayValue::fromSpan<double>(values).detach();
        return S_OK;
    }
};

// Holds the method bodies for both measuring instruments further down. It has no interface list of
// its own, so the derived classes decide how much of it a client can discover.
class FakeMeasuringMethods : public ObjectRoot, public FakeState, public io::IAcquisitionConfig3, public io::IAcquisitionControl, public io::IStatus {
public:
    HRESULT get_Wavelengths(SAFEARRAY** pVal) override
    {
        return answer("Wavelengths", pVal);
    }
    HRESULT get_Ranges(SAFEARRAY** pVal) override
    {
        return answer("Ranges", pVal);
    }
    HRESULT get_Pulses(SAFEARRAY** pVal) override
    {
        return answer("Pulses", pVal);
    }
    // The input only shows in the journal and does not select the answer: every wavelength gets
    // the one list stored as "ValidRanges". A call with 1.55e-6 records "ValidRanges 1.55e-06".
    HRESULT ValidRanges(double Wavelength, SAFEARRAY** pVal) override
    {
        record(std::ostringstream() << "ValidRanges" << " " << double(Wavelength));
        answer("ValidRanges", pVal);
        return S_OK;
    }
    HRESULT ValidPulses(double Wavelength, double Range, SAFEARRAY** pVal) override
    {
        record(std::ostringstream() << "ValidPulses" << " " << double(Wavelength) << " " << double(Range));
        answer("ValidPulses", pVal);
        return S_OK;
    }
    HRESULT get_Wavelength(double* pVal) override
    {
        return answer("Wavelength", pVal);
    }
    HRESULT get_Range(double* pVal) override
    {
        return answer("Range", pVal);
    }
    HRESULT get_Pulse(double* pVal) override
    {
        return answer("Pulse", pVal);
    }
    HRESULT get_Time(LONG* pVal) override
    {
        return answer("Time", pVal);
    }
    // Records only. After put_Time(30) the getter still answers whatever the table holds for
    // "Time".
    HRESULT put_Time(LONG newVal) override
    {
        // The conversion to double gives all arguments the stream's default format of six
        // significant digits. 30 is written as "30", but 1234567 would be written as
        // "1.23457e+06", which an expected line has to match.
        record(std::ostringstream() << "put_Time" << " " << double(newVal));
        return S_OK;
    }
    HRESULT get_NumberOfAverages(LONG* pVal) override
    {
        return answer("NumberOfAverages", pVal);
    }
    HRESULT put_NumberOfAverages(LONG newVal) override
    {
        record(std::ostringstream() << "put_NumberOfAverages" << " " << double(newVal));
        return S_OK;
    }
    HRESULT get_ConnectorLoss(double* pVal) override
    {
        return answer("ConnectorLoss", pVal);
    }
    HRESULT put_ConnectorLoss(double newVal) override
    {
        record(std::ostringstream() << "put_ConnectorLoss" << " " << double(newVal));
        return S_OK;
    }
    HRESULT get_Mode(EAcquisitionMode* pVal) override
    {
        return answer("Mode", pVal);
    }
    HRESULT put_Mode(EAcquisitionMode newVal) override
    {
        // The mode is written as its numeric value, not as the name of the enumerator.
        record(std::ostringstream() << "put_Mode" << " " << double(newVal));
        return S_OK;
    }
    HRESULT Settings(double Wavelength, double Range, double Pulse) override
    {
        record(std::ostringstream() << "Settings" << " " << double(Wavelength) << " " << double(Range) << " " << double(Pulse));
        return S_OK;
    }
    // Both limits are read from the same table entry, so minimum and maximum come out equal: 5000
    // stored as "ModuleRangeLimits" answers 5000 twice.
    HRESULT ModuleRangeLimits(double* Mininum, double* Maximum) override
    {
        record(std::ostringstream() << "ModuleRangeLimits");
        answer("ModuleRangeLimits", Mininum);
        answer("ModuleRangeLimits", Maximum);
        return S_OK;
    }
    HRESULT RangeLimits(double Wavelength, double Pulse, double* Mininum, double* Maximum) override
    {
        record(std::ostringstream() << "RangeLimits" << " " << double(Wavelength) << " " << double(Pulse));
        answer("RangeLimits", Mininum);
        answer("RangeLimits", Maximum);
        return S_OK;
    }
    // VARIANT_TRUE is -1, so a test that wants exactly that value stores -1.0; a stored 1.0 is
    // answered as 1.
    HRESULT get_HighResolution(VARIANT_BOOL* pVal) override
    {
        return answer("HighResolution", pVal);
    }
    HRESULT put_HighResolution(VARIANT_BOOL newVal) override
    {
        // Switching on with VARIANT_TRUE records "put_HighResolution -1", not 1.
        record(std::ostringstream() << "put_HighResolution" << " " << double(newVal));
        return S_OK;
    }
    HRESULT get_AcquisitionOffset(double* pVal) override
    {
        return answer("AcquisitionOffset", pVal);
    }
    HRESULT put_AcquisitionOffset(double newVal) override
    {
        record(std::ostringstream() << "put_AcquisitionOffset" << " " << double(newVal));
        return S_OK;
    }
    HRESULT get_EndOfFiberDefinition(double* pVal) override
    {
        return answer("EndOfFiberDefinition", pVal);
    }
    HRESULT put_EndOfFiberDefinition(double newVal) override
    {
        record(std::ostringstream() << "put_EndOfFiberDefinition" << " " << double(newVal));
        return S_OK;
    }
    // Journalled under its own name, so a test can tell which of the two settings calls the
    // process chose.
    HRESULT Settings_2(double Wavelength, double Range, double Pulse, EFiberCode FiberCode) override
    {
        record(std::ostringstream() << "Settings_2" << " " << double(Wavelength) << " " << double(Range) << " " << double(Pulse) << " " << double(FiberCode));
        return S_OK;
    }
    HRESULT get_FiberCode(EFiberCode* pVal) override
    {
        return answer("FiberCode", pVal);
    }
    // The two outputs are separate arrays with the same contents, both built from the one entry
    // "WavelengthsAndFiberCodes". The caller has to destroy each of them.
    HRESULT WavelengthsAndFiberCodes(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes) override
    {
        record(std::ostringstream() << "WavelengthsAndFiberCodes");
        answer("WavelengthsAndFiberCodes", Wavelengths);
        answer("WavelengthsAndFiberCodes", FiberCodes);
        return S_OK;
    }
    // The table key keeps the "get_" prefix here and in the pulse getter below, unlike the keys of
    // the plain getters. A list stored as "RangesForFiberCode" would not be found.
    HRESULT get_RangesForFiberCode(EFiberCode FiberCode, SAFEARRAY** pVal) override
    {
        record(std::ostringstream() << "get_RangesForFiberCode" << " " << double(FiberCode));
        answer("get_RangesForFiberCode", pVal);
        return S_OK;
    }
    HRESULT get_PulsesForFiberCode(EFiberCode FiberCode, SAFEARRAY** pVal) override
    {
        record(std::ostringstream() << "get_PulsesForFiberCode" << " " << double(FiberCode));
        answer("get_PulsesForFiberCode", pVal);
        return S_OK;
    }
    HRESULT ModuleRangeLimitsForFiberCode(EFiberCode FiberCode, double* Minimum, double* Maximum) override
    {
        record(std::ostringstream() << "ModuleRangeLimitsForFiberCode" << " " << double(FiberCode));
        answer("ModuleRangeLimitsForFiberCode", Minimum);
        answer("ModuleRangeLimitsForFiberCode", Maximum);
        return S_OK;
    }
    HRESULT get_SupportedFiberCodes(SAFEARRAY** FiberCodes) override
    {
        return answer("SupportedFiberCodes", FiberCodes);
    }
    // As with the other limits, one number fills both outputs, whatever wavelength and fibre code
    // are passed.
    HRESULT RangeLimitsForWavelength(double Wavelength, EFiberCode FiberCode, double* Minimum, double* Maximum) override
    {
        record(std::ostringstream() << "RangeLimitsForWavelength" << " " << double(Wavelength) << " " << double(FiberCode));
        answer("RangeLimitsForWavelength", Minimum);
        answer("RangeLimitsForWavelength", Maximum);
        return S_OK;
    }
    // Nothing starts: no event is raised and the state does not change. A test that needs progress
    // changes "AcquisitionState" in the table itself.
    HRESULT StartAcquisition() override
    {
        record(std::ostringstream() << "StartAcquisition");
        return S_OK;
    }
    HRESULT Stop() override
    {
        record(std::ostringstream() << "Stop");
        return S_OK;
    }
    HRESULT StartAutoSettings() override
    {
        record(std::ostringstream() << "StartAutoSettings");
        return S_OK;
    }
    HRESULT StartFirstConnectorCheck() override
    {
        record(std::ostringstream() << "StartFirstConnectorCheck");
        return S_OK;
    }
    // Polling leaves no journal line, so expected journals do not depend on how often a process
    // asks for times or state.
    HRESULT get_TimeRemaining(LONG* pVal) override
    {
        return answer("TimeRemaining", pVal);
    }
    HRESULT get_TimeElapsed(LONG* pVal) override
    {
        return answer("TimeElapsed", pVal);
    }
    HRESULT get_AcquisitionState(EAcquisitionState* pVal) override
    {
        return answer("AcquisitionState", pVal);
    }
};

// What the laser and the locator share: the source face's switch and modulation, and the times.
template <class SourceFace>
class FakeSourceMethods : public ObjectRoot, public FakeState, public SourceFace, public io::ISourceModeTime {
public:
    HRESULT get_Enable(VARIANT_BOOL* pVal) override
    {
        return answer("Enable", pVal);
    }
    // The line carries no device name. If a laser and a locator share one journal, their
    // "put_Enable" lines look the same.
    HRESULT put_Enable(VARIANT_BOOL newVal) override
    {
        record(std::ostringstream() << "put_Enable" << " " << double(newVal));
        return S_OK;
    }
    HRESULT get_Modulation(VARIANT_BOOL* pVal) override
    {
        return answer("Modulation", pVal);
    }
    HRESULT put_Modulation(VARIANT_BOOL newVal) override
    {
        record(std::ostringstream() << "put_Modulation" << " " << double(newVal));
        return S_OK;
    }
    HRESULT get_ModulationValue(double* pVal) override
    {
        return answer("ModulationValue", pVal);
    }
    HRESULT put_ModulationValue(double newVal) override
    {
        record(std::ostringstream() << "put_ModulationValue" << " " << double(newVal));
        return S_OK;
    }
    // The times of both the locator and the source belong to ISourceModeTime, so either device
    // answers both pairs.
    HRESULT get_VflOnTime(double* pVal) override
    {
        return answer("VflOnTime", pVal);
    }
    HRESULT put_VflOnTime(double newVal) override
    {
        record(std::ostringstream() << "put_VflOnTime" << " " << double(newVal));
        return S_OK;
    }
    HRESULT get_SourceOnTime(double* pVal) override
    {
        return answer("SourceOnTime", pVal);
    }
    HRESULT put_SourceOnTime(double newVal) override
    {
        record(std::ostringstream() << "put_SourceOnTime" << " " << double(newVal));
        return S_OK;
    }
    // Does not count down by itself; it stays at the stored number until the test changes it.
    HRESULT get_VflOnTimeRemaining(double* pVal) override
    {
        return answer("VflOnTimeRemaining", pVal);
    }
    HRESULT get_SourceOnTimeRemaining(double* pVal) override
    {
        return answer("SourceOnTimeRemaining", pVal);
    }
};

// Adds what ILaser2 has beyond the shared source methods: the wavelengths and the blink
// modulation, which has keys separate from the ordinary modulation.
class FakeLaserMethods : public FakeSourceMethods<io::ILaser2> {
public:
    HRESULT get_Wavelengths(SAFEARRAY** pVal) override
    {
        return answer("Wavelengths", pVal);
    }
    HRESULT get_Wavelength(double* pVal) override
    {
        return answer("Wavelength", pVal);
    }
    HRESULT put_Wavelength(double newVal) override
    {
        record(std::ostringstream() << "put_Wavelength" << " " << double(newVal));
        return S_OK;
    }
    HRESULT get_BlinkModulation(VARIANT_BOOL* pVal) override
    {
        return answer("BlinkModulation", pVal);
    }
    HRESULT put_BlinkModulation(VARIANT_BOOL newVal) override
    {
        record(std::ostringstream() << "put_BlinkModulation" << " " << double(newVal));
        return S_OK;
    }
    HRESULT get_BlinkModulationValue(double* pVal) override
    {
        return answer("BlinkModulationValue", pVal);
    }
    HRESULT put_BlinkModulationValue(double newVal) override
    {
        record(std::ostringstream() << "put_BlinkModulationValue" << " " << double(newVal));
        return S_OK;
    }
};

using FakeLocatorMethods = FakeSourceMethods<io::IVfl>;

// The newest instrument. The class derives from the third configuration only, so each Entry names
// an older interface together with the base through which it is reached.
class FakeMeasuringInstrument : public FakeMeasuringMethods {
public:
    using Interfaces = InterfaceList<io::IAcquisitionConfig3, Entry<io::IAcquisitionConfig2, io::IAcquisitionConfig3>,
        Entry<io::IAcquisitionConfig, io::IAcquisitionConfig3>, io::IAcquisitionControl, io::IStatus>;
    static constexpr bool kKeepsServerLoaded = false;
};

// An older instrument: neither the second nor the third acquisition configuration.
class FakeOlderInstrument : public FakeMeasuringMethods {
public:
    using Interfaces = InterfaceList<Entry<io::IAcquisitionConfig, io::IAcquisitionConfig3>, io::IAcquisitionControl,
        io::IStatus>;
    static constexpr bool kKeepsServerLoaded = false;
};

// Offers the laser in both its interface generations, the older one reached through ILaser2, but
// not the locator's IVfl.
class FakeLaserInstrument : public FakeLaserMethods {
public:
    using Interfaces = InterfaceList<io::ILaser2, Entry<io::ILaser, io::ILaser2>, io::ISourceModeTime>;
    static constexpr bool kKeepsServerLoaded = false;
};

// Offers IVfl and the times but neither laser interface, so code that looks for a laser has to
// cope with not finding one.
class FakeLocatorInstrument : public FakeLocatorMethods {
public:
    using Interfaces = InterfaceList<io::IVfl, io::ISourceModeTime>;
    static constexpr bool kKeepsServerLoaded = false;
};

} // namespace duve_core_testing
