#pragma once
// The parts of a carried IDispatch call: its arguments (in DISPPARAMS order, the last one
// first), and the exception a failing member fills.

#include "platform/remote/WireFormat.h"

#include <vector>

namespace remote {

// Positional arguments only; a named one other than a put's value is refused.
HRESULT writeArguments(WireWriter& out, const DISPPARAMS* params);
// The arguments into values the caller clears (clearArguments).
bool readArguments(WireReader& in, std::vector<VARIANT>& arguments);
void clearArguments(std::vector<VARIANT>& arguments);

void writeException(WireWriter& out, EXCEPINFO& exception);
// Into an EXCEPINFO whose texts the caller frees; false on malformed bytes.
bool readException(WireReader& in, EXCEPINFO& exception);
void clearException(EXCEPINFO& exception);

} // namespace remote
