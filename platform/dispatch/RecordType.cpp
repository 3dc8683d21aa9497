#include "platform/dispatch/RecordType.h"

#include "platform/dispatch/RecordInfo.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct RecordTypes {
    std::mutex lock;
    std::vector<RecordInfo*> infos;
};

RecordTypes& recordTypes()
{
    static RecordTypes types;
    return types;
}

} // namespace

RecordTypeRegistration::RecordTypeRegistration(const RecordTypeDesc& desc) : m_info(std::make_unique<RecordInfo>(desc))
{
    auto& types = recordTypes();
    std::lock_guard guard(types.lock);
    types.infos.push_back(m_info.get());
}

RecordTypeRegistration::~RecordTypeRegistration()
{
    auto& types = recordTypes();
    std::lock_guard guard(types.lock);
    std::erase(types.infos, m_info.get());
}

IRecordInfo* RecordTypeRegistration::recordInfo() const
{
    return m_info.get();
}

HRESULT GetRecordInfoFromGuids(REFGUID libid, ULONG major, ULONG minor, LCID, REFGUID guid, IRecordInfo** recordInfo)
{
    if (!recordInfo)
        return E_INVALIDARG;
    *recordInfo = nullptr;
    auto& types = recordTypes();
    std::lock_guard guard(types.lock);
    const auto found = std::find_if(types.infos.begin(), types.infos.end(), [&](const RecordInfo* info) {
        const auto& desc = info->desc();
        return desc.guid == guid && desc.libid == libid && desc.majorVersion == major && desc.minorVersion >= minor;
    });
    if (found == types.infos.end())
        return TYPE_E_ELEMENTNOTFOUND;
    *recordInfo = *found;
    return S_OK;
}
