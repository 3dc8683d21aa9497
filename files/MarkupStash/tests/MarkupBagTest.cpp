/*
 * Checks MarkupBag directly on pugixml trees, without COM. The write tests compare the serialised
 * document character by character, the read tests look up items in the sample that writeSample
 * builds or in small trees made by hand, and the last test feeds damaged copies of the sample to
 * the reader. A bag is made from a document alone to work on the document element, or from a
 * document and an element to work on that element's children.
 */
#include "files/MarkupStash/MarkupBag.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>

namespace {

// Variant type numbers as they appear in the vt attribute, spelled out here so that the tests need
// no COM headers.
constexpr std::uint16_t kI4 = 3;
constexpr std::uint16_t kR8 = 5;
constexpr std::uint16_t kBstr = 8;
constexpr std::uint16_t kDispatch = 9;
const std::string kClsid = "{22B5F1DC-B2B6-4CF2-8F16-4095691ED469}";

// Raw format and no declaration leave out indentation, line breaks and the XML header, so that the
// expected texts can be written as one string.
std::string xmlOf(const pugi::xml_document& document)
{
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// A fibre-like object with two properties and a nested object, as SaveToFile writes it.
void writeSample(pugi::xml_document& document)
{
    // writeObject hands back the new element, and a second bag on that element writes the object's
    // own properties. Nesting is repeated the same way for Job.
    MarkupBag root(document);
    pugi::xml_node object;
    // ASSERT_TRUE only returns from this helper, so after a failure here the calling test still
    // runs on with a partial document.
    ASSERT_TRUE(root.writeObject("Fiber", kDispatch, &kClsid, object).ok());
    MarkupBag fiber(document, object);
    ASSERT_TRUE(fiber.writeText("Color", kBstr, "blue & white").ok());
    ASSERT_TRUE(fiber.writeText("Length", kR8, "1234.5").ok());
    pugi::xml_node inner;
    ASSERT_TRUE(fiber.writeObject("Job", kDispatch, &kClsid, inner).ok());
    ASSERT_TRUE(MarkupBag(document, inner).writeText("Count", kI4, "42").ok());
}

} // namespace

TEST(MarkupBagWrite, PropertiesBecomeElementsWithTheirValueType)
{
    pugi::xml_document document;
    writeSample(document);
    // The ampersand of "blue & white" must come out escaped, while attributes keep the order vt,
    // then clsid.
    EXPECT_EQ(xmlOf(document),
        "<Fiber vt=\"9\" clsid=\"" + kClsid + "\">"
        "<Color vt=\"8\">blue &amp; white</Color>"
        "<Length vt=\"5\">1234.5</Length>"
        "<Job vt=\"9\" clsid=\"" + kClsid + "\"><Count vt=\"3\">42</Count></Job>"
        "</Fiber>");
}

TEST(MarkupBagWrite, ObjectsThatDoNotPersistAndRecordsKeepTheirAttributes)
{
    pugi::xml_document document;
    pugi::xml_node root;
    // A null class identifier leaves out the clsid attribute altogether instead of writing an
    // empty one.
    ASSERT_TRUE(MarkupBag(document).writeObject("Root", kDispatch, nullptr, root).ok());
    MarkupBag bag(document, root);
    pugi::xml_node opaque;
    ASSERT_TRUE(bag.writeObject("Opaque", 13, nullptr, opaque).ok());
    pugi::xml_node record;
    ASSERT_TRUE(bag.writeRecord("Point", { "{11111111-2222-3333-4444-555555555555}", "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}", 1, 2, 1033 }, record).ok());
    EXPECT_EQ(xmlOf(document),
        "<Root vt=\"9\"><Opaque vt=\"13\"/>"
        "<Point vt=\"36\" uuid=\"{11111111-2222-3333-4444-555555555555}\" libid=\"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}\" "
        "major=\"1\" minor=\"2\" lcid=\"1033\"/></Root>");
}

TEST(MarkupBagWrite, InvalidNamesAndASecondDocumentElementAreRefused)
{
    struct Case {
        const char* name;
        EMarkupResult expected;
    };
    // A name may not be empty, start with a digit or hold a space or markup. The last case is
    // UTF-8 for an accented letter, which XML names allow.
    const std::array cases {
        Case { "1abc", EMarkupResult::BadName },
        Case { "", EMarkupResult::BadName },
        Case { "a b", EMarkupResult::BadName },
        Case { "a<b", EMarkupResult::BadName },
        Case { "_ok-name.2", EMarkupResult::Success },
        Case { "Longueur\xC3\xA9", EMarkupResult::Success },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case, so that an element from an earlier name cannot influence
        // the next.
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("Root");
        EXPECT_EQ(MarkupBag(document, root).writeText(c.name, kI4, "1").code, c.expected);
    }
    // Without an element the first value becomes the document element, and since XML permits just
    // one, the second write must fail.
    pugi::xml_document document;
    MarkupBag bag(document);
    EXPECT_TRUE(bag.writeText("First", kI4, "1").ok());
    EXPECT_EQ(bag.writeText("Second", kI4, "2").code, EMarkupResult::SecondRoot);
}

TEST(MarkupBagRead, ElementsAreFoundByNameOrAsTheDocumentElement)
{
    pugi::xml_document document;
    writeSample(document);
    MarkupItem item;
    // At document level the name is not compared: "anything" finds the element called Fiber.
    ASSERT_TRUE(MarkupBag(document).find("anything", item).ok());
    EXPECT_EQ(item.vt, kDispatch);
    EXPECT_EQ(item.clsid(), kClsid);

    MarkupBag fiber(document, item.element);
    struct Case {
        const char* name;
        EMarkupResult expected;
        std::uint16_t vt;
        const char* text;
    };
    // "Job/Count" shows that a name can be a path to a deeper element. "@vt" leads to an attribute
    // and "[[" is no valid path, yet both count as missing and not as a separate kind of error.
    const std::array cases {
        Case { "Color", EMarkupResult::Success, kBstr, "blue & white" },
        Case { "Length", EMarkupResult::Success, kR8, "1234.5" },
        Case { "Job/Count", EMarkupResult::Success, kI4, "42" },
        Case { "Missing", EMarkupResult::Missing, 0, "" },
        Case { "@vt", EMarkupResult::Missing, 0, "" },
        Case { "[[", EMarkupResult::Missing, 0, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarkupItem found;
        ASSERT_EQ(fiber.find(c.name, found).code, c.expected);
        // A failed lookup has no type or text to compare.
        if (c.expected != EMarkupResult::Success)
            continue;
        EXPECT_EQ(found.vt, c.vt);
        EXPECT_EQ(found.text(), c.text);
    }
}

TEST(MarkupBagRead, ValueTypeMustBeASixteenBitNumber)
{
    // Empty and "abc" have no digits, 70000 exceeds the 65535 limit, -1 is negative and "3x" has a
    // rest after the number. The element exists each time, so the result is BadValue and not
    // Missing.
    const std::array texts { "", "abc", "70000", "-1", "3x" };
    for (const auto* vt : texts) {
        SCOPED_TRACE(vt);
        pugi::xml_document document;
        auto root = document.append_child("Root");
        root.append_child("P").append_attribute("vt") = vt;
        MarkupItem item;
        EXPECT_EQ(MarkupBag(document, root).find("P", item).code, EMarkupResult::BadValue);
    }
}

TEST(MarkupBagRead, RecordTypeIsReadFromItsAttributes)
{
    pugi::xml_document document;
    auto root = document.append_child("Root");
    pugi::xml_node record;
    // The identifiers are short stand-alone texts, which shows that the bag passes them through
    // without parsing them as GUIDs.
    ASSERT_TRUE(MarkupBag(document, root).writeRecord("Point", { "{U}", "{L}", 3, 4, 1033 }, record).ok());
    MarkupItem item;
    ASSERT_TRUE(MarkupBag(document, root).find("Point", item).ok());
    const auto type = item.recordType();
    EXPECT_EQ(item.vt, 36);
    EXPECT_EQ(type.uuid, "{U}");
    EXPECT_EQ(type.libid, "{L}");
    EXPECT_EQ(type.major, 3u);
    EXPECT_EQ(type.minor, 4u);
    EXPECT_EQ(type.lcid, 1033u);
}

TEST(MarkupBagRead, RandomMutationsNeverCrash)
{
    pugi::xml_document document;
    writeSample(document);
    const auto good = xmlOf(document);
    // The fixed seed makes each run produce the same damaged texts, so a crash can be repeated.
    std::mt19937 random(7151);
    for (int round = 0; round < 2000; ++round) {
        auto text = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        // The literal holds ten characters, the last an embedded null, which is why the index is
        // taken modulo 10. One to four positions are overwritten per round, and the length never
        // changes.
        for (int i = 0; i < changes; ++i)
            text[random() % text.size()] = "<>/\"=&;x \0"[random() % 10];
        pugi::xml_document loaded;
        // Many mutations break the XML itself; just those that still parse reach the bag.
        if (!loaded.load_buffer(text.data(), text.size()))
            continue;
        MarkupItem item;
        if (!MarkupBag(loaded).find("", item).ok())
            continue;
        MarkupBag bag(loaded, item.element);
        for (const auto* name : { "Color", "Length", "Job", "Job/Count" }) {
            MarkupItem found;
            // No result is checked: the test passes when lookup and text access survive whatever
            // the tree contains.
            if (bag.find(name, found).ok())
                (void)found.text();
        }
    }
}
