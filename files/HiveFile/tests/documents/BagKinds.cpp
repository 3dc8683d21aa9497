/*
 * Carries objects through a property bag and finds the first value in which two objects differ.
 * For a tree file, the bag writes into one file object, which reread() saves to a scratch folder
 * and loads into a second one, so what comes back has really been on disk. The comparison never
 * looks into the objects themselves: it has both save into fresh test bags and walks the two bags
 * side by side, down through nested objects.
 */
#include "BagKinds.h"

#include "platform/testing/TestFiles.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace trace_store_test {
namespace {

// The folder of the document's values inside the tree file.
constexpr char16_t kDocumentPath[] = u"Document";

ComPtr<IRegistryFile> newTreeFile()
{
    return create<IRegistryFile>(CLSID_RegistryFile);
}

// Gives an empty pointer when the bag cannot be created. A file or path that is refused is
// reported as a test failure, but the bag is still returned.
ComPtr<IPropertyBag> bagOver(IRegistryFile* file)
{
    auto bag = create<IRegistryPropertyBag>(CLSID_RegistryPropertyBag);
    if (!bag)
        return {};
    EXPECT_EQ(bag->put_RegistryFile(file), S_OK);
    EXPECT_EQ(bag->put_path(Bstr(kDocumentPath)), S_OK);
    return comQuery<IPropertyBag>(bag.get());
}

// Takes the length from the BSTR itself, so characters after an embedded NUL count too. A null
// text becomes an empty view, which makes the two compare equal.
std::u16string_view textOf(BSTR text)
{
    return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

// Compares bits, not numbers: a NaN matches the same NaN, while 0.0 and -0.0 differ.
template <class T>
bool sameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameArrays(SAFEARRAY* a, SAFEARRAY* b)
{
    // Two null arrays are equal; a null one never equals an array that exists, even an empty one.
    if (!a || !b)
        return a == b;
    if (SafeArrayGetDim(a) != 1 || SafeArrayGetDim(b) != 1 || a->cbElements != b->cbElements)
        return false;
    // The lower bound is part of the value: the same elements counted from 1 instead of 0 are a
    // difference.
    if (a->rgsabound[0].cElements != b->rgsabound[0].cElements || a->rgsabound[0].lLbound != b->rgsabound[0].lLbound)
        return false;
    return std::memcmp(a->pvData, b->pvData, size_t{a->cbElements} * a->rgsabound[0].cElements) == 0;
}

bool sameValue(const VARIANT& a, const VARIANT& b)
{
    if (a.vt != b.vt)
        return false;
    if (a.vt & VT_ARRAY)
        return sameArrays(a.parray, b.parray);
    switch (a.vt) {
    case VT_EMPTY:
        return true;
    case VT_BSTR:
        return textOf(a.bstrVal) == textOf(b.bstrVal);
    case VT_I4:
        return a.lVal == b.lVal;
    case VT_BOOL:
        return a.boolVal == b.boolVal;
    case VT_R4:
        return sameBits(a.fltVal, b.fltVal);
    case VT_R8:
    case VT_DATE:
        return sameBits(a.dblVal, b.dblVal);
    // A kind not listed here counts as different even from itself, so a new kind of value fails
    // the test instead of passing unchecked.
    default:
        return false;
    }
}

std::string nameOf(std::u16string_view path, std::u16string_view name)
{
    return utf16ToUtf8(std::u16string(path) + u"/" + std::u16string(name));
}

std::string firstDifference(const TestPropertyBag& expected, const TestPropertyBag& actual, std::u16string_view path)
{
    // Has to come first: the loop below looks up each expected name in the actual bag.
    if (expected.names() != actual.names())
        return utf16ToUtf8(std::u16string(path)) + ": other property names";
    for (const auto& name : expected.names()) {
        const TestPropertyBag* nested = expected.nested(name);
        if (!nested) {
            if (!sameValue(*expected.value(name).get(), *actual.value(name).get()))
                return nameOf(path, name);
            continue;
        }
        if (!actual.nested(name))
            return nameOf(path, name) + ": no object";
        const std::u16string inner = std::u16string(path) + u"/" + name;
        if (auto difference = firstDifference(*nested, *actual.nested(name), inner); !difference.empty())
            return difference;
    }
    return {};
}

} // namespace

std::string firstBagDifference(IUnknown* expected, IUnknown* actual)
{
    auto expectedBag = TestPropertyBag::make();
    auto actualBag = TestPropertyBag::make();
    // FALSE leaves the objects' dirty state as it is; TRUE asks for all properties, changed or
    // not.
    if (comQuery<IPersistPropertyBag>(expected)->Save(expectedBag, FALSE, TRUE) != S_OK
        || comQuery<IPersistPropertyBag>(actual)->Save(actualBag, FALSE, TRUE) != S_OK)
        return "a bag save failed";
    return firstDifference(*expectedBag, *actualBag, u"");
}

std::string bagKindName(const ::testing::TestParamInfo<BagKind>& info)
{
    return info.param == BagKind::Memory ? "InMemory" : "TreeFile";
}

BagRoundTrip::BagRoundTrip(BagKind kind)
    : m_kind(kind)
{
    if (kind == BagKind::Memory) {
        auto bag = TestPropertyBag::make();
        m_target = ComPtr<IPropertyBag>(bag.get());
        return;
    }
    m_folder = duve::testing::makeScratchFolder("tracestore-bag");
    auto file = newTreeFile();
    m_target = bagOver(file.get());
    // Keeps the file object the bag writes into, because reread() has to save that very one.
    m_file = file;
}

BagRoundTrip::~BagRoundTrip()
{
    if (m_folder.empty())
        return;
    // With an error code, remove_all reports a file it cannot delete without throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

ComPtr<IPropertyBag> BagRoundTrip::reread()
{
    if (m_kind == BagKind::Memory)
        return m_target;
    const Bstr name = Bstr::fromUtf8((m_folder / "document.trc").string());
    if (!m_file || m_file->Save(name, VARIANT_TRUE) != S_OK) {
        ADD_FAILURE() << "the tree file was not saved";
        return {};
    }
    auto file = newTreeFile();
    if (!file || file->Load(name, VARIANT_TRUE) != S_OK) {
        ADD_FAILURE() << "the tree file was not loaded";
        return {};
    }
    return bagOver(file.get());
}

} // namespace trace_store_test
