#pragma once
// The platform's calls on other servers' objects, under the names the converter's code uses.

#include "platform/server/ObjectCalls.h"

namespace transcoder {

using object_calls::call;
using object_calls::countOf;
using object_calls::Create;
using object_calls::get;
using object_calls::itemOf;
using object_calls::put;
using object_calls::require;

} // namespace transcoder
