#pragma once
// A realistic measurement session: a bidirectional document of two wavelengths with analysed
// events, its macro-bend table and the receive-fibres box at the far end; shared by the tests
// that round-trip documents through streams and bags.

#include "TraceStoreTestSupport.h"

#include <vector>

namespace trace_store_test {

// What one measurement of a link leaves: the document of its two directions with their pair,
// the macro-bend table of its analysis and the description of the receive-fibres box at the
// far end. The document has no place for the last two: they are kept beside it.
struct Session {
    ComPtr<ITraceStore> document;
    ComPtr<IMacroBendingEventCollection> bends;
    ComPtr<IReceiveFibersBoxData> box;

    std::vector<IUnknown*> parts() const { return {document.get(), bends.get(), box.get()}; }
};

Session realisticSession();

// An analysed event table of a fibre of the length given: launch, section, a splice with a
// sub-event, and the end.
ComPtr<IEventCollection> analysedEvents(double fiberLength);

// A new object of the class of `object`.
ComPtr<IUnknown> newOfSameClass(IUnknown* object);

} // namespace trace_store_test
