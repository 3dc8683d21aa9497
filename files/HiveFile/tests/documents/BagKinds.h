#pragma once
// Where a bag round trip goes: the in-memory test bag, or a tree file written to disk and read
// back, as the native trace files keep their objects.

#include "TraceStoreTestSupport.h"
#include "files/HiveFile/HiveFile.h"

#include <filesystem>
#include <string>

namespace trace_store_test {

enum class BagKind { Memory, TreeFile };

std::string bagKindName(const ::testing::TestParamInfo<BagKind>& info);

// Where `actual` differs from `expected`, value for value, as their bags show it ("" when
// nowhere). A null text and an empty one are the same value, as they are to a BSTR: a tree file
// keeps no difference between them.
std::string firstBagDifference(IUnknown* expected, IUnknown* actual);

// One round trip: objects are saved into target(), then read from reread(), which a tree file
// gives only after it has been saved, closed and loaded again.
class BagRoundTrip {
public:
    explicit BagRoundTrip(BagKind kind);
    ~BagRoundTrip();
    BagRoundTrip(const BagRoundTrip&) = delete;
    BagRoundTrip& operator=(const BagRoundTrip&) = delete;

    IPropertyBag* target() const { return m_target.get(); }
    ComPtr<IPropertyBag> reread();
    // Whether a null text comes back null, so that a copy saves the very image of its original.
    bool keepsNullTexts() const { return m_kind == BagKind::Memory; }

private:
    BagKind m_kind;
    ComPtr<IPropertyBag> m_target;
    ComPtr<IRegistryFile> m_file;
    std::filesystem::path m_folder;
};

} // namespace trace_store_test
