/*
 * Tests the hive text format in both directions: trees built in memory are written with formatHive
 * and read back, and hand-made texts go through parseHive or the deferred reader. Round trips use
 * reparse(), which expects a text without a single damaged line, while the damage tests call
 * parseHive directly and inspect the lines it lists. The deferred tests start from sampleTree()
 * and compare formatted text, so a lost, moved or renamed key shows up as a difference. The tests
 * share helpers but no state.
 */
#include "platform/registry/HiveText.h"
#include "platform/registry/tests/ValueBytes.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using registry::KeyNode;

// Narrows each int to one byte. Numbers are listed low byte first, so {0x0a, 0, 0, 0} is the DWORD
// 10.
std::vector<BYTE> bytes(std::initializer_list<int> list)
{
    std::vector<BYTE> out;
    for (int b : list)
        out.push_back(static_cast<BYTE>(b));
    return out;
}

// Whole: read with no line left out.
bool parsesWhole(std::string_view text, KeyNode& root, std::string& error)
{
    // parseHive also returns true for a text with damaged lines, so its result alone does not show
    // that everything was read; the list has to be empty too.
    std::vector<registry::DamagedLine> damaged;
    if (!registry::parseHive(text, root, error, damaged))
        return false;
    // The damaged lines are joined into the error text, so that a failed assertion prints every
    // one of them with its number.
    for (const auto& line : damaged)
        error += "line " + std::to_string(line.number) + ": " + line.problem + "; ";
    return damaged.empty();
}

// Sends a tree through formatHive and back. A failed parse is reported but does not stop the test,
// and the copy is returned as far as it got, so callers check a key or value for null before they
// use it.
KeyNode reparse(const KeyNode& root)
{
    KeyNode copy;
    std::string error;
    EXPECT_TRUE(parsesWhole(registry::formatHive(root, "HKLM"), copy, error)) << error;
    return copy;
}

TEST(RegistryHiveText, WritesTheReadableForm)
{
    KeyNode root;
    KeyNode& classes = root.addChild(u"SOFTWARE").addChild(u"Classes");
    KeyNode& fiber = classes.addChild(u"Rera.TraceStore.Fiber.1");
    // The closing NUL belongs to the value's data and is added by hand. In the text it does not
    // appear: the quoted form stands for the string with its one terminator.
    fiber.setValue(u"", REG_SZ, wide(std::u16string(u"RERA TraceStore Fiber Class") + u'\0'));
    fiber.setValue(u"Count", REG_DWORD, bytes({0x0a, 0, 0, 0}));
    fiber.setValue(u"Data", REG_BINARY, bytes({1, 0xff}));
    // The length 5 counts a, NUL, b, NUL, NUL. Without it the string would end at the first NUL
    // and hold only "a".
    fiber.setValue(u"List", REG_MULTI_SZ, wide(std::u16string(u"a\0b\0\0", 5)));
    // The value is %HOME%\"x" in plain characters. In the hive its backslash is doubled and both
    // quotes get a backslash, and the expected C++ literal then escapes all of these once more.
    fiber.setValue(u"Path", REG_EXPAND_SZ, wide(std::u16string(u"%HOME%\\\"x\"") + u'\0'));
    // Stored low byte first, so bytes 1 to 8 come out as the number 0807060504030201.
    fiber.setValue(u"Big", REG_QWORD, bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    // A key line carries the whole path and follows its parent's line, and keys without values,
    // such as SOFTWARE, get a line as well. Values keep the order in which they were set, with the
    // default value written as a bare @.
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
    // Many rows hold data that does not fit the usual shape of its type, such as a DWORD of three
    // bytes or a string without its NUL. They must come back with the same type and the same
    // bytes, neither padded, cut nor terminated.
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
        // A missing key gives null here as a missing value does, so the assertion below stops the
        // test with the row's reason instead of a crash.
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
    // '%' starts an escape in key names and brackets delimit a key line, so these names read back
    // only if the writer escapes what the reader would take for syntax.
    key.addChild(u"100%");
    key.addChild(u"tab\there");
    key.addChild(u"[bracketed]");
    key.addChild(u"Ästhetik");
    // A value really named "@" must stay apart from the default value with its empty name, which
    // the text writes as @ without quotes.
    key.setValue(u"@", REG_DWORD, bytes({1, 0, 0, 0}));
    key.setValue(u"", REG_DWORD, bytes({2, 0, 0, 0}));
    key.setValue(u"quote\"d", REG_DWORD, bytes({3, 0, 0, 0}));
    // Added after "Zeta" and expected after it: the order is that of creation, not of the
    // alphabet.
    root.addChild(u"alpha");
    // The root has no name and no parent, yet values set directly on it must survive too.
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
    // The first line creates A and B on the way to C. "[a\b\E]" then returns to B in other case,
    // "[A\B]" names B only after its subkeys, and the second "[A\B\C]" adds to a key already left.
    // "[Z\B\C]" repeats the last two names under another parent.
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
    ASSERT_TRUE(parsesWhole(text, root, error)) << error;
    // A second A, made for the line that spells it "a", would raise this count to three.
    ASSERT_EQ(root.children().size(), 2u) << "A and Z";
    const KeyNode& a = *root.children()[0];
    ASSERT_EQ(a.children().size(), 2u) << "B and D";
    const KeyNode* b = a.child(u"B");
    ASSERT_NE(b, nullptr);
    // The name comes from "[A\B\C]", where B is first met as a parent; the later "b" must not
    // replace it.
    EXPECT_EQ(b->name(), u"B") << "named as first written";
    EXPECT_NE(b->value(u"b"), nullptr);
    ASSERT_EQ(b->children().size(), 2u) << "C and E";
    const KeyNode* c = b->child(u"C");
    ASSERT_NE(c, nullptr);
    // Both values, c from the first visit and c2 from the second, must be in the one key C.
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

// A hive as the program writes it: values of every form, names that need escapes or fold beyond
// ASCII, a key with enough subkeys to be indexed, keys nested deeper than their siblings.
KeyNode sampleTree()
{
    KeyNode root;
    root.setValue(u"atRoot", REG_BINARY, bytes({9}));
    KeyNode& classes = root.addChild(u"SOFTWARE").addChild(u"Classes");
    // The letter runs through i % 26 and the digit through i / 26, which keeps all 40 names
    // distinct: i = 0 gives Rera.ClassA0, i = 1 Rera.ClassB0 and i = 27 Rera.ClassB1. The tests
    // below look up A0 and remove B0 by name, so a change to this scheme must change them too.
    for (int i = 0; i < 40; ++i) {
        const std::u16string name = u"Rera.Class" + std::u16string(1, char16_t(u'A' + i % 26)) + std::u16string(1, char16_t(u'0' + i / 26));
        KeyNode& key = classes.addChild(name);
        key.setValue(u"", REG_SZ, wide(name + u" Class" + u'\0'));
        key.addChild(u"CLSID").setValue(u"", REG_SZ, wide(std::u16string(u"{0000-") + name + u"}" + u'\0'));
        // Six of the classes (i = 0, 7, 14, 21, 28 and 35) get a chain three keys deep, so the
        // reader has to climb back several levels to reach the next class. Rera.ClassA0 is one of
        // them, and the deferred test walks down its chain.
        if (i % 7 == 0)
            key.addChild(u"CurVer").addChild(u"Deeper").addChild(u"Deepest").setValue(u"n", REG_DWORD, bytes({1, 0, 0, 0}));
    }
    KeyNode& odd = root.addChild(u"Ödd");
    odd.addChild(u"100%");
    odd.addChild(u"tab\there").setValue(u"quote\"d", REG_SZ, wide(std::u16string(u"line\nfeed \U0001F4C8") + u'\0'));
    odd.addChild(u"ÄSTHETIK").setValue(u"list", REG_MULTI_SZ, wide(std::u16string(u"a\0b\0\0", 5)));
    // Three bytes are not a whole DWORD, so this value cannot use the ordinary dword form.
    odd.setValue(u"@", REG_DWORD, bytes({1, 2, 3}));
    odd.setValue(u"", REG_QWORD, bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    odd.setValue(u"Path", REG_EXPAND_SZ, wide(std::u16string(u"%HOME%") + u'\0'));
    // A key with neither values nor subkeys exists in the text only through its own line.
    root.addChild(u"empty");
    return root;
}

// A key read at first use holds what the full parse gives, whichever key is asked for first.
TEST(RegistryHiveText, AKeyReadAtFirstUseHoldsWhatTheFullParseGives)
{
    const std::string text = registry::formatHive(sampleTree(), "HKLM");
    // The same hive with comments and blank lines between its lines, as a person may leave them.
    std::string commented;
    // Each pass copies one line with its line feed, from at up to cut. The note and blank line are
    // added after all but the header, where at is 0, and the end line, since text after the end
    // line counts as damage.
    for (size_t at = 0, cut; (cut = text.find('\n', at)) != std::string::npos; at = cut + 1) {
        commented.append(text, at, cut + 1 - at);
        if (at && text.compare(at, cut - at, "; end") != 0)
            commented += "; note\n\n";
    }
    // The cast gives both list items the type const std::string*; an initializer list cannot be
    // deduced from two different pointer types.
    for (const std::string* hive : {&text, static_cast<const std::string*>(&commented)}) {
        // Declared before root and therefore destroyed after it, because keys under root may still
        // be unread when readHiveDeferred returns.
        registry::DeferredHive deferred{*hive, {}, 0};
        KeyNode root;
        ASSERT_TRUE(registry::readHiveDeferred(deferred, root));
        // Deep keys first, by names in other case, before their parents are listed.
        const KeyNode* deepest = root.child(u"software");
        // Walks SOFTWARE\Classes\Rera.ClassA0\CurVer\Deeper\Deepest one level at a time. Once a
        // level is missing the pointer stays null, and the assertion after the loop reports it.
        for (const char16_t* name : {u"CLASSES", u"rera.classa0", u"curver", u"DEEPER", u"deepest"})
            deepest = deepest ? deepest->child(name) : nullptr;
        ASSERT_NE(deepest, nullptr);
        ASSERT_NE(deepest->value(u"N"), nullptr);
        ASSERT_NE(root.child(u"ödd"), nullptr);
        EXPECT_EQ(root.child(u"ödd")->child(u"ästhetik")->name(), u"ÄSTHETIK");
        // Writing the tree visits every key, so this also reads all that the lookups above left
        // unread. The result is compared with text, not *hive: the added notes are not part of the
        // tree and are not written back.
        EXPECT_EQ(registry::formatHive(root, "HKLM"), text);
    }
}

TEST(RegistryHiveText, AChangedKeyReadAtFirstUseKeepsTheRestOfTheHive)
{
    const std::string text = registry::formatHive(sampleTree(), "HKLM");
    registry::DeferredHive deferred{text, {}, 0};
    KeyNode root;
    ASSERT_TRUE(registry::readHiveDeferred(deferred, root));
    KeyNode* classes = root.child(u"SOFTWARE")->child(u"Classes");
    // Rera.ClassB0 takes its CLSID subkey with it. It is removed without having been looked up
    // first.
    ASSERT_TRUE(classes->removeChild(u"Rera.ClassB0"));
    classes->addChild(u"Added").setValue(u"v", REG_DWORD, bytes({5, 0, 0, 0}));
    // Replaces the REG_EXPAND_SZ value of sampleTree() with a REG_SZ of the same name, so type and
    // data change while the value keeps its place among the others.
    root.child(u"Ödd")->setValue(u"Path", REG_SZ, wide(std::u16string(u"here") + u'\0'));

    // The same three changes on a tree that was built in memory and never deferred give the
    // yardstick. Comparing the whole text also covers the keys that no change touched.
    KeyNode expected = sampleTree();
    KeyNode* expectedClasses = expected.child(u"SOFTWARE")->child(u"Classes");
    expectedClasses->removeChild(u"Rera.ClassB0");
    expectedClasses->addChild(u"Added").setValue(u"v", REG_DWORD, bytes({5, 0, 0, 0}));
    expected.child(u"Ödd")->setValue(u"Path", REG_SZ, wide(std::u16string(u"here") + u'\0'));
    EXPECT_EQ(registry::formatHive(root, "HKLM"), registry::formatHive(expected, "HKLM"));
}

// What the program does not write that way (keys out of order, a key named twice, a parent line
// missing or spelt otherwise) or cannot read whole goes to the full parse, with nothing kept.
TEST(RegistryHiveText, OtherTextsAreLeftToTheFullParse)
{
    const std::string header = "; DUVE registry hive HKLM, format 1\n";
    // The rows fall into two groups: texts that are sound but not in the writer's form (whole is
    // true), and texts with a damaged line or no header (whole is false). In "[%0041]" the escape
    // takes four hex digits and gives 'A', so the line names the key A again; "%00" has too few
    // digits and is malformed.
    const struct {
        std::string text;
        bool whole; // the full parse reads every line
        const char* why;
    } cases[] = {
        {header + "[A\\B]\n\"v\"=dword:00000001\n; end\n", true, "a key without its parent's line"},
        {header + "[A]\n[A\\B]\n[C]\n[A\\D]\n; end\n", true, "back to a key left before"},
        {header + "[A]\n[A\\B]\n[A\\B]\n; end\n", true, "one key twice"},
        {header + "[A]\n[a]\n; end\n", true, "one key twice in other case"},
        {header + "[A]\n[%0041]\n; end\n", true, "one key twice, once escaped"},
        {header + "[A]\n[a\\B]\n; end\n", true, "a parent spelt otherwise"},
        {header + "[A]\n[]\n\"v\"=dword:00000001\n; end\n", true, "the root's values after a key"},
        {header + "[]\n[]\n; end\n", true, "the root's values twice"},
        {header + "\"v\"=dword:00000001\n[A]\n; end\n", true, "values before any key line"},
        {header + "[A]\n\"v\"=dword:00000001\n\"V\"=dword:00000002\n; end\n", false, "one value twice"},
        {header + "[A]\n\"v\"=\"open\n; end\n", false, "unclosed string"},
        {header + "[A]\n\"v\"=\"bad \\q escape\"\n; end\n", false, "unknown escape"},
        {header + "[A]\n[A\\%00]\n; end\n", false, "a malformed escape in a name"},
        {header + "[A]\n[A\\]\n; end\n", false, "empty key name"},
        {header + "[A]\n; end", false, "last line without its line end"},
        {header + "[A]\n", false, "cut short before the end line"},
        {header + "; end\n[B]\n", false, "text after the end line"},
        {"[A]\n; end\n", false, "no header"},
    };
    for (const auto& c : cases) {
        registry::DeferredHive deferred{c.text, {}, 0};
        KeyNode root;
        EXPECT_FALSE(registry::readHiveDeferred(deferred, root)) << c.why;
        // A refusal must leave root empty, even when the trouble is in the last line and good keys
        // came before it. The full parse below is given this same root, so leftovers would mix
        // with its keys.
        EXPECT_TRUE(root.children().empty() && root.values().empty()) << c.why;
        std::string error;
        EXPECT_EQ(parsesWhole(c.text, root, error), c.whole) << c.why << ": " << error;
    }
}

// Damage between two good keys: the lines it spoils are named, by number from the file's first,
// and cost no other key.
TEST(RegistryHiveText, ADamagedLineCostsThatLineAlone)
{
    const std::string header = "; DUVE registry hive HKLM, format 1\n[Before]\n\"b\"=dword:00000001\n";
    const std::string after = "[After]\n\"a\"=dword:00000002\n; end\n";
    // The damage starts at line 4.
    const struct {
        std::string damage;
        std::vector<std::size_t> lines;
        const char* why;
        // Last and with a default, so that rows may leave it out. Only the row with "v" and "V"
        // sets it: the second spelling is the damaged line, and one value remains.
        std::size_t valuesOfA = 0; // the values key A keeps, when there is one
    } cases[] = {
        {"[A]\n\"v\"=dword:0000001\n", {5}, "DWORD of 7 digits"},
        {"[A]\n\"v\"=hex:1,2\n", {5}, "one-digit hex byte"},
        {"[A]\n\"v\"=\"open\n", {5}, "unclosed string"},
        {"[A]\n\"v\"=\"bad \\q escape\"\n", {5}, "unknown escape"},
        {"[A]\n\"v\"=\"\xC3\x28\"\n", {5}, "malformed UTF-8"},
        {"[A]\n\"v\"=\"\xC0\xAF\"\n", {5}, "overlong '/' in a string"},
        {"[A]\n\"v\"=\"\x80\"\n", {5}, "lone continuation byte in a string"},
        {"[A]\n\"v\xED\xA0\x80\"=dword:00000001\n", {5}, "surrogate in a value name"},
        {"[A]\nv=1\n", {5}, "unquoted value name"},
        {"[A]\n\"v\"=dword:00000001\n\"V\"=dword:00000002\n", {6}, "one value twice", 1},
        {"[A\xF4\x90\x80\x80]\n\"v\"=dword:00000001\n", {4}, "past U+10FFFF in a key name"},
        {"[A\xE2\x82]\n\"v\"=dword:00000001\n", {4}, "key name cut inside a sequence"},
        {"[A\\]\n\"v\"=dword:00000001\n", {4}, "empty key name"},
        {"[A\\%005C]\n\"v\"=dword:00000001\n", {4}, "a backslash escaped in a key name"},
        {"[A\n\"v\"=dword:00000001\n[A\\B]\n\"w\"=dword:00000003\n", {4}, "a key line without its bracket"},
        {"[A\xC3\x28]\n\"v\"=dword:00000001\n[A\xC3\x28\\B]\n\"w\"=dword:00000003\n", {4, 6},
            "a key name that does not decode, and its subkey's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        KeyNode root;
        std::string error;
        std::vector<registry::DamagedLine> damaged;
        ASSERT_TRUE(registry::parseHive(header + c.damage + after, root, error, damaged)) << error;
        std::vector<std::size_t> lines;
        for (const auto& line : damaged) {
            lines.push_back(line.number);
            EXPECT_FALSE(line.problem.empty());
        }
        // Compares numbers, count and order at once, so a line reported twice or a sound line
        // reported as damaged fails as well.
        EXPECT_EQ(lines, c.lines);
        ASSERT_NE(root.child(u"Before"), nullptr);
        EXPECT_EQ(root.child(u"Before")->value(u"b")->data, bytes({1, 0, 0, 0}));
        ASSERT_NE(root.child(u"After"), nullptr);
        EXPECT_EQ(root.child(u"After")->value(u"a")->data, bytes({2, 0, 0, 0}));
        EXPECT_EQ(root.child(u"After")->values().size(), 1u) << "no value of the damage went to another key";
        const KeyNode* a = root.child(u"A");
        // A key that was not created counts as one with no values, since some rows spoil the line
        // that would have made A. Where [A\B] follows, A exists as B's parent but must still be
        // empty.
        EXPECT_EQ(a ? a->values().size() : 0u, c.valuesOfA) << "the damaged line's value is left out";
    }
}

// The subkey of a key whose own line is damaged still reads: its line names its whole path.
TEST(RegistryHiveText, ASubkeyOfADamagedKeyLineStillReads)
{
    const std::string text = "; DUVE registry hive HKLM, format 1\n[A\n\"v\"=dword:00000001\n[A\\B]\n\"w\"=dword:00000003\n; end\n";
    KeyNode root;
    std::string error;
    std::vector<registry::DamagedLine> damaged;
    ASSERT_TRUE(registry::parseHive(text, root, error, damaged));
    // A exists here only as the parent that "[A\B]" needs. The value "v" stood under the
    // unreadable line and must not be attached to A, although the name could be guessed from it.
    ASSERT_NE(root.child(u"A"), nullptr);
    EXPECT_EQ(root.child(u"A")->value(u"v"), nullptr);
    ASSERT_NE(root.child(u"A")->child(u"B"), nullptr);
    EXPECT_NE(root.child(u"A")->child(u"B")->value(u"w"), nullptr);
}

// A file cut short keeps what came before the cut; its last line, which may read as another
// value, is left out. Only a text that is no hive is refused whole.
TEST(RegistryHiveText, AFileCutShortKeepsItsWholeLinesAndOnlyNoHiveIsRefused)
{
    const std::string header = "; DUVE registry hive HKLM, format 1\n";
    const struct {
        std::string text;
        std::vector<std::size_t> lines;
        std::vector<const char16_t*> keys; // the keys read
        const char* why;
    } cases[] = {
        {header + "[A]\n\"v\"=dword:00000001\n", {4}, {u"A"}, "cut short before the end line"},
        {header + "[A]\n\"v\"=dword:00000001\n[B]\n\"v\"=\"abc", {5, 6}, {u"A", u"B"}, "cut short inside a line"},
        {header + "[A]\n\"v\"=dword:00000001\n; end", {4, 5}, {u"A"}, "last line without its line end"},
        {header + "[A]\n; end\n[B]\n", {4}, {u"A"}, "text after the end line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        KeyNode root;
        std::string error;
        std::vector<registry::DamagedLine> damaged;
        ASSERT_TRUE(registry::parseHive(c.text, root, error, damaged)) << error;
        std::vector<std::size_t> lines;
        for (const auto& line : damaged)
            lines.push_back(line.number);
        EXPECT_EQ(lines, c.lines);
        // The exact count matters for the last row: B stands after the end line and must not be
        // read as a key.
        ASSERT_EQ(root.children().size(), c.keys.size());
        for (const char16_t* key : c.keys)
            EXPECT_NE(root.child(key), nullptr);
    }
    KeyNode root;
    std::string error;
    std::vector<registry::DamagedLine> damaged;
    // The text stops inside a quoted string. The key line before it was complete, so B has to be
    // there.
    ASSERT_TRUE(registry::parseHive(header + "[B]\n\"v\"=\"abc", root, error, damaged));
    ASSERT_NE(root.child(u"B"), nullptr);
    EXPECT_EQ(root.child(u"B")->value(u"v"), nullptr) << "a value cut short is not read as a shorter one";

    // None of these starts with the header line, which is what makes a text a hive at all. The
    // parse then returns false with a reason and an empty tree, whereas damage inside a hive
    // returns true and a list of lines.
    for (const std::string& noHive :
        {std::string(), std::string("[A]\n; end\n"), std::string("\x17\xe2\x9b\x40\x05")}) {
        KeyNode none;
        std::string why;
        std::vector<registry::DamagedLine> lines;
        EXPECT_FALSE(registry::parseHive(noHive, none, why, lines));
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(none.children().empty() && none.values().empty());
    }
}

} // namespace
