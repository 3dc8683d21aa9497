/*
 * Builds display texts from the cable's setup records and a set of words supplied by the caller.
 * FileNamePreview joins texts made beforehand, handed in as NameParts, with the record's own
 * prefix and extension choice. FiberId and SubsetId may also write to their record, so a call can
 * change the prefix that later readers see; the other functions take their records as const.
 */
#include "app/Duve/setup/CableTexts.h"

#include "app/Duve/core/DocumentName.h"
#include "app/SetupModel/NumberedName.h"

namespace cable_texts {

namespace {

CString padded(LONG digits, LONG number) { return NumberedName("", digits, number); }

// Trims in place and returns the same string, so the argument must be one the caller may alter.
CString& trimmedRight(CString& text) { return text.TrimRight(" "); }

// "Incrementation - By Subset (0001-0012, 0001-0012, ...)"; the subset record ends ",...)".
CString numbering(SHORT mode, bool bySubset, SHORT subsetSize, LONG digits, const char* ending, const Words& words)
{
    if (mode != 1 && mode != 2)
        return words.noIncrement;
    // Counting by subset ends at the subset size, continuous counting at what the digits can
    // write: with 3 digits and a subset size of 12 the last number is 12 or 999.
    const LONG last = bySubset ? subsetSize : LargestNumber(digits);
    const CString range = mode == 1 ? padded(digits, 1) + "-" + padded(digits, last)
                                    : padded(digits, last) + "-" + padded(digits, 1);
    CString text = (mode == 1 ? words.increment : words.decrement) + " - ";
    if (!bySubset)
        return text + words.continuous + " (" + range + ")";
    return text + words.bySubset + " (" + range + ", " + range + ending;
}

} // namespace

SHORT LargestNumber(LONG digits)
{
    switch (digits) {
    case 1: return 9;
    case 2: return 99;
    case 3: return 999;
    // Also the answer for digit counts outside 1 to 4.
    default: return 9999;
    }
}

CString FiberId(CSerializableSetupCableFiber& fiber, const Words& words)
{
    if (fiber.m_prefix == kDefaultNamePrefix)
        fiber.m_prefix = words.fiber;
    return fiber.GetFiberName();
}

CString SubsetId(CSerializableSetupCableRibbon& ribbon, const Words& words)
{
    // Tested before the prefix, so a record out of use keeps its placeholder.
    if (!ribbon.m_inUse)
        return {};
    if (ribbon.m_prefix == kDefaultNamePrefix)
        ribbon.m_prefix = words.subset;
    return ribbon.GetRibbonName();
}

CString FiberNumbering(const CSerializableSetupCableFiber& fiber, const Words& words)
{
    return numbering(fiber.m_countingMode, fiber.m_numberingRange == 1, fiber.m_subsetSize, fiber.m_digits, ", ...)",
        words);
}

CString SubsetNumbering(const CSerializableSetupCableRibbon& ribbon, const Words& words)
{
    if (!ribbon.m_inUse)
        return words.subsetNotInUse;
    return numbering(ribbon.m_countingMode, ribbon.m_numberingRange == 1, ribbon.m_count, ribbon.m_digits, ",...)",
        words);
}

CString FiberColor(const CSerializableSetupCable& cable, const Words& words)
{
    const CString colour = cable.GetInfo().GetColorAbbreviation(cable.GetFiber().m_number);
    return colour.IsEmpty() ? words.none : colour;
}

CString ColorCodeDescription(const CSerializableSetupCableInfo& info, const Words& words)
{
    return words.colorCode + "\r\n" + (info.m_colourCodeName.IsEmpty() ? words.noColorCode : info.m_colourCodeName);
}

CString FileNamePreview(const CSerializableSetupCable& cable, const NameParts& parts, const Words& words,
    ESaveFormat format)
{
    const auto& naming = cable.GetAutoNaming();
    if (!naming.m_useAutonaming)
        return words.namingOff;
    CString name = naming.m_customPrefix;
    // The part is taken by value because the trim alters it; no separator is put between parts.
    const auto append = [&name](bool on, CString part) {
        if (on)
            name += trimmedRight(part);
    };
    append(naming.m_includeLocationA != 0, parts.locationA);
    append(naming.m_includeLocationB != 0, parts.locationB);
    append(naming.m_includeCableId != 0, parts.cableId);
    append(naming.m_includeSubsetId != 0, parts.subsetId);
    append(naming.m_includeFiberId != 0, parts.fiberId);
    // With the fibre id off, the colour's own switch has no effect.
    append(naming.m_includeColorId != 0 && naming.m_includeFiberId != 0, parts.color);
    // Three words select a special ending; other text becomes the extension itself. With "Fiber",
    // 4 digits and fibre number 7, the name ends in ".0007".
    const CString& word = naming.m_extension;
    if (word == "trc")
        name += ".trc";
    else if (word == "Color")
        name += "." + parts.color;
    else if (word == "Fiber")
        name += "." + padded(cable.GetFiber().m_digits, cable.GetFiber().m_number);
    else
        name += "." + word;
    return SavedFileName(trimmedRight(name), format);
}

bool HasInvalidCharacters(const CString& text) { return text.FindOneOf("\\/:*?\"<>|") >= 0; }

} // namespace cable_texts
