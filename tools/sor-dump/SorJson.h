#pragma once

#include "files/SorCodec/SorFile.h"

#include <functional>
#include <string_view>

// Takes the next piece of the text; false when it cannot be written.
using JsonWriter = std::function<bool(std::string_view)>;

// One JSON object per block, each value as the block stores it: integers raw, texts decoded as
// Windows-1252 as the converter reads them, proprietary and unknown blocks as hexadecimal bytes;
// indented by four. The text goes to `write` piece by piece; false when a write failed.
bool WriteSorFileJson(const CSorFile& file, const JsonWriter& write);
