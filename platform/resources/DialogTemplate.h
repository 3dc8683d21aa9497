#pragma once
// A dialog template read from its binary form, for the dialog manager: the DLGTEMPLATEEX that the
// resource compiler writes (layout in ResourceTypes.h) or the plain DLGTEMPLATE that programs build
// in memory. Reading checks every length against the bytes that are there.

#include "platform/resources/ResourceTypes.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// A menu, window class or item text: an ordinal (0xFFFF followed by a WORD) or a name.
struct NameOrOrdinal {
    WORD ordinal = 0;
    std::u16string name;

    bool empty() const { return ordinal == 0 && name.empty(); }
};

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD id = 0;
    NameOrOrdinal windowClass;
    NameOrOrdinal text;
    std::vector<BYTE> creationData;

    // A visible child of a standard class (0x0080 button, 0x0081 edit, 0x0082 static, ...), for
    // dialogs that the platform builds in memory.
    static DialogItemTemplate child(WORD classOrdinal, std::u16string text, int id, DWORD style, short x, short y,
                                    short cx, short cy);
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::u16string title;
    bool hasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::u16string faceName;
    std::vector<DialogItemTemplate> items;

    static std::optional<DialogTemplate> parse(std::span<const BYTE> bytes);
};
