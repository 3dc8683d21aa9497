/*
 * Runs foldCase over a table of UTF-16 strings and compares each result with its expected
 * upper-case form, printing the row's reason on a mismatch.
 */
#include "platform/registry/CaseFold.h"

#include <gtest/gtest.h>

namespace {

struct FoldCase {
    std::u16string text;
    std::u16string folded;
    const char* why;
};

TEST(RegistryCaseFold, MapsEachCharacterToItsSimpleUpperCase)
{
    const FoldCase cases[] = {
        {u"Rera.TraceStore.Fiber.1", u"RERA.TRACESTORE.FIBER.1", "ASCII letters"},
        {u"Dämpfung", u"DÄMPFUNG", "Latin-1"},
        {u"straße", u"STRAßE", "sharp s has no single-character upper case"},
        {u"ωμέγα", u"ΩΜΈΓΑ", "Greek"},
        {u"волокно", u"ВОЛОКНО", "Cyrillic"},
        {u"\U00010428", u"\U00010400", "a surrogate pair folds as one character"},
        {std::u16string(1, char16_t(0xD800)) + u"a", std::u16string(1, char16_t(0xD800)) + u"A",
            "an unpaired surrogate stays as it is"},
        {u"{5bb57192-c16d-41aa}", u"{5BB57192-C16D-41AA}", "digits and punctuation stay"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registry::foldCase(c.text), c.folded) << c.why;
}

} // namespace
