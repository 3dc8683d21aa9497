#pragma once
// GN Nettest trace files ("<T5>"): the notes and the trace record, each an imploded stream,
// read into a new document of one fibre with one trace.

#include "model/TraceStore/TraceStore.h"

#include <cstdint>
#include <span>
#include <string>

namespace transcoder {

class DerivedValues;

// The notes stream: 54-byte records of a level, a length and up to 50 characters. Answers the
// file-access code 61445 for a record whose length cannot be; the text is then what came before.
std::uint32_t ReadGnNotes(std::span<const std::uint8_t> bytes, std::string& text);

// No document when the file does not begin with "<T5>". A stream that does not expand whole, or a
// trace record shorter than what it announces, raises the converter's error for a corrupt file;
// damaged notes its error for invalid data. Span totals come from the measurements when given.
ComPtr<ITraceStore> ReadGnNettestFile(std::span<const std::uint8_t> file, const std::string& fileName,
    DerivedValues* measurements);

} // namespace transcoder
