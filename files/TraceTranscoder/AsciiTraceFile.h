#pragma once
// The numeric ASCII trace file of a trace simulator, header "% RERA ASCII FILE": one value per
// line in a fixed order, counts announcing the lines that follow. It is read straight into a new
// document.

#include "model/TraceStore/TraceStore.h"

#include <filesystem>
#include <string_view>

namespace transcoder {

// No document for a file that cannot be opened or lacks the header. A file that announces more
// lines than it holds is refused whole with E_CANNOT_READ_FILE; a failing data object raises
// its COM error.
ComPtr<ITraceStore> ReadAsciiTraceFile(const std::filesystem::path& fileName);
// The same over the file's bytes; fileName names it in errors.
ComPtr<ITraceStore> ReadAsciiTraceText(std::string_view text, const std::string& fileName);

} // namespace transcoder
