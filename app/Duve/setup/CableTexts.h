#pragma once
// The texts the cable page shows for a cable: names with their numbers, how they are numbered,
// the colour and the automatic file name. The words come from the string table; the defaults are
// the English ones.

#include "app/SetupModel/CSerializableSetupCable.h"
#include "files/TraceTranscoder/TraceTranscoder.h"

#include "platform/framework/CString.h"

namespace cable_texts {

struct Words {
    CString none = "None";
    CString noIncrement = "No Incremention";
    CString increment = "Incrementation";
    CString decrement = "Decrementation";
    CString continuous = "Continuous";
    CString bySubset = "By Subset";
    CString subsetNotInUse = "Subset Not in Use";
    CString namingOff = "File Autonaming Not In Use";
    CString fiber = "Fiber";
    CString subset = "Subset";
    CString colorCode = "Color Code:";
    CString noColorCode = "(None)";
};

// The largest number that `digits` digits can write (9 … 9999).
SHORT LargestNumber(LONG digits);
// The placeholder prefix takes the word, in the record too.
CString FiberId(CSerializableSetupCableFiber& fiber, const Words& words);
// Empty while subsets are not in use.
CString SubsetId(CSerializableSetupCableRibbon& ribbon, const Words& words);
CString FiberNumbering(const CSerializableSetupCableFiber& fiber, const Words& words);
CString SubsetNumbering(const CSerializableSetupCableRibbon& ribbon, const Words& words);
// The colour of the cable's current fibre, or the "None" word.
CString FiberColor(const CSerializableSetupCable& cable, const Words& words);
CString ColorCodeDescription(const CSerializableSetupCableInfo& info, const Words& words);

// What the page shows of the automatic name, before it is fitted to the field.
struct NameParts {
    CString locationA;
    CString locationB;
    CString cableId;
    CString subsetId;
    CString fiberId;
    CString color;
};
// With the extension a save in the default format gives it.
CString FileNamePreview(const CSerializableSetupCable& cable, const NameParts& parts, const Words& words,
    ESaveFormat format = TraceStoreFormat);

// None of \ / : * ? " < > | (the characters a file name cannot hold).
bool HasInvalidCharacters(const CString& text);

} // namespace cable_texts
