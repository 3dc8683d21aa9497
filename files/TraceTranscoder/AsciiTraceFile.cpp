/*
 * Turns the simulator's text into a tree of COM objects: document, fibers, traces, acquisition
 * records. The text is first cut into lines, and LineReader hands them out one by one through a
 * single forward cursor. AsciiDocumentReader walks the levels top down, and each level begins with
 * a count that says how many blocks follow. Values carry no names in the file, so the order of the
 * read calls is the file format itself. A missing header gives no document, while running out of
 * lines raises an error that abandons the whole read.
 */
#include "files/TraceTranscoder/AsciiTraceFile.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TranscoderErrors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace transcoder {
namespace {

constexpr std::string_view kHeader = "% RERA ASCII FILE";
// A read takes at most this many characters; the rest of a longer line is the next read.
constexpr std::size_t kLineLength = 1023;

// The views point into the caller's text, which must outlive them. Empty lines are kept because
// each line is a value, but a final newline adds no line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = std::min({ text.find('\n'), kLineLength, text.size() });
        lines.push_back(text.substr(0, end));
        // The newline is dropped only when the cut fell right on it. A line of 1023 characters is
        // thus one read, and one of 1024 is two, the second holding a single character.
        text.remove_prefix(std::min(text.size(), end < text.size() && text[end] == '\n' ? end + 1 : end));
    }
    return lines;
}

// std::from_chars accepts neither leading blanks nor a plus sign, so both go first: "  +12"
// becomes "12". A trailing carriage return needs no care, as parsing stops there.
std::string_view trimmedFront(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '\r'))
        line.remove_prefix(1);
    if (!line.empty() && line.front() == '+')
        line.remove_prefix(1);
    return line;
}

// The values of the file's lines, in order. A count larger than the lines left is a file cut
// short: nothing is read past it.
class LineReader {
public:
    // The file name is kept by reference for error texts, so the caller's string must outlive the
    // reader.
    LineReader(std::vector<std::string_view> lines, const std::string& fileName)
        : m_lines(std::move(lines)), m_fileName(fileName)
    {
    }

    // Uses up the first line, so it has to be called once, before any value is read. The header
    // may stand anywhere in that line.
    bool headerFound()
    {
        return next().find(kHeader) != std::string_view::npos;
    }

    // Takes one line whatever it holds. Text that is no number, or a number too large for a long,
    // leaves 0, and "3.7" gives 3.
    long integer()
    {
        long value = 0;
        const auto line = trimmedFront(next());
        std::from_chars(line.data(), line.data() + line.size(), value);
        return value;
    }

    // Works as integer() does, but "inf" and "nan" also parse, so a result may be non-finite.
    double real()
    {
        double value = 0.0;
        const auto line = trimmedFront(next());
        std::from_chars(line.data(), line.data() + line.size(), value);
        return value;
    }

    // A count of items of at least `linesEach` lines each; negative counts are none.
    std::size_t count(std::size_t linesEach = 1)
    {
        const long announced = integer();
        if (announced <= 0)
            return 0;
        // Checked before callers allocate or loop, so a huge count cannot reserve memory. With 43
        // lines left and 21 lines each, 2 passes and 3 raises. Dividing the lines left avoids the
        // overflow that multiplying the count could cause.
        if (static_cast<unsigned long>(announced) > (m_lines.size() - m_next) / linesEach)
            raiseTranscoderError(E_CANNOT_READ_FILE, m_fileName);
        return static_cast<std::size_t>(announced);
    }

private:
    std::string_view next()
    {
        if (m_next == m_lines.size())
            raiseTranscoderError(E_CANNOT_READ_FILE, m_fileName);
        return m_lines[m_next++];
    }

    std::vector<std::string_view> m_lines;
    std::size_t m_next = 0;
    const std::string& m_fileName;
};

// dB times 1024, truncated, kept as its 16-bit pattern (-12.5 dB is the pattern of -12800).
std::uint16_t rawSample(double level)
{
    if (!std::isfinite(level))
        return 0;
    // Converting a double outside the integer's range is undefined in C++, hence the clamp before
    // the cast.
    const double scaled = std::clamp(level * 1024.0, -2147483648.0, 2147483647.0);
    // Only the low 16 bits stay: 70 dB scales to 71680 and is kept as 6144.
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(scaled));
}

class AsciiDocumentReader {
public:
    explicit AsciiDocumentReader(LineReader& in) : m_in(in) { }

    ComPtr<ITraceStore> read()
    {
        auto document = Create<ITraceStore>(CLSID_TraceStore);
        ComPtr<IFiberCollection> fibers;
        const auto groups = m_in.count();
        for (std::size_t g = 0; g < groups; ++g) {
            const auto fiberCount = m_in.count();
            // One collection takes the fibers of all groups, so the grouping itself is not kept.
            // It is made at the first group that has fibers; without one, the document gets no
            // collection.
            if (fiberCount > 0 && !fibers) {
                fibers = Create<IFiberCollection>(CLSID_FiberCollection);
                put(document.get(), &ITraceStore::put_Fibers, fibers.get());
            }
            for (std::size_t f = 0; f < fiberCount; ++f)
                call(fibers.get(), &IFiberCollection::Add, readFiber().get());
        }
        return document;
    }

private:
    ComPtr<IFiber> readFiber()
    {
        auto fiber = Create<IFiber>(CLSID_Fiber);
        const auto traceCount = m_in.count(kTraceLines);
        // A fiber without traces is returned with no trace collection set on it.
        if (traceCount == 0)
            return fiber;
        auto traces = Create<ITraceCollection>(CLSID_TraceCollection);
        put(fiber.get(), &IFiber::put_Traces, traces.get());
        for (std::size_t t = 0; t < traceCount; ++t)
            call(traces.get(), &ITraceCollection::Add, readTrace().get());
        return fiber;
    }

    // Each read uses up a line, so these statements cannot be reordered. Keep to one read per
    // statement, because C++ does not fix the order in which a call's arguments are evaluated.
    ComPtr<ISinglePulseTrace> readTrace()
    {
        auto trace = Create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
        auto module = Create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
        put(trace.get(), &ITrace::put_ModuleInformation, module.get());
        put(module.get(), &IModuleInformation::put_FiberCode, static_cast<EFiberCode>(m_in.integer()));
        put(module.get(), &IModuleOrcaInformation::put_ModelNumber, static_cast<LONG>(m_in.integer()));
        // A fixed text that takes no line from the file.
        put(module.get(), &IModuleInformation::put_ModelName, Bstr(u"Simulator"));
        put(trace.get(), &ITrace::put_DisplayRange, static_cast<double>(m_in.integer()));
        readFiberCharacteristics(trace.get());
        put(trace.get(), &ISinglePulseTrace::put_CalibratedFrontEndConnectorLoss, m_in.real());
        // Kept for readRecord, which derives each record's linear value from it, so it must be set
        // before the records are read.
        m_expectedInjection = m_in.real();
        put(trace.get(), &ISinglePulseTrace::put_ExpectedInjection, m_expectedInjection);
        put(trace.get(), &ISinglePulseTrace::put_InjectionCorrection, m_in.real());
        put(trace.get(), &ISinglePulseTrace::put_SamplingPeriod, m_in.real());
        auto settings = require<IAcquisitionSettings>(trace);
        put(settings.get(), &IAcquisitionSettings::put_Duration, static_cast<LONG>(m_in.integer()));
        put(settings.get(), &IAcquisitionSettings::put_Offset, static_cast<LONG>(m_in.integer()));
        put(settings.get(), &IAcquisitionSettings::put_Pulse, m_in.real() * 1e-9);
        put(settings.get(), &IAcquisitionSettings::put_Range, m_in.real());
        // The file's 1310 is stored as 1.31e-6.
        put(settings.get(), &IAcquisitionSettings::put_Wavelength, m_in.real() * 1e-9);
        auto thresholds = require<IEventDetectionThresholds>(trace);
        put(thresholds.get(), &IEventDetectionThresholds::put_EndOfFiber, m_in.real());
        put(thresholds.get(), &IEventDetectionThresholds::put_Reflectance, m_in.real());
        put(thresholds.get(), &IEventDetectionThresholds::put_SpliceLoss, m_in.real());
        readSamples(trace);
        readAcquisitionRecords(trace.get());
        return trace;
    }

    // Always makes exactly one section, from four lines.
    void readFiberCharacteristics(ISinglePulseTrace* trace)
    {
        auto sections = Create<IPhysicalFiberSectionCharacteristicsCollection>(
            CLSID_PhysicalFiberSectionCharacteristicsCollection);
        put(trace, &ITrace::put_PhysicalFiberCharacteristics, sections.get());
        auto section = Create<IPhysicalFiberSectionCharacteristics>(
            CLSID_PhysicalFiberSectionCharacteristics);
        call(sections.get(), &IPhysicalFiberSectionCharacteristicsCollection::Add, section.get());
        put(section.get(), &IPhysicalFiberSectionCharacteristics::put_StartPosition, m_in.real());
        put(section.get(), &IPhysicalFiberSectionCharacteristics::put_Ior, m_in.real());
        put(section.get(), &IPhysicalFiberSectionCharacteristics::put_Rbs, m_in.real());
        put(section.get(), &IPhysicalFiberSectionCharacteristics::put_HelixFactor, m_in.real());
    }

    void readSamples(const ComPtr<ISinglePulseTrace>& trace)
    {
        // count() has already held this size to the lines left.
        std::vector<std::uint16_t> raw(m_in.count());
        for (auto& sample : raw)
            sample = rawSample(m_in.real());
        put(require<IRawSamples>(trace).get(), &IRawSamples::put_RawSamples,
            SafeArrayValue::fromSpan(std::span<const std::uint16_t>(raw)).get());
    }

    std::vector<float> readSingles()
    {
        std::vector<float> values(m_in.count());
        for (auto& value : values)
            value = static_cast<float>(m_in.real());
        return values;
    }

    void readAcquisitionRecords(ISinglePulseTrace* trace)
    {
        // Set on the trace even when the file announces no records.
        auto records = Create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
        put(trace, &ISinglePulseTrace::put_AcquisitionDatas, records.get());
        const auto count = m_in.count(kRecordLines);
        for (std::size_t r = 0; r < count; ++r)
            call(records.get(), &IAcquisitionDataCollection::Add, readRecord().get());
    }

    ComPtr<IAcquisitionData> readRecord()
    {
        auto record = Create<IAcquisitionData>(CLSID_AcquisitionData);
        IAcquisitionData* r = record.get();
        put(r, &IAcquisitionData::put_GainMode, static_cast<EGainMode>(m_in.integer()));
        // A list can hold only setters of one type, so real and integer members stand in separate
        // loops. The order within each list is the order of the lines in the file.
        for (auto member : { &IAcquisitionData::put_Bandwidth, &IAcquisitionData::put_BaseClockPeriod,
                 &IAcquisitionData::put_TimeToOutputConnector, &IAcquisitionData::put_CalibratedPulseWidth,
                 &IAcquisitionData::put_ExactWavelength, &IAcquisitionData::put_FilterTransitionPosition })
            put(r, member, m_in.real());
        // Only the two nominal values are scaled by 1e-9; the calibrated width and exact
        // wavelength above are stored as read.
        put(r, &IAcquisitionData::put_NominalPulseWidth, m_in.real() * 1e-9);
        put(r, &IAcquisitionData::put_NominalWavelength, m_in.real() * 1e-9);
        for (auto member : { &IAcquisitionData::put_HighBandwidthFilter,
                 &IAcquisitionData::put_HighBandwidthFilteredRawDataRmsNoise, &IAcquisitionData::put_NormalizationExponent,
                 &IAcquisitionData::put_NormalizationGainAppliedForStitch })
            put(r, member, m_in.real());
        for (auto member : { &IAcquisitionData::put_NumberOfAddedSamplesDecimation, &IAcquisitionData::put_NumberOfAverages,
                 &IAcquisitionData::put_BaseSumBits, &IAcquisitionData::put_NumberOfPhases })
            put(r, member, static_cast<LONG>(m_in.integer()));
        for (auto member : { &IAcquisitionData::put_PulseFallTime, &IAcquisitionData::put_PulseRiseTime,
                 &IAcquisitionData::put_RangeEnd, &IAcquisitionData::put_RangeStart, &IAcquisitionData::put_FresnelCorrection,
                 &IAcquisitionData::put_SaturationLevelLinear, &IAcquisitionData::put_LowBandwidthFilter,
                 &IAcquisitionData::put_LowBandwidthFilteredRawDataRmsNoise, &IAcquisitionData::put_TypicalAnalogGain,
                 &IAcquisitionData::put_TypicalApdGain, &IAcquisitionData::put_InternalModuleReflection,
                 &IAcquisitionData::put_UnfilteredRawDataRmsNoise, &IAcquisitionData::put_UsedPortionEnd,
                 &IAcquisitionData::put_UsedPortionStart })
            put(r, member, m_in.real());
        const auto offsets = readSingles();
        put(r, &IAcquisitionData::put_SummedOffsetSamples, SafeArrayValue::fromSpan(std::span<const float>(offsets)).get());
        const auto summed = readSingles();
        put(r, &IAcquisitionData::put_SummedSamples, SafeArrayValue::fromSpan(std::span<const float>(summed)).get());
        // The simulator writes no linear expected injection, and the analysis refuses a record
        // without one: it is the trace's, before the record's normalisation.
        const double scale = std::pow(2.0, get(r, &IAcquisitionData::get_NormalizationExponent) - get(r, &IAcquisitionData::get_BaseSumBits));
        // Needs the exponent and the sum bits already put on the record. With an expected
        // injection of 10, an exponent of 4 and 6 sum bits, the scale is 2^-2 = 0.25 and the
        // result 100 / 0.25 = 400.
        put(r, &IAcquisitionData::put_ExpectedInjectionLinear, std::pow(10.0, 0.2 * m_expectedInjection) / scale);
        return record;
    }

    // The fewest lines a trace block and an acquisition block take, their counts at 0.
    static constexpr std::size_t kTraceLines = 21;
    // 31 single values and the counts of the two sample lists. Both constants must change with the
    // reads: one too high would refuse complete files.
    static constexpr std::size_t kRecordLines = 33;

    LineReader& m_in;
    double m_expectedInjection = 0.0;
};

} // namespace

ComPtr<ITraceStore> ReadAsciiTraceText(std::string_view text, const std::string& fileName)
{
    LineReader in(splitLines(text), fileName);
    // The empty text is caught first because headerFound() raises when there is no line. A text
    // holding only the header passes here and then raises at the first count.
    if (text.empty() || !in.headerFound())
        return nullptr;
    return AsciiDocumentReader(in).read();
}

ComPtr<ITraceStore> ReadAsciiTraceFile(const std::filesystem::path& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return nullptr;
    // The header is looked for in the first line alone: anything else is not read whole.
    std::string first;
    std::getline(file, first);
    // Cut at the length splitLines uses, so this check and headerFound() look at the same
    // characters.
    if (first.substr(0, kLineLength).find(kHeader) == std::string::npos)
        return nullptr;
    const std::string rest((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // std::getline removed the newline, and without it the first value would join the header line.
    return ReadAsciiTraceText(first + "\n" + rest, fileName.string());
}

} // namespace transcoder
