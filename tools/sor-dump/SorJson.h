#pragma once

#include "files/SorCodec/SorFile.h"

#include <nlohmann/json.hpp>

// One JSON object per block, each value as the block stores it: integers raw, texts decoded as
// Latin-1, proprietary and unknown blocks as hexadecimal bytes.
nlohmann::json SorFileToJson(const CSorFile& file);
