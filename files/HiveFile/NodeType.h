#pragma once

// ENodeType is declared with the interfaces, where the type library shows it; its codes are stored
// in every image and shared with the older tree container of the file-access library.
#include "files/HiveFile/HiveFile.h"
