// The open dialog's selection texts, and translation items with their owners.

#include "controls/XBaseKit/SelectionText.h"
#include "controls/XBaseKit/TranslationItems.h"

#include "controls/testing/ControlTesting.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/dispatch/DispatchImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::u16string>;

std::string printable(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c == 0 ? '|' : static_cast<char>(c);
    return out;
}

TEST(SelectionText, TheFileNameBoxGivesFullPaths)
{
    struct Case {
        std::u16string text;
        std::u16string folder;
        Paths paths;
    };
    const Case cases[] = {
        {u"", u"/data", {}},
        {u"a.sor", u"/data", {u"/data/a.sor"}},
        {u"  a.sor  ", u"/data/", {u"/data/a.sor"}},
        {u"\"a.sor\" \"b.sor\"", u"/data", {u"/data/a.sor", u"/data/b.sor"}},
        {u"\"only.sor\"", u"D:\\Traces", {u"D:\\Traces\\only.sor"}},
        {u"\"a.sor", u"/data", {u"/data/\"a.sor"}},
    };
    for (const auto& c : cases) {
        const auto paths = selection::ParseSelectionText(c.text, c.folder);
        ASSERT_EQ(paths.size(), c.paths.size()) << printable(c.text);
        for (std::size_t i = 0; i < paths.size(); ++i)
            EXPECT_EQ(printable(paths[i]), printable(c.paths[i])) << printable(c.text);
    }
}

TEST(SelectionText, TheReturnedBufferIsReadWhole)
{
    using namespace std::string_literals;
    EXPECT_EQ(selection::ResultText(u"/data/a.sor\0junk"s, false), u"/data/a.sor");
    EXPECT_EQ(selection::ResultText(u"/data\0a.sor\0b.sor\0\0junk"s, true), u"/data\0a.sor\0b.sor"s);
    EXPECT_EQ(selection::ResultText(u"/data/a.sor  \0\0"s, true), u"/data/a.sor");

    // A selection of many long names: far past 7,000 characters, every file comes back.
    std::u16string buffer = u"/data"s;
    buffer.push_back(0);
    Paths expected;
    for (int i = 0; i < 300; ++i) {
        std::u16string name = u"trace-with-a-long-descriptive-name-" + std::u16string(1, u'a' + i % 26) +
            utf8ToUtf16(std::to_string(i)) + u".sor";
        buffer += name;
        buffer.push_back(0);
        expected.push_back(u"/data/" + name);
    }
    buffer.push_back(0);
    ASSERT_GT(buffer.size(), 7000u);
    auto paths = selection::ParseResult(selection::ResultText(buffer, true));
    ASSERT_EQ(paths.size(), expected.size() + 1) << "the folder, then every file";
    EXPECT_EQ(paths.front(), u"/data");
    EXPECT_EQ(paths.back(), expected.back());
}

TEST(SelectionText, TheFolderOfAPath)
{
    EXPECT_EQ(selection::FolderOfPath(u"/tmp"), u"/tmp") << "a folder stays";
    EXPECT_EQ(selection::FolderOfPath(u"/no/such/place/a.sor"), u"/no/such/place");
    EXPECT_EQ(selection::FolderOfPath(u"D:\\x\\a.sor"), u"D:\\x");
    EXPECT_EQ(selection::FolderOfPath(u"/data\"a.sor\""), u"/data");
}

// ---------------------------------------------------------------- translation items

class TextOwner : public ObjectRoot, public DispatchImpl<_ITranslationItem>, public WeakReferenceSource {
public:
    using Interfaces = InterfaceList<_ITranslationItem, Entry<IDispatch, _ITranslationItem>, IWeakReferenceSource>;
    TextOwner() : WeakReferenceSource(this) {}

    HRESULT FontChanged(BSTR, BSTR) override { return S_OK; }
    HRESULT get_Text(BSTR, BSTR* pVal) override
    {
        if (failing)
            return E_FAIL;
        *pVal = SysAllocString(caption.c_str());
        return S_OK;
    }
    HRESULT put_Text(BSTR, BSTR newVal) override
    {
        ++writes;
        if (!ignoreWrites)
            caption = newVal ? newVal : u"";
        return S_OK;
    }
    HRESULT get_Font(BSTR, IFontDisp** pVal) override
    {
        *pVal = nullptr;
        return S_OK;
    }

    std::u16string caption = u"Document not saved";
    bool ignoreWrites = false;
    bool failing = false;
    int writes = 0;
};

std::u16string itemTextOf(_TranslationItem* item)
{
    BSTR text = nullptr;
    item->get_Text(&text);
    std::u16string out = text ? text : u"";
    SysFreeString(text);
    return out;
}

TEST(TranslationItem, OwnTextOrTheOwners)
{
    auto owner = ComObject<TextOwner>::make();
    auto own = ComObject<CTranslationItem>::make();
    Bstr key(u"Caption");
    VARIANT text = duve::testing::variantText(u"Mine");
    VARIANT missing = duve::testing::variantMissing();
    ASSERT_EQ(own->Init(owner.get(), key.get(), &text, &missing), S_OK);
    VariantClear(&text);
    owner->ignoreWrites = true;
    Bstr changed(u"Changed");
    own->put_Text(changed.get());
    own->put_Text(changed.get());
    EXPECT_EQ(itemTextOf(own.get()), u"Changed") << "kept though the owner ignores writes";
    EXPECT_EQ(owner->writes, 1) << "the same text twice tells the owner once";

    auto borrowed = ComObject<CTranslationItem>::make();
    ASSERT_EQ(borrowed->Init(owner.get(), key.get(), &missing, &missing), S_OK);
    EXPECT_EQ(itemTextOf(borrowed.get()), u"Document not saved");
    owner->failing = true;
    EXPECT_EQ(itemTextOf(borrowed.get()), u"") << "a failing owner reads as empty";
    ComPtr<IFontDisp> font;
    EXPECT_EQ(borrowed->get_Font(font.put()), S_OK);
    EXPECT_FALSE(font);
}

TEST(TranslationItem, TheOwnerIsNotKeptAlive)
{
    auto item = ComObject<CTranslationItem>::make();
    Bstr key(u"Caption");
    VARIANT missing = duve::testing::variantMissing();
    {
        auto owner = ComObject<TextOwner>::make();
        ASSERT_EQ(item->Init(owner.get(), key.get(), &missing, &missing), S_OK);
        EXPECT_EQ(itemTextOf(item.get()), u"Document not saved");
    }
    EXPECT_EQ(itemTextOf(item.get()), u"") << "the owner went: read as an owner failure";
    Bstr text(u"lost");
    EXPECT_EQ(item->put_Text(text.get()), S_OK);
}

TEST(TranslationItem, InitWithoutTheOwnerInterfaceFails)
{
    auto item = ComObject<CTranslationItem>::make();
    auto collection = ComObject<CXTranslationCollection>::make();
    Bstr key(u"x");
    VARIANT missing = duve::testing::variantMissing();
    EXPECT_EQ(item->Init(static_cast<_XTranslationCollection*>(collection.get()), key.get(), &missing, &missing),
        DISP_E_TYPEMISMATCH);
}

TEST(TranslationCollection, KeysPositionsAndOrder)
{
    auto owner = ComObject<TextOwner>::make();
    auto collection = ComObject<CXTranslationCollection>::make();
    auto first = MakeTranslationItem(owner.get(), u"First", u"1");
    auto second = MakeTranslationItem(owner.get(), u"Second", u"2");
    VARIANT key = duve::testing::variantText(u"first");
    VARIANT empty = duve::testing::variantText(u"");
    VARIANT missing = duve::testing::variantMissing();
    EXPECT_EQ(collection->Add(first.get(), &key), S_OK);
    EXPECT_EQ(collection->Add(second.get(), &empty), S_OK) << "no key: reached by position";
    EXPECT_EQ(collection->Add(second.get(), &missing), S_OK);
    EXPECT_NE(collection->Add(first.get(), &key), S_OK) << "a duplicate key";
    LONG count = 0;
    collection->get_Count(&count);
    EXPECT_EQ(count, 3);
    VARIANT upper = duve::testing::variantText(u"FIRST");
    ComPtr<IDispatch> found;
    EXPECT_EQ(collection->get_Item(&upper, found.put()), S_OK) << "keys without regard to case";
    EXPECT_EQ(found.get(), first.get());
    VARIANT position = duve::testing::variantNumber(2);
    collection->get_Item(&position, found.put());
    EXPECT_EQ(found.get(), second.get());
    VARIANT outside = duve::testing::variantNumber(4);
    EXPECT_NE(collection->get_Item(&outside, found.put()), S_OK);
    VariantClear(&key);
    VariantClear(&empty);
    VariantClear(&upper);
}

} // namespace
