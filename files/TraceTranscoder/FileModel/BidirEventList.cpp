/*
 * Passes the modified flag to and from the items and stores the table as numbered keys.
 */
#include "files/TraceTranscoder/FileModel/BidirEventList.h"

namespace transcoder {

bool CBidirEventList::IsModified() const
{
    for (int i = 0; i < Count(); ++i)
        if (Item(i)->IsModified())
            return true;
    return false;
}

void CBidirEventList::SetModified(bool flag)
{
    for (int i = 0; i < Count(); ++i)
        Item(i)->SetModified(flag);
}

void CBidirEventList::Write(const CTreeAccess& tree, const std::string& path) const
{
    // 5 items give QUANTITY 4 and keys 1 to 4; an empty table gives 0, not -1.
    const int count = Count() > 0 ? Count() - 1 : 0;
    tree.WriteLong(path, "QUANTITY", count);
    for (int i = 0; i < count; ++i)
        Item(i)->Write(tree, CTreeAccess::Numbered(path, "BIDIR FAULT", i + 1));
}

} // namespace transcoder
