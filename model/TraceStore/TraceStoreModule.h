#pragma once
// The TraceStore server: its object counter, its message table, its own status codes and the
// rules its data classes follow in the shared persistence frame.

#include "platform/com/MessageTable.h"
#include "platform/com/ServerModule.h"
#include "platform/persistence/ServerRules.h"

inline constexpr HRESULT E_INVALID_STREAM_FORMAT = hresultOf(0xC0040400);
inline constexpr HRESULT E_INVALID_STREAM_VERSION = hresultOf(0xC0040401);

namespace trace_store {

ServerModule& serverModule();
const MessageTable& messageTable();
const persistence::ServerRules& persistenceRules();

} // namespace trace_store
