#include "platform/com/RecordInfo.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// In front of every record: its information, padded so that the record is aligned for any type.
struct alignas(std::max_align_t) RecordHeader {
    IRecordInfo* info;
};

RecordHeader* recordHeaderOf(const void* pvRecord)
{
    return const_cast<RecordHeader*>(static_cast<const RecordHeader*>(pvRecord) - 1);
}

} // namespace

void* RecordAlloc(IRecordInfo* info, ULONG size)
{
    if (!info)
        return nullptr;
    void* block = std::calloc(1, sizeof(RecordHeader) + size);
    if (!block)
        return nullptr;
    auto* header = new (block) RecordHeader { info };
    info->AddRef();
    return header + 1;
}

void RecordFree(void* pvRecord)
{
    if (!pvRecord)
        return;
    RecordHeader* header = recordHeaderOf(pvRecord);
    header->info->Release();
    std::free(header);
}

IRecordInfo* RecordInfoOf(const void* pvRecord)
{
    return pvRecord ? recordHeaderOf(pvRecord)->info : nullptr;
}
