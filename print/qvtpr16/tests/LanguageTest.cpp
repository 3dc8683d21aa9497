/*
 * Checks the texts the print library looks up by number: its own English ones, the French ones of
 * a loaded language library, and the English again where the French has no text or has been freed.
 * The loaded library is state shared by the tests, one at a time.
 */
#include "print/qvtpr16/QvtPrintLanguage.h"

#include <gtest/gtest.h>

namespace qvtp {
namespace {

class PrintLanguage : public ::testing::Test {
protected:
    // A library left loaded would give the next test French texts.
    void TearDown() override { FreeLanguageLibrary(); }
};

TEST_F(PrintLanguage, TheLibrarysOwnTextsAreEnglish)
{
    EXPECT_EQ(QvtpString(145), CString("DUVE Report"));
    EXPECT_EQ(QvtpString(10071), CString("Launch Level"));
}

TEST_F(PrintLanguage, TheFrenchLibraryGivesItsTextsAndTheEnglishFillsItsGaps)
{
    ASSERT_NE(LoadLanguageLibrary("QvtPrint", 1036), nullptr);
    EXPECT_EQ(QvtpString(145), CString("Rapport DUVE"));
    EXPECT_EQ(QvtpString(10052), CString("ARIAL")) << "not translated";
    FreeLanguageLibrary();
    EXPECT_EQ(GetLanguageLibrary(), nullptr);
    EXPECT_EQ(QvtpString(145), CString("DUVE Report"));
}

TEST_F(PrintLanguage, AnotherLanguageFreesTheOneLoadedBefore)
{
    ASSERT_NE(LoadLanguageLibrary("QvtPrint", 1036), nullptr);
    // No German library is built: nothing stays loaded.
    EXPECT_EQ(LoadLanguageLibrary("QvtPrint", 1031), nullptr);
    // The failed load has freed the French library too.
    EXPECT_EQ(GetLanguageLibrary(), nullptr);
    ASSERT_NE(LoadLanguageLibrary("QvtPrint", 1036), nullptr);
    EXPECT_EQ(LoadLanguageLibrary("QvtPrint", 1033), nullptr) << "English has no library";
    EXPECT_EQ(QvtpString(145), CString("DUVE Report"));
    // Nothing is loaded any more, so freeing must bear being repeated.
    FreeLanguageLibrary();
    FreeLanguageLibrary();
}

} // namespace
} // namespace qvtp
