#pragma once
// Documents through the file-access library TraceFileIO: its formats read into a document of
// one fibre with one trace per pulse segment of each acquisition, and a document's first fibre
// written as one acquisition per trace.

#include "files/TraceTranscoder/TraceTranscoder.h"

#include <cstdint>
#include <string>

namespace transcoder {

class DerivedValues;

// The file-access code of a system error or of a TraceFileIO result.
std::uint32_t SystemErrorToFileCode(std::uint32_t error);

// No document when the library does not recognise the file; its other failures raise the
// converter's error for their file-access code. `format` receives the file's format.
ComPtr<ITraceStore> LoadTraceFileDocument(const std::string& path, ESaveFormat& format, DerivedValues* measurements);

// TraceFileIO's save format 5 (".qvt250") or 6 (".qvt270").
void SaveTraceFileDocument(ITraceStore* document, const std::string& path, std::int32_t saveFormat, bool overwrite);

} // namespace transcoder
