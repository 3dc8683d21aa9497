/*
 * Fills an IRegistryFile with a whole document of the older tree layout, and turns a loaded
 * document into lines of text by which two loads can be compared. write() goes through fibres,
 * traces and fault items and puts the pairs last; nearly all values pass through the small typed
 * writers, which tests also call to change single values before save(). The tree belongs to the
 * caller: m_tree is a raw pointer that must stay valid as long as the builder writes.
 * describeDocument() works on the loaded document's interfaces and shares no state with the
 * builder.
 */
#include "OlderTreeBuilder.h"

#include "files/TraceTranscoder/ComCalls.h"

#include <cmath>
#include <sstream>

using namespace transcoder;

namespace transcoder_test {

// The fields are positional: type, status, cursor, length, loss, reflectance, span start, span
// end, notes, sub-faults. A loss of 1000.0 or a reflectance of -1000.0 stands for no value and
// shows as nan after a load. Types are the file's numbers, not those of a loaded event: launch
// type 8 comes back as 3, end type 6 as 4.
std::vector<OlderEvent> typicalOlderEvents()
{
    OlderEvent launch { 8, 0, 0, 8, 1000.0, -45.0, true, false, "", {} };
    OlderEvent splice { 2, 0, 300, 8, 0.35, -1000.0, false, false, "splice tray", {} };
    OlderEvent end { 6, 2, 700, 8, 1000.0, -14.5, false, true, "", {} };
    return { launch, splice, end };
}

std::vector<std::uint16_t> olderSamples(int count, double wavelength)
{
    std::vector<std::uint16_t> samples(static_cast<std::size_t>(count));
    // A slope of 5 per sample with a step of 360 at the splice, shifted by the wavelength modulo
    // 7: sample 300 at 1550 nm is 3000 + 1500 + 360 + 3 = 4863. 1310 and 1625 share a shift of 1,
    // so their samples are equal. Beyond about 12,400 samples the cast to 16 bits would wrap.
    for (int i = 0; i < count; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(3000 + i * 5 + (i >= 300 ? 360 : 0) + static_cast<int>(wavelength) % 7);
    return samples;
}

void OlderTreeBuilder::writeLong(const std::string& path, const char* tag, LONG value)
{
    // The converted strings are temporaries; they live to the end of the statement, so their
    // pointers hold for the whole call.
    call(m_tree, &IRegistryFile::WriteLong, Bstr::fromUtf8(path).get(), Bstr::fromUtf8(tag).get(), value);
}

void OlderTreeBuilder::writeDouble(const std::string& path, const char* tag, double value)
{
    call(m_tree, &IRegistryFile::WriteDouble, Bstr::fromUtf8(path).get(), Bstr::fromUtf8(tag).get(), value);
}

void OlderTreeBuilder::writeText(const std::string& path, const char* tag, const std::string& value)
{
    call(m_tree, &IRegistryFile::WriteBSTR, Bstr::fromUtf8(path).get(), Bstr::fromUtf8(tag).get(), Bstr::fromUtf8(value).get());
}

// Called after write(), this yields a file that lacks one value and is otherwise complete, so a
// refused load can be put down to that value.
void OlderTreeBuilder::deleteTag(const std::string& path, const char* tag)
{
    call(m_tree, &IRegistryFile::DeleteTag, Bstr::fromUtf8(path).get(), Bstr::fromUtf8(tag).get());
}

void OlderTreeBuilder::save(const std::filesystem::path& file)
{
    call(m_tree, &IRegistryFile::Save, Bstr::fromUtf8(file.string()).get(), VARIANT_TRUE);
}

void OlderTreeBuilder::write(const std::vector<OlderFiber>& fibres, const std::vector<OlderPair>& pairs)
{
    writeText(root(), "SOFTWARE VERSION SAVE", "Qvt 2.90");
    writeLong(root() + "\\FIBERS", "QUANTITY", static_cast<LONG>(fibres.size()));
    for (std::size_t f = 0; f < fibres.size(); ++f) {
        // Key names count from 1 while the vectors count from 0: fibres[0] is written under FIBER
        // 1.
        const auto path = fiberPath(static_cast<int>(f) + 1);
        writeText(path + "\\DOCUMENTATION", "FIBER ID", fibres[f].identifier);
        writeText(path + "\\DOCUMENTATION", "CABLE ID", "C-7");
        writeLong(path + "\\TRACES", "QUANTITY", static_cast<LONG>(fibres[f].traces.size()));
        for (std::size_t t = 0; t < fibres[f].traces.size(); ++t)
            writeTrace(tracePath(static_cast<int>(f) + 1, static_cast<int>(t) + 1), fibres[f].traces[t]);
    }
    // Without pairs the BIDIRS key is not written at all, not even with a quantity of 0.
    if (pairs.empty())
        return;
    writeLong(root() + "\\BIDIRS", "QUANTITY", static_cast<LONG>(pairs.size()));
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const auto path = root() + "\\BIDIRS\\BIDIR " + std::to_string(p + 1);
        // Unlike the key names, the stored indices count from 0: a pair { 3, 4 } means the keys
        // FIBER 4 and FIBER 5.
        writeLong(path, "FIBER INDEX AB", pairs[p].fiberAB);
        writeLong(path, "TRACE INDEX AB", 0);
        writeLong(path, "FIBER INDEX BA", pairs[p].fiberBA);
        writeLong(path, "TRACE INDEX BA", 0);
        writeLong(path, "YEAR", 2003);
        writeLong(path, "MONTH", 4);
        writeLong(path, "DAY", 5);
        // No merged faults are stored, yet a loaded pair is expected to have an event table, so
        // the table can't depend on faults found here.
        writeLong(path + "\\BIDIR FAULTS", "QUANTITY", 0);
    }
}

void OlderTreeBuilder::writeTrace(const std::string& path, const OlderTrace& trace)
{
    const std::pair<const char*, LONG> date[] = { { "YEAR", 2003 }, { "MONTH", 4 }, { "DAY", 5 }, { "HOUR", 6 },
        { "MINUTE", 7 }, { "SECOND", 8 } };
    for (const auto& [tag, value] : date)
        writeLong(path, tag, value);
    writeText(path + "\\DOCUMENTATION", "JOB NUMBER", "J-42");
    writeText(path + "\\DOCUMENTATION", "COMMENT", "older tree");
    const auto hardware = path + "\\HARDWARE";
    writeText(hardware, "MODEL NAME", "QVT-290");
    writeLong(hardware, "MODEL NUMBER", 60);
    writeText(hardware, "MFG DATE", "January 05, 2001");
    writeLong(hardware, "FIBER MODE", 0);
    for (const char* tag : { "EXPECTED INJECTION", "INJECTION CORRECTION", "LOW GAIN REFLECT CORR", "NORMAL GAIN REFLECT CORR",
             "HIGH GAIN REFLECT CORR", "LOW GAIN SAT LEVEL", "NORMAL GAIN SAT LEVEL", "HIGH GAIN SAT LEVEL" })
        writeDouble(hardware, tag, 20.0);
    writeDouble(path + "\\CONTEXT", "HORIZONTAL ZOOM", 2.0);
    writeDouble(path + "\\CONTEXT", "VERTICAL ZOOM", 1.0);
    // The tags differ by case alone, here and in the event cursors, so the tree has to keep "a"
    // and "A" apart.
    writeLong(path + "\\CONTEXT\\MARKERS", "a", 100);
    writeLong(path + "\\CONTEXT\\MARKERS", "A", 200);
    writeLong(path + "\\CONTEXT\\MARKERS", "B", 300);
    writeLong(path + "\\CONTEXT\\MARKERS", "b", 400);
    writeDouble(path + "\\TRACE_SETTINGS", "IOR", 1.4677);
    writeDouble(path + "\\TRACE_SETTINGS", "RBS", -79.4);
    writeDouble(path + "\\TRACE_SETTINGS", "SPLICE LOSS THRESHOLDS", 0.05);
    const auto settings = path + "\\ACQUISITION\\SETTINGS";
    writeLong(settings, "QUANTITY", 1);
    writeDouble(settings + "\\SETTING 1", "DISTANCE RANGE", 2000.0);
    writeDouble(settings + "\\SETTING 1", "PULSE WIDTH", 100.0);
    writeDouble(settings + "\\SETTING 1", "WAVELENGTH", trace.wavelength);
    writeLong(settings + "\\SETTING 1", "ACQ TIME", 5);
    // Leaving the mode out makes the reader decide by itself; with the 5 s written above it is
    // expected to report real time.
    if (trace.withAcquisitionMode)
        writeLong(settings + "\\SETTING 1", "ACQ MODE", 1);
    const auto information = path + "\\ACQUISITION\\INFORMATIONS\\INFORMATION 1";
    writeLong(path + "\\ACQUISITION\\INFORMATIONS", "QUANTITY", 1);
    writeDouble(information, "DELTA T", 1e-8);
    writeLong(information, "NB OF AVERAGES", 64);
    for (const char* tag : { "LOW GAIN NOISE RMS", "NORMAL GAIN NOISE RMS", "HIGH GAIN NOISE RMS", "DISPLAY RANGE" })
        writeDouble(information, tag, 25.0);
    writeLong(information, "STITCH POS LN", 0);
    writeLong(information, "STITCH POS NH", 0);
    const auto samples = olderSamples(trace.samples, trace.wavelength);
    std::vector<std::uint8_t> bytes;
    // Low byte first: sample 4863 (0x12FF) is stored as FF 12.
    for (auto sample : samples) {
        bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(sample >> 8));
    }
    // The quantity counts samples, not bytes: 1000 samples go with an array of 2000 bytes.
    writeLong(path, "SAMPLE QUANTITY", trace.samples);
    call(m_tree, &IRegistryFile::WriteBytes, Bstr::fromUtf8(path).get(), Bstr(u"SAMPLES").get(),
        SafeArrayValue::fromSpan(std::span<const std::uint8_t>(bytes)).get());
    // The items as the event list holds them: sections between the events, the last one left out.
    std::vector<OlderEvent> items;
    for (std::size_t e = 0; e < trace.events.size(); ++e) {
        // An event gets a section before it unless it is the first one and sits at cursor 0. The
        // three typical events thus become five items: launch, section, splice, section, end.
        // Tests that address a fault by number rely on this, FAULT 3 being the splice.
        if (e > 0 || trace.events[e].cursorA > 0)
            items.push_back(OlderEvent { 3, 0, 0, 0, 0.0, 0.0, false, false, "", {} });
        items.push_back(trace.events[e]);
    }
    const auto faults = path + "\\FAULTS";
    writeLong(faults, "QUANTITY", static_cast<LONG>(items.size()));
    for (std::size_t k = 0; k < items.size(); ++k)
        writeEvent(faults + "\\FAULT " + std::to_string(k + 1), items[k], trace.samples);
}

void OlderTreeBuilder::writeEvent(const std::string& path, const OlderEvent& event, int)
{
    writeLong(path, "TYPE", event.type);
    if (!event.notes.empty())
        writeText(path, "NOTES", event.notes);
    // A section is stored as little more than its type. With no cursors in the file, its bounds
    // after a load come from its neighbours, such as 0..300 between launch and splice.
    if (event.type == 3)
        return;
    writeLong(path, "STATUS", event.status);
    writeLong(path, "SPAN START", event.spanStart ? 1 : 0);
    writeLong(path, "SPAN END", event.spanEnd ? 1 : 0);
    writeDouble(path, "LOSS", event.loss);
    writeDouble(path, "ATT", 0.0003);
    writeDouble(path, "REFL", event.reflectance);
    writeDouble(path, "CURVE LEVEL", 10.0);
    // The outer cursors lie 20 samples outside the event, and only the lower one is clamped: the
    // launch at 0 gives 0/0/8/28, the splice at 300 gives 280/300/308/328.
    writeLong(path + "\\CURSORS", "a", std::max(0, event.cursorA - 20));
    writeLong(path + "\\CURSORS", "A", event.cursorA);
    writeLong(path + "\\CURSORS", "B", event.cursorA + event.length);
    writeLong(path + "\\CURSORS", "b", event.cursorA + event.length + 20);
    writeLong(path + "\\SUBFAULTS", "QUANTITY", static_cast<LONG>(event.subFaults.size()));
    for (std::size_t j = 0; j < event.subFaults.size(); ++j) {
        const auto sub = path + "\\SUBFAULTS\\SUBFAULT " + std::to_string(j + 1);
        writeLong(sub, "TYPE", 4);
        // Each reflection peaks two samples after its start: starts of 500 and 505 give peaks at
        // 502 and 507.
        writeLong(sub, "CURSOR INIT", event.subFaults[j]);
        writeLong(sub, "CURSOR PEAK", event.subFaults[j] + 2);
        writeDouble(sub, "REFL", -40.0);
    }
}

namespace {

std::string number(double value)
{
    // Streams spell NaN differently from platform to platform. As fixed text, two missing values
    // also compare equal, which two NaN doubles would not.
    if (std::isnan(value))
        return "nan";
    std::ostringstream text;
    // Five significant digits hide rounding from storage and unit conversion: 0.350001 and 0.35
    // both print as 0.35.
    text.precision(5);
    text << value;
    return text.str();
}

void describeTrace(std::vector<std::string>& lines, ITrace* trace)
{
    auto single = require<ISinglePulseTrace>(ComPtr<ITrace>(trace));
    auto settings = require<IAcquisitionSettings>(single);
    const auto samples = get(require<IRawSamples>(single).get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>().value_or(
        std::vector<std::uint16_t>());
    // A running hash stands in for the samples and depends on their order: 1, 2 gives 33 while 2,
    // 1 gives 63. Overflow wraps harmlessly in an unsigned type. Leading zeros don't change it,
    // but the sample count in the same line does.
    std::uint64_t sum = 0;
    for (auto s : samples)
        sum = sum * 31 + s;
    // Tests select lines by their opening words, such as "trace " or the indented "  section", and
    // cut this one at " #", so a change of wording or indent has to be made there too.
    lines.push_back("trace " + number(get(settings.get(), &IAcquisitionSettings::get_Wavelength) * 1e9) + " nm, "
        + std::to_string(samples.size()) + " samples #" + std::to_string(sum) + ", comment "
        + get(trace, &ITrace::get_Comment).utf8());
    auto table = get(trace, &ITrace::get_EventTable);
    for (LONG i = 0; table && i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        const auto comment = get(item.get(), &IEvent::get_Comment).utf8();
        // The item's interface decides: whatever is no section must be a physical event, which
        // require() below insists on.
        if (auto section = item.as<IFiberSection>()) {
            lines.push_back("  section " + std::to_string(get(section.get(), &IFiberSection::get_CursorA)) + ".."
                + std::to_string(get(section.get(), &IFiberSection::get_CursorB)) + " '" + comment + "'");
            continue;
        }
        auto event = require<IPhysicalEvent>(item);
        auto subEvents = get(event.get(), &IPhysicalEvent::get_SubEvents);
        lines.push_back("  event type " + std::to_string(get(event.get(), &IPhysicalEvent::get_Type)) + " status "
            + std::to_string(get(event.get(), &IPhysicalEvent::get_Status)) + " at "
            + std::to_string(get(event.get(), &IPhysicalEvent::get_SubCursorA)) + "/"
            + std::to_string(get(event.get(), &IPhysicalEvent::get_CursorA)) + "/"
            + std::to_string(get(event.get(), &IPhysicalEvent::get_CursorB)) + "/"
            + std::to_string(get(event.get(), &IPhysicalEvent::get_SubCursorB)) + " loss "
            + number(get(event.get(), &IPhysicalEvent::get_Loss)) + " refl "
            + number(get(event.get(), &IPhysicalEvent::get_Reflectance)) + " subs "
            + std::to_string(subEvents ? countOf(subEvents) : 0) + " '" + comment + "'");
    }
}

void describeFiber(std::vector<std::string>& lines, IFiber* fiber)
{
    lines.push_back("fibre " + get(fiber, &IFiber::get_Identifier).utf8());
    auto traces = get(fiber, &IFiber::get_Traces);
    for (LONG t = 0; traces && t < countOf(traces); ++t)
        describeTrace(lines, itemOf(traces, t).get());
}

} // namespace

// Two documents count as equal when these lines match, so a property not printed here can differ
// unnoticed. The order is that of the collections, and reordered fibres or traces give a different
// result.
std::vector<std::string> describeDocument(ITraceStore* document)
{
    std::vector<std::string> lines;
    // A document may have no collection at all instead of an empty one, hence the null test in
    // each loop condition.
    auto fibers = get(document, &ITraceStore::get_Fibers);
    for (LONG f = 0; fibers && f < countOf(fibers); ++f)
        describeFiber(lines, itemOf(fibers, f).get());
    auto pairs = get(document, &ITraceStore::get_BidirectionalFibers);
    for (LONG p = 0; pairs && p < countOf(pairs); ++p) {
        auto pair = itemOf(pairs, p);
        lines.push_back("pair");
        describeFiber(lines, get(pair.get(), &IBidirectionalFiber::get_FiberAB).get());
        describeFiber(lines, get(pair.get(), &IBidirectionalFiber::get_FiberBA).get());
        auto traces = get(pair.get(), &IBidirectionalFiber::get_BidirectionalTraces);
        for (LONG t = 0; traces && t < countOf(traces); ++t) {
            auto table = get(itemOf(traces, t).get(), &IBidirectionalTrace::get_EventTable);
            // For a merged table only the number of events is compared; -1 marks a missing table,
            // as opposed to 0 for an empty one.
            lines.push_back("  merged events " + std::to_string(table ? countOf(table) : -1));
        }
    }
    return lines;
}

} // namespace transcoder_test
