#include "app/SetupModel/InstrumentProfileReader.h"

#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/SafeArrayValue.h"

namespace io = instrument_orca;

namespace {

template <class T>
ComPtr<T> query(IUnknown* object)
{
    ComPtr<T> face;
    if (object)
        object->QueryInterface(T::iid, face.putVoid());
    return face;
}

// A failing call or an array of another type reads as an empty list.
template <class T>
std::vector<T> listOf(HRESULT hr, const SafeArrayValue& array)
{
    if (FAILED(hr))
        return {};
    return array.toVector<T>().value_or(std::vector<T>());
}

template <class T, class Call>
std::vector<T> readList(Call call)
{
    SafeArrayValue array;
    const HRESULT hr = call(array.put());
    return listOf<T>(hr, array);
}

void readWavelengths(InstrumentProfile& profile, io::IAcquisitionConfig& config, io::IAcquisitionConfig3* withCodes)
{
    SafeArrayValue wavelengths;
    SafeArrayValue codes;
    SafeArrayValue ports;
    std::vector<double> values;
    std::vector<LONG> fiberCodes;
    std::vector<LONG> outputPorts;
    if (auto withPorts = query<io::IAcquisitionConfig4>(withCodes)) {
        const HRESULT hr = withPorts->WavelengthsAndFiberCodesOutputPorts(wavelengths.put(), codes.put(), ports.put());
        values = listOf<double>(hr, wavelengths);
        fiberCodes = listOf<LONG>(hr, codes);
        outputPorts = listOf<LONG>(hr, ports);
        profile.hasOutputPorts = SUCCEEDED(hr);
    } else if (withCodes) {
        const HRESULT hr = withCodes->WavelengthsAndFiberCodes(wavelengths.put(), codes.put());
        values = listOf<double>(hr, wavelengths);
        fiberCodes = listOf<LONG>(hr, codes);
    } else {
        values = readList<double>([&](SAFEARRAY** out) { return config.get_Wavelengths(out); });
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        profile.wavelengths.push_back({values[i], i < fiberCodes.size() ? fiberCodes[i] : profile.moduleFiberCode,
            i < outputPorts.size() ? outputPorts[i] : 0});
    }
}

void readFiberCodes(InstrumentProfile& profile, io::IAcquisitionConfig3& config)
{
    profile.hasFiberCodes = true;
    profile.supportedFiberCodes = readList<LONG>([&](SAFEARRAY** out) { return config.get_SupportedFiberCodes(out); });
    for (LONG code : profile.supportedFiberCodes) {
        const auto fiberCode = static_cast<EFiberCode>(code);
        profile.rangesForFiberCode[code]
            = readList<double>([&](SAFEARRAY** out) { return config.get_RangesForFiberCode(fiberCode, out); });
        profile.pulsesForFiberCode[code]
            = readList<double>([&](SAFEARRAY** out) { return config.get_PulsesForFiberCode(fiberCode, out); });
    }
    // The settings ask the limits of code 1 for multimode and of code 0 for the rest, supported
    // or not.
    std::vector<LONG> limitCodes = {0, 1};
    limitCodes.insert(limitCodes.end(), profile.supportedFiberCodes.begin(), profile.supportedFiberCodes.end());
    for (LONG code : limitCodes) {
        double minimum = 0;
        double maximum = 0;
        if (SUCCEEDED(config.ModuleRangeLimitsForFiberCode(static_cast<EFiberCode>(code), &minimum, &maximum)))
            profile.rangeLimitsForFiberCode[code] = {minimum, maximum};
    }
}

} // namespace

InstrumentRef ReadInstrumentProfile(IUnknown* instrument)
{
    const auto config = query<io::IAcquisitionConfig>(instrument);
    if (!config)
        return nullptr;
    auto profile = std::make_shared<InstrumentProfile>();
    if (const auto state = query<IInstrument>(instrument)) {
        EInstrumentState value = InstrumentUninitialized;
        if (SUCCEEDED(state->get_InstrumentState(&value)))
            profile->state = value;
    }
    if (const auto module = query<io::IModuleInfo>(instrument)) {
        module->get_ModelNumber(&profile->modelNumber);
        EFiberCode code {};
        if (SUCCEEDED(module->get_FiberCode(&code)))
            profile->moduleFiberCode = code;
    }
    EAcquisitionMode mode {};
    if (SUCCEEDED(config->get_Mode(&mode)))
        profile->acquisitionMode = mode;
    profile->hasHighResolution = static_cast<bool>(query<io::IAcquisitionConfig2>(instrument));
    profile->ranges = readList<double>([&](SAFEARRAY** out) { return config->get_Ranges(out); });
    profile->pulses = readList<double>([&](SAFEARRAY** out) { return config->get_Pulses(out); });
    const auto withCodes = query<io::IAcquisitionConfig3>(instrument);
    readWavelengths(*profile, *config, withCodes.get());
    if (withCodes)
        readFiberCodes(*profile, *withCodes);
    return profile;
}
