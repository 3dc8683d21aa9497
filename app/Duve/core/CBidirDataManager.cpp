/*
 * Pairs the traces of one fibre measured from both ends into bidirectional documents, and takes
 * such pairs apart again. BuildBidirectional makes one document for each wavelength match,
 * analyses the pair and registers the document with the base manager, whose current document and
 * current pair most of the other methods work on. The AB and BA accessors look into the current
 * pair; when there is none, the fibre accessors turn to the first two documents instead. Failed
 * COM calls leave as exceptions, while a missing document or pair mostly gives null, zero or no
 * action.
 */
#include "app/Duve/core/CBidirDataManager.h"

#include "analysis/EventSolver/EventSolver.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/FileNames.h"
#include "app/Duve/core/ObjectCopy.h"
#include "app/Duve/core/PairAnalysis.h"

#include <chrono>
#include <cmath>
#include <cstdio>

using object_calls::Create;
using object_calls::Require;

namespace {

// Now, in UTC, as an automation date (days since 30 December 1899).
DATE nowAsDate()
{
    // The system clock counts from 1 January 1970, which is day 25569 of the automation calendar;
    // noon on that day gives 43200 / 86400 + 25569 = 25569.5.
    const auto seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return seconds / 86400.0 + 25569.0;
}

// COM guarantees one IUnknown pointer per object, whereas pointers to its other interfaces may
// differ. Two objects are therefore compared through this pointer; null gives null.
ComPtr<IUnknown> identity(IUnknown* object)
{
    ComPtr<IUnknown> unknown;
    if (object)
        object->QueryInterface(IID_IUnknown, unknown.putVoid());
    return unknown;
}

ComPtr<ITraceCollection> tracesOf(IFiber* fiber)
{
    ComPtr<ITraceCollection> traces;
    throwIfFailed(fiber->get_Traces(traces.put()), fiber);
    return traces;
}

LONG countOf(ITraceCollection* traces)
{
    LONG count = 0;
    throwIfFailed(traces->get_Count(&count), traces);
    return count;
}

// A copy of the fibre without any trace.
void dropTraces(IFiber* fiber)
{
    // Works on the given fibre itself. It removes from the last index down, so that a removal does
    // not shift the traces still to go.
    if (ComPtr<ITraceCollection> traces = tracesOf(fiber))
        for (LONG i = countOf(traces.get()) - 1; i >= 0; --i)
            throwIfFailed(traces->RemoveAt(i), traces.get());
}

// The section at index 0 of the trace's fibre characteristics. A missing trace, collection or
// section throws E_POINTER, so callers get a usable pointer or an exception.
ComPtr<IPhysicalFiberSectionCharacteristics> firstSection(ITrace* trace)
{
    if (!trace)
        throwIfFailed(E_POINTER);
    ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
    throwIfFailed(trace->get_PhysicalFiberCharacteristics(sections.put()), trace);
    if (!sections)
        throwIfFailed(E_POINTER);
    ComPtr<IPhysicalFiberSectionCharacteristics> section;
    throwIfFailed(sections->get_Item(0, section.put()), sections.get());
    if (!section)
        throwIfFailed(E_POINTER);
    return section;
}

} // namespace

// The wavelength enters the name only when there are several traces to tell apart.
std::string CBidirDataManager::DocumentName(const std::string& name, double wavelengthNm, long traceCount)
{
    const std::string base = file_names::StripExtension(name);
    if (traceCount > 1) {
        char suffix[32];
        // Adding 0.1 before rounding down absorbs the error of the conversion from metres:
        // 1549.9999999 still gives 1550, while 1549.8 gives 1549.
        std::snprintf(suffix, sizeof suffix, "_%d.bdr", static_cast<int>(std::floor(wavelengthNm + 0.1)));
        return base + suffix;
    }
    return base + ".bdr";
}

// Compares the candidates with the paths of the open documents, not with files on disk.
std::string CBidirDataManager::UniqueDocumentName(const std::string& name) const
{
    return file_names::UniqueName(name, [this](const std::string& candidate) {
        for (int i = 0; i < GetDataInfoCount(); ++i)
            if (GetDataInfo(i)->m_strPath.str() == candidate)
                return true;
        return false;
    });
}

void CBidirDataManager::AddDocument(ITraceStore* document, const CString& name)
{
    // The base call comes first because it makes the new document the current one, to which the
    // loop below attaches the pairs. It also runs for a null document.
    CTraceStoreManager::AddDocument(document, name);
    if (!document)
        return;
    ComPtr<IBidirectionalFiberCollection> fibers;
    throwIfFailed(document->get_BidirectionalFibers(fibers.put()), document);
    if (!fibers)
        return;
    LONG count = 0;
    throwIfFailed(fibers->get_Count(&count), fibers.get());
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IBidirectionalFiber> fiber;
        throwIfFailed(fibers->get_Item(i, fiber.put()), fibers.get());
        // These fibres already belong to the document's collection, hence false; AddBidirInfo
        // passes true for a fibre that comes from outside.
        GetCurrentDataInfo()->AddBidirInfo(fiber.get(), false);
    }
}

void CBidirDataManager::DeleteDocument(int index)
{
    // Documents built here hold one pair, which goes with the document.
    CTraceStoreManager::DeleteDocument(index);
}

// Makes one document for each AB trace that has a counterpart in BA. It returns false only when a
// fibre or its trace collection is missing; a trace without a match is skipped and the result
// stays true. The two source fibres are copied, not altered.
bool CBidirDataManager::BuildBidirectional(IFiber* fiberAB, IFiber* fiberBA, const CString& name)
{
    if (!fiberAB || !fiberBA)
        return false;
    ComPtr<ITraceCollection> tracesAB = tracesOf(fiberAB);
    if (!tracesAB || !tracesOf(fiberBA))
        return false;
    const LONG count = countOf(tracesAB.get());
    for (LONG i = 0; i < count; ++i) {
        auto root = Create<ITraceStore>(CLSID_TraceStore);
        auto fibers = Create<IBidirectionalFiberCollection>(CLSID_BidirectionalFiberCollection);
        throwIfFailed(root->put_BidirectionalFibers(fibers.get()), root.get());
        auto prepared = Create<IBidirectionalFiber>(CLSID_BidirectionalFiber);
        throwIfFailed(fibers->Add(prepared.get()), fibers.get());
        ComPtr<IBidirectionalFiber> fiber;
        // The steps below fill the object that the collection hands back rather than prepared, so
        // they do not rely on Add having kept that same pointer.
        throwIfFailed(fibers->get_Item(0, fiber.put()), fibers.get());
        auto bidirTraces = Create<IBidirectionalTraceCollection>(CLSID_BidirectionalTraceCollection);
        throwIfFailed(fiber->put_BidirectionalTraces(bidirTraces.get()), fiber.get());

        // Each round needs fresh copies, because all traces are dropped from them further down and
        // the next round must find the sources complete.
        ComPtr<IFiber> copyAB = CopyDataObjectAs<IFiber>(fiberAB);
        ComPtr<ITrace> traceAB;
        throwIfFailed(tracesOf(copyAB.get())->get_Item(i, traceAB.put()), copyAB.get());
        ComPtr<IFiber> copyBA = CopyDataObjectAs<IFiber>(fiberBA);
        ComPtr<ITrace> traceBA;
        // The counterpart is searched for by the properties of the AB trace, so the two fibres may
        // hold their traces in different orders.
        throwIfFailed(tracesOf(copyBA.get())->FindMatchingTrace(traceAB.get(), traceBA.put()), copyBA.get());
        if (!traceBA)
            continue;

        auto trace = Create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
        throwIfFailed(trace->put_TraceAB(traceAB.get()), trace.get());
        throwIfFailed(trace->put_TraceBA(traceBA.get()), trace.get());
        double wavelength = 0.0;
        throwIfFailed(Require<IAcquisitionSettings>(traceAB.get())->get_Wavelength(&wavelength), traceAB.get());
        // The setting is in metres: 1.55e-6 becomes 1550. The count is that of all AB traces, so
        // the wavelength is in the name even if only one of several finds a match.
        const std::string wanted = DocumentName(name.str(), wavelength * 1e9, count);
        throwIfFailed(trace->put_Date(nowAsDate()), trace.get());
        // Needs both traces in place, and fills in the tolerance and event table before the trace
        // joins the document.
        AnalyseBidirectionalTrace(trace.get());
        throwIfFailed(bidirTraces->Add(trace.get()), bidirTraces.get());

        // The document keeps the fibres without their traces. The two traces live on, since the
        // bidirectional trace was given them and the local pointers still hold them.
        dropTraces(copyAB.get());
        throwIfFailed(fiber->put_FiberAB(copyAB.get()), fiber.get());
        dropTraces(copyBA.get());
        throwIfFailed(fiber->put_FiberBA(copyBA.get()), fiber.get());

        // Two traces of one wavelength would give two documents one file name: the second is
        // told apart rather than saved over the first.
        const std::string given = UniqueDocumentName(wanted);
        // The free name was chosen before this call, so the new document cannot clash with itself.
        // It is added unnamed and receives its path right after, while it is the current one.
        AddDocument(root.get(), CString());
        GetCurrentDataInfo()->m_strPath = given;
        if (given != wanted && m_renameNotice)
            m_renameNotice(wanted, given);
    }
    return true;
}

CBidirInfo* CBidirDataManager::currentPair()
{
    CTraceStoreInfo* document = GetCurrentDataInfo();
    return document ? document->GetCurrentBidirInfo() : nullptr;
}

CBidirInfo* CBidirDataManager::GetCurrentBidirInfo() { return currentPair(); }

CBidirInfo* CBidirDataManager::GetBidirInfo(int index)
{
    CTraceStoreInfo* document = GetCurrentDataInfo();
    return document ? document->GetBidirInfo(index) : nullptr;
}

void CBidirDataManager::AddBidirInfo(IBidirectionalFiber* fiber)
{
    // A pair needs a document to live in, so an empty one is made when none is open.
    if (!GetCurrentDataInfo()) {
        auto root = Create<ITraceStore>(CLSID_TraceStore);
        CTraceStoreManager::AddDocument(root.get(), CString());
    }
    GetCurrentDataInfo()->AddBidirInfo(fiber, true);
}

int CBidirDataManager::GetBidirInfoCount()
{
    CTraceStoreInfo* document = GetCurrentDataInfo();
    return document ? document->GetBidirInfoCount() : 0;
}

// Replaces the current document by up to two ordinary ones, one for each direction of the pair.
// Without a document, or with an index that gives no pair, nothing changes.
void CBidirDataManager::SplitBidirInfo(int index)
{
    CTraceStoreInfo* document = GetCurrentDataInfo();
    if (!document || document->GetBidirInfoCount() == 0)
        return;
    CBidirInfo* pair = document->GetBidirInfo(index);
    if (!pair)
        return;
    // The fibres are copied before the document is deleted, because its records, pair among them,
    // must not be used after that. A side without a fibre leaves its copy null and gets no
    // document.
    ComPtr<IFiber> copies[2];
    if (pair->GetFiberAB() && pair->GetFiberAB()->GetFiber())
        copies[0] = CopyDataObjectAs<IFiber>(pair->GetFiberAB()->GetFiber());
    if (pair->GetFiberBA() && pair->GetFiberBA()->GetFiber())
        copies[1] = CopyDataObjectAs<IFiber>(pair->GetFiberBA()->GetFiber());
    DeleteCurrentDocument();
    for (const ComPtr<IFiber>& copy : copies) {
        if (!copy)
            continue;
        auto root = Create<ITraceStore>(CLSID_TraceStore);
        auto fibers = Create<IFiberCollection>(CLSID_FiberCollection);
        throwIfFailed(root->put_Fibers(fibers.get()), root.get());
        throwIfFailed(fibers->Add(copy.get()), fibers.get());
        AddDocument(root.get(), CString());
    }
    // The document added last is the current one, so when both directions exist the flag goes to
    // the trace from BA.
    if (CTraceInfo* trace = GetCurrentTraceInfo())
        trace->SetSecondFlag(1);
}

void CBidirDataManager::SplitCurrentBidirInfo()
{
    if (CTraceStoreInfo* document = GetCurrentDataInfo())
        SplitBidirInfo(document->GetCurrentBidirIndex());
}

CBidirInfo* CBidirDataManager::NextBidirInfo()
{
    CTraceStoreInfo* document = GetCurrentDataInfo();
    return document ? document->NextBidirInfo() : nullptr;
}

CBidirInfo* CBidirDataManager::PreviousBidirInfo()
{
    CTraceStoreInfo* document = GetCurrentDataInfo();
    return document ? document->PreviousBidirInfo() : nullptr;
}

// Runs the event analysis on the pair and stores its table and tolerance in the trace. Both
// directions must be set beforehand.
void CBidirDataManager::AnalyseBidirectionalTrace(IBidirectionalTrace* trace)
{
    auto analysis = NewPairAnalysis(trace);
    double tolerance = 0.0;
    throwIfFailed(trace->get_Tolerance(&tolerance), trace);
    // A tolerance of zero or less counts as not set, and the analysis then keeps its own.
    if (tolerance > 0.0)
        throwIfFailed(analysis->put_Tolerance(tolerance), analysis.get());
    throwIfFailed(analysis->Analyse(), analysis.get());
    // The tolerance in force is written back, so GetSpanMatchRatio later works with the same
    // value.
    throwIfFailed(analysis->get_Tolerance(&tolerance), analysis.get());
    throwIfFailed(trace->put_Tolerance(tolerance), trace);
    ComPtr<IBidirectionalEventCollection> table;
    throwIfFailed(analysis->get_BidirectionalEventTable(table.put()), analysis.get());
    throwIfFailed(trace->put_EventTable(table.get()), trace);
}

// Counts the matched events and all events between the span's start and end. Both results stay 0
// when a direction, an event table or a span event is missing; a null trace throws.
void CBidirDataManager::GetSpanMatchRatio(IBidirectionalTrace* trace, int* matches, int* events)
{
    *matches = 0;
    *events = 0;
    if (!trace)
        throwIfFailed(E_POINTER);
    auto analysis = Create<IBidirectionalAnalysis>(CLSID_BidirectionalAnalysis);
    ComPtr<ITrace> ab;
    ComPtr<ITrace> ba;
    double tolerance = 0.0;
    throwIfFailed(trace->get_TraceAB(ab.put()), trace);
    throwIfFailed(trace->get_TraceBA(ba.put()), trace);
    throwIfFailed(trace->get_Tolerance(&tolerance), trace);
    throwIfFailed(analysis->put_TraceAB(ab.get()), analysis.get());
    throwIfFailed(analysis->put_TraceBA(ba.get()), analysis.get());
    throwIfFailed(analysis->put_Tolerance(tolerance), analysis.get());

    // Finds the table index of the span's start or end event, or -1. The table hands out the event
    // itself, not its position, so the entries are searched for the same object.
    auto indexOf = [](ITrace* of, bool spanStart) -> LONG {
        ComPtr<IEventCollection> table;
        throwIfFailed(of->get_EventTable(table.put()), of);
        if (!table)
            return -1;
        ComPtr<IPhysicalEvent> wanted;
        throwIfFailed(spanStart ? table->get_SpanStartEvent(wanted.put()) : table->get_SpanEndEvent(wanted.put()),
            table.get());
        if (!wanted)
            return -1;
        const ComPtr<IUnknown> wantedIdentity = identity(wanted.get());
        LONG count = 0;
        throwIfFailed(table->get_Count(&count), table.get());
        for (LONG n = 0; n < count; ++n) {
            // The span end is sought from the back: with five events the order is 4, 3, 2, 1, 0.
            // The index returned still counts from the front.
            const LONG i = spanStart ? n : count - 1 - n;
            ComPtr<IEvent> event;
            throwIfFailed(table->get_Item(i, event.put()), table.get());
            if (identity(event.get()).get() == wantedIdentity.get())
                return i;
        }
        return -1;
    };
    if (!ab || !ba)
        return;
    const LONG start = indexOf(ab.get(), true);
    if (start < 0)
        return;
    const LONG end = indexOf(ba.get(), false);
    if (end < 0)
        return;
    LONG matched = 0;
    LONG total = 0;
    throwIfFailed(analysis->GetMatchRatio(start, end, &matched, &total), analysis.get());
    *matches = matched;
    *events = total;
}

// With a pair in the current document this is the pair's AB side. Before any pair exists, the
// current fibre of document 0 stands in for AB, and that of document 1 for BA.
CFiberInfo* CBidirDataManager::GetFiberInfoAB()
{
    if (GetBidirInfoCount() > 0)
        return currentPair() ? currentPair()->GetFiberAB() : nullptr;
    CTraceStoreInfo* document = GetDataInfo(0);
    return document ? document->GetCurrentFiberInfo() : nullptr;
}

CFiberInfo* CBidirDataManager::GetFiberInfoBA()
{
    if (GetBidirInfoCount() > 0)
        return currentPair() ? currentPair()->GetFiberBA() : nullptr;
    CTraceStoreInfo* document = GetDataInfo(1);
    return document ? document->GetCurrentFiberInfo() : nullptr;
}

// Creates what is missing in order, first the document and then an empty pair inside it.
// SetFiberAB and SetFiberBA use the result unchecked, so it must not be null.
CBidirInfo* CBidirDataManager::currentPairOrNew()
{
    if (!GetCurrentDataInfo()) {
        auto root = Create<ITraceStore>(CLSID_TraceStore);
        AddDocument(root.get(), CString());
    }
    if (!currentPair()) {
        auto fiber = Create<IBidirectionalFiber>(CLSID_BidirectionalFiber);
        AddBidirInfo(fiber.get());
    }
    return currentPair();
}

void CBidirDataManager::SetFiberAB(IFiber* fiber) { currentPairOrNew()->SetFiberAB(fiber); }

void CBidirDataManager::SetFiberBA(IFiber* fiber) { currentPairOrNew()->SetFiberBA(fiber); }

void CBidirDataManager::RemoveFiberAB()
{
    // Unlike setting a fibre, removing one creates no pair: without one there is nothing to do.
    if (CBidirInfo* pair = currentPair())
        pair->RemoveFiberAB();
}

void CBidirDataManager::RemoveFiberBA()
{
    if (CBidirInfo* pair = currentPair())
        pair->RemoveFiberBA();
}

CTraceInfo* CBidirDataManager::GetCurrentTraceInfoAB()
{
    CBidirTraceEntry* entry = GetCurrentBidirEntry();
    return entry ? entry->traceAB.get() : nullptr;
}

CTraceInfo* CBidirDataManager::GetTraceInfoAB(int index)
{
    CBidirTraceEntry* entry = GetBidirEntry(index);
    return entry ? entry->traceAB.get() : nullptr;
}

CTraceInfo* CBidirDataManager::GetCurrentTraceInfoBA()
{
    CBidirTraceEntry* entry = GetCurrentBidirEntry();
    return entry ? entry->traceBA.get() : nullptr;
}

CTraceInfo* CBidirDataManager::GetTraceInfoBA(int index)
{
    CBidirTraceEntry* entry = GetBidirEntry(index);
    return entry ? entry->traceBA.get() : nullptr;
}

void CBidirDataManager::AddTraceAB(ITrace* trace)
{
    // Goes through GetFiberInfoAB, so without a pair the trace lands in the fibre of document 0.
    // Removal below follows the same route.
    if (CFiberInfo* record = GetFiberInfoAB())
        record->AddTrace(trace, true);
}

void CBidirDataManager::AddTraceBA(ITrace* trace)
{
    if (CFiberInfo* record = GetFiberInfoBA())
        record->AddTrace(trace, true);
}

void CBidirDataManager::RemoveTraceAB(int index)
{
    if (CFiberInfo* record = GetFiberInfoAB())
        record->RemoveTrace(index);
}

void CBidirDataManager::RemoveTraceBA(int index)
{
    if (CFiberInfo* record = GetFiberInfoBA())
        record->RemoveTrace(index);
}

void CBidirDataManager::RemoveCurrentTraceAB()
{
    if (CFiberInfo* record = GetFiberInfoAB())
        record->RemoveCurrentTrace();
}

void CBidirDataManager::RemoveCurrentTraceBA()
{
    if (CFiberInfo* record = GetFiberInfoBA())
        record->RemoveCurrentTrace();
}

CBidirTraceEntry* CBidirDataManager::GetCurrentBidirEntry()
{
    CBidirInfo* pair = currentPair();
    return pair ? pair->GetCurrentBidirTrace() : nullptr;
}

CBidirTraceEntry* CBidirDataManager::GetBidirEntry(int index)
{
    CBidirInfo* pair = GetBidirInfo(index);
    return pair ? pair->GetEntry(index) : nullptr;
}

// Compares the refractive index, helix factor and backscatter of the first section in each
// direction, and stops at the first that differs too much. An incomplete pair counts as different,
// but a trace without a section throws.
bool CBidirDataManager::HaveSameFiberCharacteristics()
{
    CBidirTraceEntry* entry = GetCurrentBidirEntry();
    if (!entry || !entry->traceAB || !entry->traceBA)
        return false;
    auto ab = firstSection(entry->traceAB->GetTrace());
    auto ba = firstSection(entry->traceBA->GetTrace());
    // The bounds are included; the slack absorbs the representation of decimal values.
    auto within = [](double a, double b, double bound) { return std::fabs(a - b) <= bound * (1.0 + 1e-9); };
    double a = 0.0;
    double b = 0.0;
    throwIfFailed(ab->get_Ior(&a), ab.get());
    throwIfFailed(ba->get_Ior(&b), ba.get());
    // Indexes of 1.46820 and 1.46821 still agree, 1.46820 and 1.46822 do not.
    if (!within(a, b, 0.00001))
        return false;
    throwIfFailed(ab->get_HelixFactor(&a), ab.get());
    throwIfFailed(ba->get_HelixFactor(&b), ba.get());
    if (!within(a, b, 0.01))
        return false;
    throwIfFailed(ab->get_Rbs(&a), ab.get());
    throwIfFailed(ba->get_Rbs(&b), ba.get());
    return within(a, b, 0.01);
}
