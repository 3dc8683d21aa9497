#pragma once
// Read and write callbacks of the implode/explode compressor: compression from a memory block to a
// file, expansion from a file section ending at a marker text into a memory block. The compressor
// hands the descriptor back unchanged to every callback.

#include "platform/com/Types.h"

#include <cstdio>

struct ZipStreamDescriptor {
    const char* endMarker = nullptr; // ends the compressed data in a file
    std::FILE* file = nullptr;
    DWORD reserved1 = 0;
    DWORD reserved2 = 0;
    DWORD writeShortfall = 0;
    UINT inputRemaining = 0;
    BYTE* memoryCursor = nullptr;
    UINT outputCapacity = 0; // 0 once the output overflowed
    UINT outputTotal = 0;
    // The expansion's progress through the file: kept here rather than in the library, so that
    // expansions in several threads or one after another never see each other's.
    bool markerReached = false;
    long chunkStart = 0;
};

UINT zip_ImplodeRead(char* buffer, UINT* size, void* descriptor);
void zip_ImplodeWrite(char* buffer, UINT* size, void* descriptor);
UINT zip_ExplodeRead(char* buffer, UINT* size, void* descriptor);
void zip_ExplodeWrite(char* buffer, UINT* size, void* descriptor);
// The first index of the pattern in the data, or -1.
int zip_MemScan(const BYTE* data, UINT dataLength, const BYTE* pattern, UINT patternLength);
