#pragma once
// The rows of the save browser's format list: their texts, formats and extensions, which rows a
// machine offers, and which warn that data may be lost.

#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/framework/CString.h"

#include <vector>

struct SaveFormatRow {
    int itemData;
    UINT textId;
    const char* text;
    ESaveFormat format;
    const char* extension;
    bool warns;
};

// Native, Bellcore 100 and 200 always; the ASCII forms unless restricted; the older formats only
// on the maker's own machines (OEM value "0") and unrestricted. `bidirectionalFile`: the native
// row saves ".bdr".
std::vector<SaveFormatRow> SaveFormatRowsFor(bool ownMachine, bool restricted, bool bidirectionalFile);
// The item data of the row of a format (unknown formats: the native row's).
int SaveFormatItemData(ESaveFormat format);
// Whether the registry's "OemId" names the maker's own machine ("0", or no value).
bool IsOwnMachine();
// The name with its extension (from its last point) replaced.
CString ReplaceExtension(const CString& name, const CString& extension);
