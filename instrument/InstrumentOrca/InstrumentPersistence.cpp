// The instrument's settings in a stream: a packed little-endian image, version 8 (208 bytes);
// older versions load with defaults for the fields they do not hold.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "platform/com/ByteCountingStream.h"
#include "platform/persistence/StreamIo.h"

#include <cmath>
#include <type_traits>

namespace instrument_orca {

namespace {

// SaveSettings writes this number and LoadSettings accepts nothing above it. A new setting needs
// the number raised by one and a line in ForEachSetting that carries the new number.
constexpr LONG kStreamVersion = 8;

// A stream that ends early, or begins with another class, is no image of ours.
const persistence::ServerRules& streamRules()
{
    // Shared by writer and reader and built once, on the first call. A cut-off stream and a
    // foreign class give the same kWrongStreamType.
    static const persistence::ServerRules rules {
        .messages = &instrumentMessages(),
        .invalidStreamFormat = kWrongStreamType,
        .invalidStreamVersion = kBadStreamVersion,
        .truncatedStream = kWrongStreamType,
    };
    return rules;
}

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
    // S_OK means "changed" in the COM contract, so a container that asks first will save every
    // time.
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
    // The size comes from a real Save into a counting stream, so it follows ForEachSetting without
    // a second table to maintain.
    ByteCountingStream counter;
    const HRESULT hr = Save(&counter, FALSE);
    if (FAILED(hr))
        return hr;
    size->QuadPart = counter.count();
    return S_OK;
}

// The clear-dirty flag is ignored, because no dirty state is kept.
HRESULT CInstrumentOrca::Save(IStream* stream, BOOL)
{
    return lockedFrame(IPersistStreamInit::iid, [&](DeferredEvents&) {
        auto target = comQuery<IStream>(stream);
        if (!target)
            raiseError(E_POINTER);
        SaveSettings(target.get());
    });
}

// The single list behind both saving and loading; its order is the stream layout. Each line gives
// the member, the first version that holds it and the value for older images. New lines belong at
// the end, since an older image is a prefix of this list: version 1 holds the first 18 fields, 103
// bytes, and version 8 all of them, 188 bytes after a 20-byte header. The default must have
// exactly the member's type, hence LONG(0) and 0.0, or the visitors' T cannot be deduced.
template <class Visit>
void CInstrumentOrca::ForEachSetting(Visit&& visit)
{
    visit(m_Wavelength, 1, 0.0);
    visit(m_Range, 1, 0.0);
    visit(m_Pulse, 1, 0.0);
    visit(m_Ior, 1, 0.0);
    visit(m_Rbs, 1, 0.0);
    visit(m_Helix, 1, 0.0);
    visit(m_Time, 1, LONG(0));
    visit(m_NumberOfAverages, 1, LONG(0));
    visit(m_ConnectorLoss, 1, 0.0);
    visit(m_Mode, 1, Time);
    visit(m_SaveFormat, 1, Binary);
    visit(m_LaserModulation, 1, false);
    visit(m_LaserModulationValue, 1, 0.0);
    visit(m_LaserWavelength, 1, 0.0);
    visit(m_VflModulation, 1, false);
    visit(m_VflModulationValue, 1, 0.0);
    visit(m_OverwriteFile, 1, false);
    visit(m_DispatchAcquisitionMode, 1, DispatchAcquisition);
    visit(m_HighResolution, 2, false);
    visit(m_LaserBlinkModulation, 2, false);
    visit(m_LaserBlinkModulationValue, 2, 1.0);
    visit(m_VflOnTime, 2, 600.0);
    visit(m_SourceOnTime, 2, 600.0);
    visit(m_GainModeOption, 2, Automatic);
    visit(m_CustomGainMode, 2, NormalGain);
    visit(m_RepetitionPeriodOption, 2, Optimize);
    visit(m_CustomRepetitionPeriod, 2, 0.001);
    visit(m_NumericFilter, 2, true);
    visit(m_AcquisitionOffset, 3, 0.0);
    visit(m_EndOfFiberDefinition, 4, 5.0);
    visit(m_LaserDithering, 5, true);
    visit(m_FiberCode, 6, FiberB);
    visit(m_AccurateReflectanceInRealTime, 7, false);
    visit(m_SpliceLossThreshold, 8, 0.02);
    visit(m_ReflectanceThreshold, 8, -72.0);
}

void CInstrumentOrca::SaveSettings(IStream* stream)
{
    persistence::StreamWriter out(stream, streamRules());
    out.writeHeader(CLSID_InstrumentOrca, kStreamVersion);
    ForEachSetting([&out]<class T>(T& member, LONG, T) {
        // A bool takes one byte and an enum a LONG, whatever size the compiler gives them in
        // memory; LoadSettings must mirror these widths.
        if constexpr (std::is_same_v<T, bool>)
            out.write(static_cast<unsigned char>(member ? 1 : 0));
        else if constexpr (std::is_enum_v<T>)
            out.write(LONG(member));
        else
            out.write(member);
    });
}

HRESULT CInstrumentOrca::Load(IStream* stream)
{
    return frame(IPersistStreamInit::iid, [&](DeferredEvents& events) {
        auto source = comQuery<IStream>(stream);
        if (!source)
            raiseError(E_POINTER);
        // Held while the members change and are pushed, so both happen under one lock.
        std::lock_guard lock(objectLock());
        LoadSettings(source.get());
        // Without a ready module the settings are only marked as pending.
        if (m_Module && readModuleState() == Ready)
            PushSettingsToModule();
        else
            m_SettingsPending = true;
        // Queued, not called here, where the lock is still held.
        events.push_back([this] { Fire_ConfigChanged(); });
    });
}

void CInstrumentOrca::LoadSettings(IStream* stream)
{
    persistence::StreamReader in(stream, streamRules());
    const auto version = static_cast<LONG>(in.readHeader(CLSID_InstrumentOrca));
    // Versions 0 and 9 are both refused before any member is touched.
    if (version < 1 || version > kStreamVersion)
        raiseError(kBadStreamVersion, int(version));
    // The fields of later versions, or their defaults.
    ForEachSetting([&in, version, this]<class T>(T& member, LONG firstVersion, T fallback) {
        // Nothing is read from the stream here, so the position stays right for the next field. A
        // version 5 image supplies everything up to m_LaserDithering; m_FiberCode then becomes
        // FiberB and m_SpliceLossThreshold 0.02.
        if (version < firstVersion) {
            member = fallback;
        } else if constexpr (std::is_same_v<T, bool>) {
            member = in.read<unsigned char>() != 0;
        } else if constexpr (std::is_enum_v<T>) {
            member = T(in.read<LONG>());
        } else {
            // Read into a local first, so a refused on-time does not reach its member. The two
            // fields are recognised by address, which compiles only where T is a floating-point
            // type.
            const T value = in.read<T>();
            // An on-time that is not a number would never end: such an image is refused.
            if constexpr (std::is_floating_point_v<T>)
                if ((&member == &m_VflOnTime || &member == &m_SourceOnTime) && std::isnan(value))
                    raiseError(E_INVALIDARG);
            member = value;
        }
    });
}

} // namespace instrument_orca
