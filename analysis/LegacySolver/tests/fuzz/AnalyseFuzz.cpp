// Analyses traces made from arbitrary bytes: the first eight choose the module model, the pulse,
// the sampling, the acquisitions and the levels; the rest are the samples (little-endian 16-bit).
// Every analysis must succeed or refuse the trace as an invalid argument, and every event it
// writes must lie inside the trace.

#include "analysis/LegacySolver/LegacySolver.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The final zero pulse is deliberate input: an analysis may refuse it but must not break on it.
constexpr double kPulses[] = {10e-9, 20e-9, 30e-9, 100e-9, 275e-9, 1e-6, 2.5e-6, 4e-6, 5.12e-6, 10e-6, 0.0};
constexpr double kPeriods[] = {1e-9, 2.5e-9, 5e-9, 10e-9, 20e-9, 50e-9, 100e-9, 500e-9};
constexpr std::size_t kHeader = 8;
// Longer input is cut here, so the cast to LONG in traceOf cannot overflow.
constexpr std::size_t kMostSamples = 32001;

template <class I>
ComPtr<I> create(REFCLSID clsid)
{
    ComPtr<I> object;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uuidof<I>(), object.putVoid())))
        std::abort();
    return object;
}

// Aborts the process, in builds without assertions too, so the fuzzer records the input as a
// crash.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Spreads one byte over several fields. With 0xE3 the top bit sets the stitch gain to 0.0, the low
// five bits (3) give a noise of 10^0.6, about 3.98, and bits 0x60 give a Fresnel correction of 96
// / 32 = 3.0.
ComPtr<IAcquisitionData> acquisition(EGainMode mode, double saturation, double period, std::uint8_t byte)
{
    auto data = create<IAcquisitionData>(CLSID_AcquisitionData);
    data->put_GainMode(mode);
    data->put_NormalizationExponent(0.0);
    data->put_BaseSumBits(0);
    data->put_NormalizationGainAppliedForStitch(byte & 0x80 ? 0.0 : 1.0);
    data->put_HighBandwidthFilteredRawDataRmsNoise(std::pow(10.0, (byte & 0x1F) / 5.0));
    data->put_SaturationLevelLinear(std::pow(10.0, saturation / 5.0));
    data->put_FresnelCorrection((byte & 0x60) / 32.0);
    data->put_NumberOfPhases(1);
    data->put_BaseClockPeriod(period);
    // Counted in samples this is 16 times the byte, at most 4080, so the used portion may begin
    // beyond the end of a short trace.
    data->put_UsedPortionStart(period * byte * 16.0);
    data->put_InternalModuleReflection(byte * 1001.0);
    return data;
}

// Needs at least kHeader bytes; with fewer, the unsigned subtraction that sizes the samples would
// wrap. Count receives the number of samples, which may be 0.
ComPtr<ISinglePulseTrace> traceOf(const std::uint8_t* data, std::size_t size, LONG& count)
{
    const std::uint8_t* h = data;
    // The remainder maps any byte to a table entry, so no input is wasted on a bad index.
    const double pulse = kPulses[h[1] % std::size(kPulses)];
    const double period = kPeriods[h[2] % std::size(kPeriods)];
    const std::uint8_t flags = h[3];
    // An odd last byte is dropped: 13 bytes leave 5 after the header and make 2 samples.
    std::vector<std::uint16_t> samples(std::min((size - kHeader) / 2, kMostSamples));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint16_t>(data[kHeader + 2 * i] | data[kHeader + 2 * i + 1] << 8);
    count = static_cast<LONG>(samples.size());

    auto trace = create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    trace->put_SamplingPeriod(period);
    // Either no injection level or 30 to 61 from the low five bits; the top three bits of the same
    // byte give a correction of 0 to 3.5.
    trace->put_InjectionLevel(flags & 0x08 ? 0.0 : 30.0 + (h[4] & 0x1F));
    trace->put_InjectionCorrection((h[4] >> 5) * 0.5);
    auto raw = SafeArrayValue::fromSpan<std::uint16_t>(samples);
    ComPtr<IRawSamples> rawSamples;
    trace->QueryInterface(IID_IRawSamples, rawSamples.putVoid());
    rawSamples->put_RawSamples(raw.get());
    ComPtr<IAcquisitionSettings> settings;
    trace->QueryInterface(IID_IAcquisitionSettings, settings.putVoid());
    settings->put_Pulse(pulse);
    // Doubles from 2500 up to 160000 as the remainder goes from 0 to 6, or is zero when the flag
    // is set.
    settings->put_Range(flags & 0x10 ? 0.0 : 2500.0 * (1 << (h[5] % 7)));
    settings->put_Wavelength((h[5] & 0x80 ? 1310 : 1550) * 1e-9);
    settings->put_Offset(flags & 0x04 ? 1 : 0);
    auto acquisitions = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    // The three gain flags are independent, so the collection may hold any mix of acquisitions or
    // stay empty.
    if (flags & 0x01)
        acquisitions->Add(acquisition(LowGain, 40.0 + (h[6] & 0x1F), period, h[6]).get());
    if (flags & 0x02)
        acquisitions->Add(acquisition(NormalGain, 30.0 + (h[7] & 0x1F), period, h[7]).get());
    if (flags & 0x20)
        acquisitions->Add(acquisition(HighGain, 20.0 + (h[7] & 0x0F), period, h[6] ^ h[7]).get());
    trace->put_AcquisitionDatas(acquisitions.get());
    auto module = create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
    // Gives model numbers from -20 to 235, so negative ones are tried too.
    module->put_ModelNumber(static_cast<LONG>(h[0]) - 20);
    trace->put_ModuleInformation(module.get());
    auto fibre =
        create<IPhysicalFiberSectionCharacteristicsCollection>(CLSID_PhysicalFiberSectionCharacteristicsCollection);
    auto section = create<IPhysicalFiberSectionCharacteristics>(CLSID_PhysicalFiberSectionCharacteristics);
    section->put_Rbs(flags & 0x40 ? 0.0 : -85.0 + (h[6] & 0x0F));
    section->put_Ior(1.468);
    fibre->Add(section.get());
    trace->put_PhysicalFiberCharacteristics(fibre.get());
    return trace;
}

// A cursor is a sample index, so one equal to count is already outside.
void requireCursorInside(IPhysicalEvent* event, LONG count)
{
    LONG cursors[4] = {};
    event->get_SubCursorA(&cursors[0]);
    event->get_CursorA(&cursors[1]);
    event->get_CursorB(&cursors[2]);
    event->get_SubCursorB(&cursors[3]);
    for (LONG cursor : cursors)
        require(cursor >= 0 && cursor < count);
}

void requireEventsInside(ITrace* trace, LONG count)
{
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    require(table != nullptr);
    LONG events = 0;
    table->get_Count(&events);
    require(events >= 1 && events <= 160);
    for (LONG i = 0; i < events; ++i) {
        ComPtr<IEvent> item;
        table->get_Item(i, item.put());
        ComPtr<IPhysicalEvent> event;
        // Table items that do not offer IPhysicalEvent carry no cursors to check and are passed
        // over.
        if (SUCCEEDED(item->QueryInterface(IID_IPhysicalEvent, event.putVoid())))
            requireCursorInside(event.get(), count);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The static initialiser registers the servers once per process, before the first object is
    // created; the comma expression only supplies its value.
    static const bool registered = (duve::testing::registerBuiltServers({"TraceStore", "LegacySolver"}), true);
    (void)registered;
    if (size < kHeader)
        return 0;
    LONG count = 0;
    auto trace = traceOf(data, size, count);
    ComPtr<IEventAnalysis> analysis;
    CLSID clsid{};
    require(SUCCEEDED(CLSIDFromProgID(u"Rera.LegacySolver.EventAnalysis", &clsid)));
    require(SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IEventAnalysis, analysis.putVoid())));
    analysis->put_Trace(trace.get());
    const HRESULT hr = analysis->Analyse();
    // Any other result, including other failure codes, counts as a defect and aborts.
    require(hr == S_OK || hr == E_INVALIDARG);
    // An accepted trace without samples has no valid cursor position, so its events are not
    // checked.
    if (hr == S_OK && count > 0)
        requireEventsInside(trace.get(), count);
    return 0;
}
