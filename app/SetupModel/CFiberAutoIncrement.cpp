/*
 * Counts a cable's fibre and subset numbers and composes a trace file name from them. The object
 * holds references into the cable, which must outlive it, and its own copies of both numbers taken
 * at construction. BuildFileName works from those copies, and Next advances them and then writes
 * them back to the cable. A number changed directly in the cable after construction is therefore
 * not seen here.
 */
#include "app/SetupModel/CFiberAutoIncrement.h"

namespace {

// The program's default words; a language resource of the application replaces them.
constexpr const char kUnnamed[] = "Unnamed";
constexpr const char kSubsetWord[] = "Subset";
constexpr const char kFiberWord[] = "Fiber";

const CString& resolvedPrefix(CString& prefix, const char* word)
{
    // The word replaces the placeholder in the cable itself, so later names find the prefix
    // already resolved.
    if (prefix == kDefaultNamePrefix)
        prefix = word;
    return prefix;
}

} // namespace

CFiberAutoIncrement::CFiberAutoIncrement(CSerializableSetupCable& cable)
    : m_subset(cable.GetRibbon()), m_fiber(cable.GetFiber()), m_naming(cable.GetAutoNaming()), m_info(cable.GetInfo()),
      m_subsetNumber(m_subset.m_number), m_fiberNumber(m_fiber.m_number)
{
}

CString CFiberAutoIncrement::BuildFileName(bool withExtension)
{
    if (!IsAutoNamingOn())
        return CString(kUnnamed) + ".trc";
    // The chosen parts are joined in this fixed order, with no separator added between them.
    CString name = m_naming.m_customPrefix;
    if (m_naming.m_includeLocationA)
        name += m_info.m_locationA;
    if (m_naming.m_includeLocationB)
        name += m_info.m_locationB;
    if (m_naming.m_includeCableId)
        name += m_info.m_cableId;
    if (m_naming.m_includeSubsetId)
        name += NumberedName(resolvedPrefix(m_subset.m_prefix, kSubsetWord), m_subset.m_digits, m_subsetNumber);
    if (m_naming.m_includeFiberId)
        name += NumberedName(resolvedPrefix(m_fiber.m_prefix, kFiberWord), m_fiber.m_digits, m_fiberNumber);
    if (m_naming.m_includeColorId)
        name += m_info.GetColorAbbreviation(m_fiberNumber);
    if (!withExtension)
        return name;
    CString extension = m_naming.m_extension;
    // These two extension values are keywords: they give the fibre's colour abbreviation or its
    // number alone. Other text is used as it stands.
    if (extension == "Color")
        extension = m_info.GetColorAbbreviation(m_fiberNumber);
    else if (extension == "Fiber")
        extension = NumberedName("", m_fiber.m_digits, m_fiberNumber);
    return name + "." + extension;
}

SHORT CFiberAutoIncrement::largest(SHORT numberingRange, SHORT size, LONG digits)
{
    // Range 1 counts up to the given size; other ranges use the largest number the digits can
    // show, so 3 digits give 999.
    if (numberingRange == 1)
        return size;
    switch (digits) {
    case 1: return 9;
    case 2: return 99;
    case 3: return 999;
    default: return 9999;
    }
}

bool CFiberAutoIncrement::step(SHORT& number, SHORT countingMode, SHORT largestNumber)
{
    if (countingMode == 1) {
        if (number >= largestNumber) {
            number = 1;
            return true;
        }
        ++number;
        return false;
    }
    if (countingMode == 2) {
        if (number <= 1) {
            number = largestNumber;
            return true;
        }
        --number;
        return false;
    }
    // Other counting modes hold the number still and never report a wrap.
    return false;
}

void CFiberAutoIncrement::Next()
{
    const SHORT fiberLargest = largest(m_fiber.m_numberingRange, m_fiber.m_subsetSize, m_fiber.m_digits);
    const bool wrapped = step(m_fiberNumber, m_fiber.m_countingMode, fiberLargest);
    // The subset moves only when the fibre number wraps. Counting up with a largest fibre of 12,
    // fibre 12 becomes 1 and the subset takes one step in its own mode.
    if (m_subset.m_inUse && wrapped) {
        const SHORT subsetLargest = largest(m_subset.m_numberingRange, m_subset.m_count, m_subset.m_digits);
        step(m_subsetNumber, m_subset.m_countingMode, subsetLargest);
    }
    m_fiber.m_number = m_fiberNumber;
    if (m_subset.m_inUse)
        m_subset.m_number = m_subsetNumber;
}
