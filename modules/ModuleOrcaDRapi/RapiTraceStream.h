#pragma once
// The trace stream of "Rapi_GetTraceData": the engine's trace record serialised without
// alignment, every record led by its own version byte, optional records by a presence byte and
// lists by an i32 count. The agent writes it, the remote module class reads it back.

#include "modules/ModuleOrcaD/engine/CByteStream.h"
#include "modules/ModuleOrcaD/engine/CTraceData.h"

#include <cstdint>
#include <vector>

namespace module_orcad::rapi {

// Raised for a record version the reader does not know, with the version as insert.
inline constexpr HRESULT kUnknownStreamVersion = hresultOf(0xC0047032);
// The largest trace stream the desktop receives.
inline constexpr ULONG kTraceStreamCapacity = 2000000;

// Fills an empty record from the stream at its position. A stream that ends before a field, or a
// count that is negative or larger than the bytes left could hold, raises STG_E_READFAULT before
// anything is allocated for it; an unknown version raises kUnknownStreamVersion.
void ReadTraceStream(CByteStream& stream, CTraceData& record);

// The stream of the record in version 2; without summed samples the three sample arrays of every
// acquisition travel empty.
std::vector<std::uint8_t> WriteTraceStream(const CTraceData& record, bool withSummedSamples);

} // namespace module_orcad::rapi
