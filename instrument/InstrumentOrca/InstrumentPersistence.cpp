// The instrument's settings in a stream: a packed little-endian image, version 8 (208 bytes);
// older versions load with defaults for the fields they do not hold.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "platform/com/ByteCountingStream.h"

#include <cmath>
#include <cstring>

namespace instrument_orca {

namespace {

constexpr LONG kStreamVersion = 8;

class StreamWriter {
public:
    explicit StreamWriter(IStream* stream) : m_stream(stream) { }
    template <class T>
    void put(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        check(m_stream->Write(bytes, sizeof(T), nullptr), ComPtr<ISequentialStream>(m_stream));
    }
    void flag(bool value) { put(static_cast<unsigned char>(value ? 1 : 0)); }

private:
    IStream* m_stream;
};

class StreamReader {
public:
    explicit StreamReader(IStream* stream) : m_stream(stream) { }
    template <class T>
    T get()
    {
        unsigned char bytes[sizeof(T)];
        ULONG read = 0;
        check(m_stream->Read(bytes, sizeof(T), &read), ComPtr<ISequentialStream>(m_stream));
        // A stream that ends early is no image of ours.
        if (read != sizeof(T))
            raiseError(kWrongStreamType);
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    bool flag() { return get<unsigned char>() != 0; }

private:
    IStream* m_stream;
};

} // namespace

HRESULT CInstrumentOrca::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return reportError(CLSID_InstrumentOrca, IPersistStreamInit::iid, E_POINTER);
    *clsid = CLSID_InstrumentOrca;
    return S_OK;
}

HRESULT CInstrumentOrca::IsDirty()
{
    return S_OK;
}

HRESULT CInstrumentOrca::InitNew()
{
    return S_OK;
}

HRESULT CInstrumentOrca::GetSizeMax(ULARGE_INTEGER* size)
{
    if (!size)
        return reportError(CLSID_InstrumentOrca, IPersistStreamInit::iid, E_POINTER);
    ByteCountingStream counter;
    const HRESULT hr = Save(&counter, FALSE);
    if (FAILED(hr))
        return hr;
    size->QuadPart = counter.count();
    return S_OK;
}

HRESULT CInstrumentOrca::Save(IStream* stream, BOOL)
{
    return lockedFrame(IPersistStreamInit::iid, [&](DeferredEvents&) {
        auto target = comQuery<IStream>(stream);
        if (!target)
            raiseError(E_POINTER);
        SaveSettings(target.get());
    });
}

void CInstrumentOrca::SaveSettings(IStream* stream)
{
    StreamWriter out(stream);
    out.put(CLSID_InstrumentOrca);
    out.put(kStreamVersion);
    out.put(m_Wavelength);
    out.put(m_Range);
    out.put(m_Pulse);
    out.put(m_Ior);
    out.put(m_Rbs);
    out.put(m_Helix);
    out.put(m_Time);
    out.put(m_NumberOfAverages);
    out.put(m_ConnectorLoss);
    out.put(LONG(m_Mode));
    out.put(LONG(m_SaveFormat));
    out.flag(m_LaserModulation);
    out.put(m_LaserModulationValue);
    out.put(m_LaserWavelength);
    out.flag(m_VflModulation);
    out.put(m_VflModulationValue);
    out.flag(m_OverwriteFile);
    out.put(LONG(m_DispatchAcquisitionMode));
    out.flag(m_HighResolution);
    out.flag(m_LaserBlinkModulation);
    out.put(m_LaserBlinkModulationValue);
    out.put(m_VflOnTime);
    out.put(m_SourceOnTime);
    out.put(LONG(m_GainModeOption));
    out.put(LONG(m_CustomGainMode));
    out.put(LONG(m_RepetitionPeriodOption));
    out.put(m_CustomRepetitionPeriod);
    out.flag(m_NumericFilter);
    out.put(m_AcquisitionOffset);
    out.put(m_EndOfFiberDefinition);
    out.flag(m_LaserDithering);
    out.put(LONG(m_FiberCode));
    out.flag(m_AccurateReflectanceInRealTime);
    out.put(m_SpliceLossThreshold);
    out.put(m_ReflectanceThreshold);
}

HRESULT CInstrumentOrca::Load(IStream* stream)
{
    return frame(IPersistStreamInit::iid, [&](DeferredEvents& events) {
        auto source = comQuery<IStream>(stream);
        if (!source)
            raiseError(E_POINTER);
        std::lock_guard lock(objectLock());
        LoadSettings(source.get());
        if (m_Module && readModuleState() == Ready)
            PushSettingsToModule();
        else
            m_SettingsPending = true;
        events.push_back([this] { Fire_ConfigChanged(); });
    });
}

void CInstrumentOrca::LoadSettings(IStream* stream)
{
    StreamReader in(stream);
    if (in.get<CLSID>() != CLSID_InstrumentOrca)
        raiseError(kWrongStreamType);
    const LONG version = in.get<LONG>();
    if (version < 1 || version > kStreamVersion)
        raiseError(kBadStreamVersion, int(version));
    m_Wavelength = in.get<double>();
    m_Range = in.get<double>();
    m_Pulse = in.get<double>();
    m_Ior = in.get<double>();
    m_Rbs = in.get<double>();
    m_Helix = in.get<double>();
    m_Time = in.get<LONG>();
    m_NumberOfAverages = in.get<LONG>();
    m_ConnectorLoss = in.get<double>();
    m_Mode = EAcquisitionMode(in.get<LONG>());
    m_SaveFormat = ESaveFormat(in.get<LONG>());
    m_LaserModulation = in.flag();
    m_LaserModulationValue = in.get<double>();
    m_LaserWavelength = in.get<double>();
    m_VflModulation = in.flag();
    m_VflModulationValue = in.get<double>();
    m_OverwriteFile = in.flag();
    m_DispatchAcquisitionMode = EDispatchAcquisitionMode(in.get<LONG>());
    // The fields of later versions, or their defaults.
    m_HighResolution = version >= 2 ? in.flag() : false;
    m_LaserBlinkModulation = version >= 2 ? in.flag() : false;
    m_LaserBlinkModulationValue = version >= 2 ? in.get<double>() : 1.0;
    const double vflOnTime = version >= 2 ? in.get<double>() : 600.0;
    const double sourceOnTime = version >= 2 ? in.get<double>() : 600.0;
    // An on-time that is not a number would never end: such an image is refused.
    if (std::isnan(vflOnTime) || std::isnan(sourceOnTime))
        raiseError(E_INVALIDARG);
    m_VflOnTime = vflOnTime;
    m_SourceOnTime = sourceOnTime;
    m_GainModeOption = version >= 2 ? EGainModeOption(in.get<LONG>()) : Automatic;
    m_CustomGainMode = version >= 2 ? EGainMode(in.get<LONG>()) : NormalGain;
    m_RepetitionPeriodOption = version >= 2 ? ERepetitionPeriodOption(in.get<LONG>()) : Optimize;
    m_CustomRepetitionPeriod = version >= 2 ? in.get<double>() : 0.001;
    m_NumericFilter = version >= 2 ? in.flag() : true;
    m_AcquisitionOffset = version >= 3 ? in.get<double>() : 0.0;
    m_EndOfFiberDefinition = version >= 4 ? in.get<double>() : 5.0;
    m_LaserDithering = version >= 5 ? in.flag() : true;
    m_FiberCode = version >= 6 ? EFiberCode(in.get<LONG>()) : FiberB;
    m_AccurateReflectanceInRealTime = version >= 7 ? in.flag() : false;
    m_SpliceLossThreshold = version >= 8 ? in.get<double>() : 0.02;
    m_ReflectanceThreshold = version >= 8 ? in.get<double>() : -72.0;
}

} // namespace instrument_orca
