#pragma once
// The TraceStore data classes on the shared persistence frame (platform/persistence), with the
// server's rules: its stream error codes, any registered class re-created from a stream, a child
// of another kind put into a field leaving it empty.

#include "model/TraceStore/ErrorHelpers.h"
#include "model/TraceStore/TraceStoreModule.h"
#include "platform/persistence/DataObject.h"

namespace trace_store {

struct TraceStoreServer {
    static const persistence::ServerRules& rules() { return persistenceRules(); }
    static ServerModule& serverModule() { return trace_store::serverModule(); }
};

template <class Derived>
using DataObject = persistence::DataObject<Derived, TraceStoreServer>;

using persistence::copyOf;
using persistence::copyUpToNul;
using persistence::Counting;
using persistence::DataInterfaces;
using persistence::ExternalRows;
using persistence::FieldDesc;
using persistence::FieldKind;
using persistence::FieldTable;
using persistence::FieldValues;
using persistence::kEveryVersion;
using persistence::objectOf;
using persistence::ReadBagProperty;
using persistence::StreamReader;
using persistence::StreamWriter;
using persistence::WriteBagProperty;

} // namespace trace_store
