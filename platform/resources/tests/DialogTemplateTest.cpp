// Dialog templates read back from their binary forms.

#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ResourceApi.h"
#include "platform/resources/tests/SampleResource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The message box's in-memory template, the plain form: a captioned pop-up of 230 x 90 dialog
// units with one static item (id 1000) at 5, 5, 218 x 45.
const std::vector<BYTE> kMessageBoxTemplate = {
    0x00, 0x00, 0xC0, 0x90, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE6, 0x00, 0x5A, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x02, 0x50, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x05, 0x00, 0xDA, 0x00, 0x2D, 0x00, 0xE8, 0x03,
    0xFF, 0xFF, 0x82, 0x00, 0x00, 0x00, 0x00, 0x00,
};

TEST(DialogTemplateTest, ReadsThePlainTemplateThatProgramsBuildInMemory)
{
    // 24 bytes of header and 26 of item. The header ends on a multiple of 4, so no padding comes
    // before the item; a changed table that breaks this fails here first.
    ASSERT_EQ(kMessageBoxTemplate.size(), 50u);
    auto dialog = DialogTemplate::parse(kMessageBoxTemplate);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->extended);
    // The first four bytes, 00 00 C0 90, read as little-endian.
    EXPECT_EQ(dialog->style, 0x90C00000u);
    EXPECT_EQ(dialog->cx, 230);
    EXPECT_EQ(dialog->cy, 90);
    EXPECT_TRUE(dialog->menu.empty());
    EXPECT_TRUE(dialog->windowClass.empty());
    // The style lacks DS_SETFONT (0x40), so no font fields follow the title and the next bytes
    // belong to the item.
    EXPECT_FALSE(dialog->hasFont);
    ASSERT_EQ(dialog->items.size(), 1u);
    const auto& item = dialog->items[0];
    EXPECT_EQ(item.style, 0x50020000u);
    EXPECT_EQ(item.x, 5);
    EXPECT_EQ(item.y, 5);
    EXPECT_EQ(item.cx, 218);
    EXPECT_EQ(item.cy, 45);
    EXPECT_EQ(item.id, 1000u);
    EXPECT_EQ(item.windowClass.ordinal, 0x82);
    EXPECT_TRUE(item.text.empty());
    EXPECT_TRUE(item.creationData.empty());
}

// The template has no spare bytes at its end: the last two are the item's creation-data size, so
// even 49 of the 50 bytes must be refused. Length 0 covers empty input.
TEST(DialogTemplateTest, RefusesEveryTruncatedTemplate)
{
    for (size_t length = 0; length < kMessageBoxTemplate.size(); ++length) {
        std::span<const BYTE> prefix(kMessageBoxTemplate.data(), length);
        EXPECT_FALSE(DialogTemplate::parse(prefix)) << "cut after " << length << " bytes";
    }
}

TEST(DialogTemplateTest, RefusesAnItemCountBeyondTheItemsThatAreThere)
{
    auto bytes = kMessageBoxTemplate;
    // Byte 8 is the low byte of the item count, after the two 4-byte styles. The copy now
    // announces two items but holds one.
    bytes[8] = 2;
    EXPECT_FALSE(DialogTemplate::parse(bytes));
}

// Returns a view of the resource's data without copying it. A missing resource gives an empty
// span, which the parser refuses, so the ASSERT_TRUE on the parsed dialog catches it.
std::span<const BYTE> resourceBytes(HMODULE module, WORD id, LPCWSTR type)
{
    auto resource = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!resource)
        return {};
    return { static_cast<const BYTE*>(LockResource(LoadResource(module, resource))), SizeofResource(module, resource) };
}

TEST(DialogTemplateTest, ReadsTheCompiledSampleDialogAsItsFileDescribesIt)
{
    auto dialog = DialogTemplate::parse(resourceBytes(nullptr, IDD_SAMPLE, RT_DIALOG));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->extended);
    EXPECT_EQ(dialog->title, u"Sample");
    // DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, and DS_SETFONT for the FONT line.
    EXPECT_EQ(dialog->style, 0x80C800C0u);
    EXPECT_EQ(dialog->cx, 230);
    EXPECT_EQ(dialog->cy, 90);
    ASSERT_TRUE(dialog->hasFont);
    EXPECT_EQ(dialog->faceName, u"Tahoma");
    EXPECT_EQ(dialog->pointSize, 9);
    EXPECT_EQ(dialog->weight, 400);
    EXPECT_EQ(dialog->charset, 1);
    ASSERT_EQ(dialog->items.size(), 8u);
}

// What one item of the sample dialog must read back as.
struct ExpectedItem {
    size_t index;
    DWORD id;
    // Zero when the class is given by name; className is then set, and is empty otherwise.
    WORD classOrdinal;
    const char16_t* className;
    const char16_t* text;
    DWORD style;
    DWORD exStyle;
    const char* reason;
};

// Styles are the final values, with the bits that the statement implies. For the EDITTEXT,
// 0x50810080 is WS_CHILD 0x40000000, WS_VISIBLE 0x10000000, WS_BORDER 0x00800000, WS_TABSTOP
// 0x00010000 and ES_AUTOHSCROLL 0x80. The hosted control keeps only 0x40000000 because its visible
// bit is taken away. The label's id 0xFFFFFFFF is -1 as a DWORD.
const ExpectedItem kSampleItems[] = {
    { 0, 0xFFFFFFFF, 0x82, u"", u"&Name:", 0x50020000, 0, "LTEXT: static, group, IDC_STATIC" },
    { 1, IDC_NAME, 0x81, u"", u"", 0x50810080, 0, "EDITTEXT: border and tab stop added to its style" },
    { 2, IDC_ITEMS, 0x83, u"", u"", 0x50A10101, 0, "LISTBOX: notify and border added to its style" },
    { 3, IDC_KIND, 0x85, u"", u"", 0x50010003, 0, "COMBOBOX: drop-down list" },
    { 4, IDC_BIGLIST, 0, u"BIGLIST", u"", 0x50010000, 0, "a custom class by name" },
    { 5, IDC_SEPARATOR, 0, u"{9D40FBD4-D522-4E5F-807D-F91C80939709}", u"", 0x40000000, 0x20,
      "a hosted control by class id, NOT WS_VISIBLE clearing the implied bit" },
    { 6, 1, 0x80, u"", u"OK", 0x50010001, 0, "DEFPUSHBUTTON" },
    { 7, 2, 0x80, u"", u"Cancel", 0x50010000, 0, "PUSHBUTTON" },
};

TEST(DialogTemplateTest, SampleDialogItemsCarryClassIdTextAndStyle)
{
    auto dialog = DialogTemplate::parse(resourceBytes(nullptr, IDD_SAMPLE, RT_DIALOG));
    ASSERT_TRUE(dialog);
    // Checked with ASSERT because the loop indexes the items; a shorter list would be read past
    // its end.
    ASSERT_EQ(dialog->items.size(), std::size(kSampleItems));
    for (const auto& expected : kSampleItems) {
        const auto& item = dialog->items[expected.index];
        EXPECT_EQ(item.id, expected.id) << expected.reason;
        EXPECT_EQ(item.windowClass.ordinal, expected.classOrdinal) << expected.reason;
        EXPECT_EQ(item.windowClass.name, expected.className) << expected.reason;
        EXPECT_EQ(item.text.name, expected.text) << expected.reason;
        EXPECT_EQ(item.style, expected.style) << expected.reason;
        EXPECT_EQ(item.exStyle, expected.exStyle) << expected.reason;
    }
}

TEST(DialogTemplateTest, HostedControlReceivesItsCreationData)
{
    auto dialog = DialogTemplate::parse(resourceBytes(nullptr, IDD_SAMPLE, RT_DIALOG));
    ASSERT_TRUE(dialog);
    // "Limits" as NUL-terminated UTF-16, then 7 as a DWORD.
    const std::vector<BYTE> expected = { 'L', 0, 'i', 0, 'm', 0, 'i', 0, 't', 0, 's', 0, 0, 0, 7, 0, 0, 0 };
    // 18 bytes: seven UTF-16 units with the NUL make 14, and the DWORD adds 4. The number follows
    // the text directly, with no padding to a 4-byte boundary.
    EXPECT_EQ(dialog->items[5].creationData, expected);
    EXPECT_EQ(dialog->items[5].x, 5);
    EXPECT_EQ(dialog->items[5].y, 65);
    EXPECT_EQ(dialog->items[5].cx, 165);
    EXPECT_EQ(dialog->items[5].cy, 8);
}

} // namespace
