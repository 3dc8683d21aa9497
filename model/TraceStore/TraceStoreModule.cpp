#include "model/TraceStore/TraceStoreModule.h"

#include "model/TraceStore/ErrorHelpers.h"
#include "platform/server/ComApi.h"

namespace trace_store {

namespace {

// Any registered class may stand in a document: clients add objects of their own.
ComPtr<IUnknown> createRegistered(REFCLSID clsid, REFIID iid)
{
    return CreateInstanceOrThrow(clsid, nullptr, CLSCTX_ALL, iid);
}

} // namespace

ServerModule& serverModule()
{
    static ServerModule module;
    return module;
}

const MessageTable& messageTable()
{
    static const MessageTable table{
        {static_cast<DWORD>(E_INVALID_STREAM_FORMAT), "The given stream format is invalid.%0"},
        {static_cast<DWORD>(E_INVALID_STREAM_VERSION), "The given stream version (%1!d!) is invalid.%0"},
    };
    return table;
}

const persistence::ServerRules& persistenceRules()
{
    // A bag list count beyond this is refused: stored documents never come near it, and it keeps
    // a damaged count from allocating without bound.
    static const persistence::ServerRules rules{
        .messages = &messageTable(),
        .invalidStreamFormat = E_INVALID_STREAM_FORMAT,
        .invalidStreamVersion = E_INVALID_STREAM_VERSION,
        .create = &createRegistered,
        .maximumListCount = 1u << 20,
        .maximumNesting = 64,
        .refusesForeignChildren = false,
        .bagSkipsEmptyEntries = true,
    };
    return rules;
}

} // namespace trace_store
