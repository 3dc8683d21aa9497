/*
 * Registers the servers once, then turns plain recipe structs into traces of the data model and
 * runs the analysis on them. A test takes or edits a recipe, makeTrace creates an empty trace,
 * fillTrace puts each value through the COM interfaces, and analyse hands the trace to a new
 * analysis object. A failed put is recorded as a test failure but does not stop the filling.
 * TraceDouble wraps a real trace by aggregation and answers a few members itself, so that a test
 * can bend one reading while the rest stays real.
 */
#include "LegacySolverTestSupport.h"

#include "platform/com/ErrorInfo.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/testing/BuiltServers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace legacy_solver_test {

namespace {

// Registers the data model and the server, as the product's installation does, once per test
// program; without them no test could create anything, so a failure stops the program.
class RegisteredServers : public ::testing::Environment {
public:
    void SetUp() override { duve::testing::registerBuiltServers({"TraceStore", "LegacySolver"}); }
};

// The variable exists so that the call runs during static initialisation, before the tests start.
// GoogleTest takes ownership of the environment and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RegisteredServers);

void check(HRESULT hr, const char* what)
{
    if (FAILED(hr))
        ADD_FAILURE() << what << " failed: " << std::hex << hr;
}

ComPtr<IAcquisitionData> makeAcquisition(const AcquisitionRecipe& a)
{
    auto data = create<IAcquisitionData>(CLSID_AcquisitionData);
    check(data->put_GainMode(a.gainMode), "GainMode");
    check(data->put_NumberOfAverages(1), "NumberOfAverages");
    check(data->put_NumberOfAddedSamplesDecimation(1), "NumberOfAddedSamplesDecimation");
    check(data->put_NormalizationExponent(0.0), "NormalizationExponent");
    check(data->put_BaseSumBits(0), "BaseSumBits");
    check(data->put_NormalizationGainAppliedForStitch(a.stitchGain), "NormalizationGainAppliedForStitch");
    check(data->put_HighBandwidthFilteredRawDataRmsNoise(a.noise), "HighBandwidthFilteredRawDataRmsNoise");
    // The recipe gives dB and the record wants a linear level, so 5·log10 is inverted: 56 dB
    // becomes 10^11.2, about 1.58e11. The noise above is already linear and goes in as it is.
    check(data->put_SaturationLevelLinear(std::pow(10.0, a.saturationLevel / 5.0)), "SaturationLevelLinear");
    check(data->put_FresnelCorrection(a.fresnelCorrection), "FresnelCorrection");
    check(data->put_UsedPortionStart(a.usedPortionStart), "UsedPortionStart");
    check(data->put_NumberOfPhases(1), "NumberOfPhases");
    check(data->put_BaseClockPeriod(a.deltaT), "BaseClockPeriod");
    check(data->put_InternalModuleReflection(a.internalReflection), "InternalModuleReflection");
    return data;
}

} // namespace

// Failures here are non-fatal, so the pointer may come back empty; analyse tests for that before
// using it.
ComPtr<IEventAnalysis> createAnalysis()
{
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"Rera.LegacySolver.EventAnalysis", &clsid), S_OK);
    ComPtr<IEventAnalysis> analysis;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IEventAnalysis, analysis.putVoid()), S_OK);
    return analysis;
}

HRESULT analyse(ITrace* trace)
{
    auto analysis = createAnalysis();
    if (!analysis)
        return E_UNEXPECTED;
    const HRESULT hr = analysis->put_Trace(trace);
    return FAILED(hr) ? hr : analysis->Analyse();
}

void fillTrace(ISinglePulseTrace* trace, const TraceRecipe& recipe)
{
    check(trace->put_SamplingPeriod(recipe.samplingPeriod), "SamplingPeriod");
    check(trace->put_InjectionLevel(recipe.injectionLevel), "InjectionLevel");
    // The scale factor belongs to a second interface; a trace that does not answer it is filled
    // without one.
    if (auto scaled = comQuery<ISinglePulseTrace2>(trace))
        check(scaled->put_ScaleFactor(recipe.scaleFactor), "ScaleFactor");
    auto samples = SafeArrayValue::fromSpan<std::uint16_t>(recipe.samples);
    check(comQuery<IRawSamples>(trace)->put_RawSamples(samples.get()), "RawSamples");
    auto settings = comQuery<IAcquisitionSettings>(trace);
    check(settings->put_Pulse(recipe.pulse), "Pulse");
    check(settings->put_Range(recipe.range), "Range");
    check(settings->put_Wavelength(recipe.wavelength), "Wavelength");
    // A fixed 30, which the trace reading test expects back as an acquisition time of 0.5.
    check(settings->put_Duration(30), "Duration");
    auto acquisitions = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    for (const auto& a : recipe.acquisitions)
        check(acquisitions->Add(makeAcquisition(a).get()), "acquisition Add");
    check(trace->put_AcquisitionDatas(acquisitions.get()), "AcquisitionDatas");
    if (recipe.withModule) {
        auto module = create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
        check(module->put_ModelNumber(recipe.modelNumber), "ModelNumber");
        check(trace->put_ModuleInformation(module.get()), "ModuleInformation");
    }
    if (recipe.withFibre) {
        auto fibre = create<IPhysicalFiberSectionCharacteristicsCollection>(
            CLSID_PhysicalFiberSectionCharacteristicsCollection);
        auto section = create<IPhysicalFiberSectionCharacteristics>(CLSID_PhysicalFiberSectionCharacteristics);
        check(section->put_Rbs(recipe.rbs), "Rbs");
        check(section->put_Ior(recipe.ior), "Ior");
        check(fibre->Add(section.get()), "section Add");
        check(trace->put_PhysicalFiberCharacteristics(fibre.get()), "PhysicalFiberCharacteristics");
    }
}

ComPtr<ISinglePulseTrace> makeTrace(const TraceRecipe& recipe)
{
    auto trace = create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    fillTrace(trace.get(), recipe);
    return trace;
}

// Levels are stored units of 1/1024 dB, so 0.2 a sample is about 0.2 dB/km and 512 is the 0.5 dB
// drop. Sample 3000 is 40960 - 600 - 512 = 39848, or 38.9 dB. The highest value, 45648 at sample
// 4000, still fits 16 bits.
TraceRecipe fibreRecipe()
{
    TraceRecipe recipe;
    recipe.samples.resize(8000);
    for (int i = 0; i < 8000; ++i) {
        // 0.2 dB/km at 1 m per sample, from 40 dB; the fibre ends at 6000 in the noise at 8 dB.
        double level = 40960.0 - 0.2 * i - (i > 2000 ? 512.0 : 0.0) - (i > 4000 ? 400.0 : 0.0);
        if (i >= 4000 && i < 4010)
            level += 6000.0;
        // The noise is computed rather than random, so every run sees the same samples. It adds 0
        // to 199 units, under 0.2 dB: sample 6000 gets 8192 and sample 6001 gets 8311.
        if (i >= 6000)
            level = 8192.0 + ((i * 7919) % 200);
        recipe.samples[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(level);
    }
    return recipe;
}

// The scale factor is left at its default, so the simulated samples are taken as 1024 units per
// dB. The single low-gain record replaces the default one, with its noise converted from dB to
// linear.
TraceRecipe simulatedRecipe(const simulation::SimulatedTrace& trace, const legacy_solver::testing::LegacyLinkCase& c)
{
    const auto input = legacy_solver::testing::SimulatedInput(trace, c);
    TraceRecipe recipe;
    recipe.samples = trace.samples;
    recipe.samplingPeriod = c.samplingPeriod;
    recipe.pulse = c.pulseWidth;
    recipe.range = c.range;
    recipe.wavelength = trace.acquisition.wavelength;
    recipe.injectionLevel = input.injectionLevel;
    recipe.modelNumber = c.modelNumber;
    recipe.rbs = input.backscatterCoefficient;
    recipe.ior = input.groupIndex;
    AcquisitionRecipe low;
    low.noise = std::pow(10.0, trace.acquisition.rmsNoise / 5.0);
    low.saturationLevel = trace.acquisition.saturationLevel;
    low.deltaT = c.samplingPeriod;
    recipe.acquisitions = {low};
    return recipe;
}

// ---------------------------------------------------------------- the trace double

ComPtr<TraceDouble> TraceDouble::make()
{
    ComPtr<TraceDouble> trace;
    // The object is born with a count of 1, which attach takes over without adding another.
    trace.attach(new TraceDouble);
    IUnknown* outer = static_cast<ISinglePulseTrace*>(trace.get());
    // COM lets an aggregated object be created only with IID_IUnknown. The pointer returned is the
    // inner object's own unknown, the one that does not delegate to the double.
    EXPECT_EQ(CoCreateInstance(CLSID_SinglePulseTrace, outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                  trace->m_inner.putVoid()),
        S_OK);
    return trace;
}

HRESULT TraceDouble::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // IUnknown is always answered through the same base, because COM compares these pointers to
    // tell whether two interfaces belong to one object. A refused ISinglePulseTrace has to end in
    // the branch below; passed on to the inner object, it would be answered by the real trace.
    if (riid == IID_IUnknown || riid == IID_ITrace || (riid == IID_ISinglePulseTrace && answersSinglePulse))
        *ppv = static_cast<ISinglePulseTrace*>(this);
    else if (riid == IID_IRawSamples)
        *ppv = static_cast<IRawSamples*>(this);
    else if (riid == IID_ISinglePulseTrace)
        return E_NOINTERFACE;
    else
        return m_inner->QueryInterface(riid, ppv);
    // Reached only when the double itself is handed out; the inner object counts the references it
    // gives.
    AddRef();
    return S_OK;
}

ULONG TraceDouble::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

// Asks the inner unknown, not the double, which would return itself and make every forwarded call
// recurse. It therefore works even when answersSinglePulse is false.
ComPtr<ISinglePulseTrace> TraceDouble::real()
{
    ComPtr<ISinglePulseTrace> inner;
    m_inner->QueryInterface(IID_ISinglePulseTrace, inner.putVoid());
    return inner;
}

// A failing eventTableResult returns before the real trace is touched, so its former table stays.
HRESULT TraceDouble::put_EventTable(IEventCollection* value)
{
    return FAILED(eventTableResult) ? eventTableResult : real()->put_EventTable(value);
}

HRESULT TraceDouble::get_SamplingPeriod(double* value)
{
    if (!failsSamplingPeriod)
        return real()->get_SamplingPeriod(value);
    // The HRESULT carries no text, so the description travels in the thread's error object.
    SetErrorInfo(0, makeErrorInfo(IID_ISinglePulseTrace, u"TraceDouble", u"No sampling period."));
    return E_FAIL;
}

HRESULT TraceDouble::get_NumberOfSamples(LONG* value)
{
    if (!numberOfSamples)
        return real()->get_NumberOfSamples(value);
    *value = *numberOfSamples;
    return S_OK;
}

HRESULT TraceDouble::get_RawSamples(SAFEARRAY** value)
{
    // The function is called on each read, and whatever it returns goes out with S_OK, even a null
    // array.
    if (rawSamples) {
        *value = rawSamples();
        return S_OK;
    }
    return comQuery<IRawSamples>(m_inner.get())->get_RawSamples(value);
}

HRESULT TraceDouble::put_RawSamples(SAFEARRAY* value)
{
    return comQuery<IRawSamples>(m_inner.get())->put_RawSamples(value);
}

} // namespace legacy_solver_test
