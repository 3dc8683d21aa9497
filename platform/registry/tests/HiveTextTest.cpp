#include "platform/registry/HiveText.h"
#include "platform/registry/tests/ValueBytes.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using registry::KeyNode;

std::vector<BYTE> bytes(std::initializer_list<int> list)
{
    std::vector<BYTE> out;
    for (int b : list)
        out.push_back(static_cast<BYTE>(b));
    return out;
}

KeyNode reparse(const KeyNode& root)
{
    KeyNode copy;
    std::string error;
    EXPECT_TRUE(registry::parseHive(registry::formatHive(root, "HKLM"), copy, error)) << error;
    return copy;
}

TEST(RegistryHiveText, WritesTheReadableForm)
{
    KeyNode root;
    KeyNode& classes = root.addChild(u"SOFTWARE").addChild(u"Classes");
    KeyNode& fiber = classes.addChild(u"Rera.TraceStore.Fiber.1");
    fiber.setValue(u"", REG_SZ, wide(std::u16string(u"RERA TraceStore Fiber Class") + u'\0'));
    fiber.setValue(u"Count", REG_DWORD, bytes({0x0a, 0, 0, 0}));
    fiber.setValue(u"Data", REG_BINARY, bytes({1, 0xff}));
    fiber.setValue(u"List", REG_MULTI_SZ, wide(std::u16string(u"a\0b\0\0", 5)));
    fiber.setValue(u"Path", REG_EXPAND_SZ, wide(std::u16string(u"%HOME%\\\"x\"") + u'\0'));
    fiber.setValue(u"Big", REG_QWORD, bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(registry::formatHive(root, "HKLM"),
        "; DUVE registry hive HKLM, format 1\n"
        "\n[SOFTWARE]\n"
        "\n[SOFTWARE\\Classes]\n"
        "\n[SOFTWARE\\Classes\\Rera.TraceStore.Fiber.1]\n"
        "@=\"RERA TraceStore Fiber Class\"\n"
        "\"Count\"=dword:0000000a\n"
        "\"Data\"=hex:01,ff\n"
        "\"List\"=multi:\"a\",\"b\"\n"
        "\"Path\"=expand:\"%HOME%\\\\\\\"x\\\"\"\n"
        "\"Big\"=qword:0807060504030201\n"
        "\n; end\n");
}

struct DataCase {
    DWORD type;
    std::vector<BYTE> data;
    const char* why;
};

TEST(RegistryHiveText, EveryValueReadsBackByteForByte)
{
    const DataCase cases[] = {
        {REG_SZ, wide(std::u16string(u"text") + u'\0'), "plain string"},
        {REG_SZ, wide(u"no terminator"), "string without its NUL"},
        {REG_SZ, bytes({0x41, 0x00, 0x42}), "odd byte count"},
        {REG_SZ, wide(std::u16string(u"a\0b\0", 4)), "embedded NUL"},
        {REG_SZ, wide(std::u16string(u"line\nfeed\ttab\x01\x7f ü \U0001F4C8") + u'\0'), "escapes and UTF-8"},
        {REG_SZ, wide(std::u16string(1, char16_t(0xDC00)) + u'\0'), "unpaired surrogate"},
        {REG_SZ, {}, "empty data"},
        {REG_MULTI_SZ, wide(std::u16string(u"\0", 1)), "empty list"},
        {REG_MULTI_SZ, wide(std::u16string(u"\0\0", 2)), "empty list written with two NULs"},
        {REG_MULTI_SZ, wide(std::u16string(u"a\0\0b\0\0", 6)), "empty item inside"},
        {REG_DWORD, bytes({1, 2, 3}), "short DWORD"},
        {REG_DWORD, bytes({0xff, 0xff, 0xff, 0xff}), "largest DWORD"},
        {REG_QWORD, bytes({1, 2, 3, 4}), "short QWORD"},
        {REG_BINARY, {}, "empty binary"},
        {REG_NONE, bytes({7}), "REG_NONE"},
        {0xDEADBEEF, bytes({1, 2}), "unknown type"},
    };
    for (const auto& c : cases) {
        KeyNode root;
        root.addChild(u"k").setValue(u"v", c.type, c.data);
        KeyNode copy = reparse(root);
        const auto* value = copy.child(u"k") ? copy.child(u"k")->value(u"v") : nullptr;
        ASSERT_NE(value, nullptr) << c.why;
        EXPECT_EQ(value->type, c.type) << c.why;
        EXPECT_EQ(value->data, c.data) << c.why;
    }
}

TEST(RegistryHiveText, KeepsNamesOrderAndCase)
{
    KeyNode root;
    KeyNode& key = root.addChild(u"Zeta");
    key.addChild(u"100%");
    key.addChild(u"tab\there");
    key.addChild(u"[bracketed]");
    key.addChild(u"Ästhetik");
    key.setValue(u"@", REG_DWORD, bytes({1, 0, 0, 0}));
    key.setValue(u"", REG_DWORD, bytes({2, 0, 0, 0}));
    key.setValue(u"quote\"d", REG_DWORD, bytes({3, 0, 0, 0}));
    root.addChild(u"alpha");
    root.setValue(u"atRoot", REG_BINARY, bytes({9}));

    KeyNode copy = reparse(root);
    ASSERT_EQ(copy.children().size(), 2u);
    EXPECT_EQ(copy.children()[0]->name(), u"Zeta");
    EXPECT_EQ(copy.children()[1]->name(), u"alpha");
    const KeyNode& zeta = *copy.children()[0];
    std::vector<std::u16string> names;
    for (const auto& child : zeta.children())
        names.push_back(child->name());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"100%", u"tab\there", u"[bracketed]", u"Ästhetik"}));
    ASSERT_EQ(zeta.values().size(), 3u);
    EXPECT_EQ(zeta.values()[0].name, u"@");
    EXPECT_EQ(zeta.values()[1].name, u"");
    EXPECT_EQ(zeta.values()[2].name, u"quote\"d");
    ASSERT_NE(copy.value(u"atRoot"), nullptr);
}

// A file edited by hand need not list its keys depth first, nor spell a key alike each time: a
// path that returns to a key, or names it in other case, reaches the same key, and the same names
// under another key reach that key's own.
TEST(RegistryHiveText, APathReachesItsKeyInAnyOrderAndCase)
{
    const std::string text = "; DUVE registry hive HKLM, format 1\n"
                             "[A\\B\\C]\n\"c\"=dword:00000001\n"
                             "[A\\D]\n\"d\"=dword:00000002\n"
                             "[a\\b\\E]\n\"e\"=dword:00000003\n"
                             "[A\\B]\n\"b\"=dword:00000004\n"
                             "[A\\B\\C]\n\"c2\"=dword:00000005\n"
                             "[Z\\B\\C]\n\"z\"=dword:00000006\n"
                             "; end\n";
    KeyNode root;
    std::string error;
    ASSERT_TRUE(registry::parseHive(text, root, error)) << error;
    ASSERT_EQ(root.children().size(), 2u) << "A and Z";
    const KeyNode& a = *root.children()[0];
    ASSERT_EQ(a.children().size(), 2u) << "B and D";
    const KeyNode* b = a.child(u"B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), u"B") << "named as first written";
    EXPECT_NE(b->value(u"b"), nullptr);
    ASSERT_EQ(b->children().size(), 2u) << "C and E";
    const KeyNode* c = b->child(u"C");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->value(u"c"), nullptr);
    EXPECT_NE(c->value(u"c2"), nullptr);
    EXPECT_EQ(c->value(u"z"), nullptr) << "another key's path of the same names";
    const KeyNode* z = root.child(u"Z");
    ASSERT_NE(z, nullptr);
    ASSERT_NE(z->child(u"B"), nullptr);
    ASSERT_NE(z->child(u"B")->child(u"C"), nullptr);
    EXPECT_NE(z->child(u"B")->child(u"C")->value(u"z"), nullptr);
    ASSERT_NE(b->child(u"E"), nullptr);
    EXPECT_NE(b->child(u"E")->value(u"e"), nullptr);
    ASSERT_NE(a.child(u"D"), nullptr);
    EXPECT_NE(a.child(u"D")->value(u"d"), nullptr);
}

struct BadText {
    std::string text;
    const char* why;
};

TEST(RegistryHiveText, RefusesDamagedFiles)
{
    const std::string header = "; DUVE registry hive HKLM, format 1\n";
    const BadText cases[] = {
        {"", "empty file"},
        {"[A]\n; end\n", "no header"},
        {header + "[A]\n", "cut short before the end line"},
        {header + "[A]\n\"v\"=dword:0000", "cut short inside a line"},
        {header + "[A]\n\"v\"=dword:00000001\n; end", "last line without its line end"},
        {header + "[A\\]\n; end\n", "empty key name"},
        {header + "[A]\n\"v\"=dword:0000001\n; end\n", "DWORD of 7 digits"},
        {header + "[A]\n\"v\"=hex:1,2\n; end\n", "one-digit hex byte"},
        {header + "[A]\n\"v\"=\"open\n; end\n", "unclosed string"},
        {header + "[A]\n\"v\"=\"bad \\q escape\"\n; end\n", "unknown escape"},
        {header + "[A]\n\"v\"=\"\xC3\x28\"\n; end\n", "malformed UTF-8"},
        {header + "[A]\nv=1\n; end\n", "unquoted value name"},
        {header + "[A]\n\"v\"=dword:00000001\n\"V\"=dword:00000002\n; end\n", "one value twice"},
        {header + "; end\n[B]\n", "text after the end line"},
    };
    for (const auto& c : cases) {
        KeyNode root;
        std::string error;
        EXPECT_FALSE(registry::parseHive(c.text, root, error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

} // namespace
