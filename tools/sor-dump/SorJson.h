#pragma once

#include "files/SorCodec/SorFile.h"

#include <QJsonObject>

// One JSON object per block, each value as the block stores it: integers raw, texts decoded as
// Latin-1, proprietary and unknown blocks as hexadecimal bytes.
QJsonObject SorFileToJson(const CSorFile& file);
