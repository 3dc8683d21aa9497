// The report's texts follow the language asked for: the French library beside the report
// printer while it is loaded, the built-in English texts otherwise.

#include "app/SheetPress/CPrintApp.h"
#include "app/SheetPress/SheetPressLanguage.h"

#include <gtest/gtest.h>

namespace shp {
namespace {

TEST(ReportLanguage, FrenchTextsWhileTheirLibraryIsLoadedThenEnglishAgain)
{
    CPrintApp app;
    EXPECT_EQ(ShpString(3145), "DUVE report");
    app.SetLanguage(1036);
    ASSERT_NE(ReportLanguageLibrary(), nullptr) << "SheetPressFr beside the library";
    EXPECT_EQ(app.GetLanguageText(), "40c");
    EXPECT_EQ(ShpString(3145), "Rapport DUVE");
    EXPECT_EQ(ShpString(3032), "Job ID") << "a text the language library lacks comes from the built-in table";
    app.SetLanguage(1033);
    EXPECT_EQ(ReportLanguageLibrary(), nullptr);
    EXPECT_EQ(app.GetLanguageText(), "409");
    EXPECT_EQ(ShpString(3145), "DUVE report");
}

TEST(ReportLanguage, ALanguageWithoutALibraryKeepsTheBuiltInTexts)
{
    CPrintApp app;
    app.SetLanguage(1031);
    EXPECT_EQ(ReportLanguageLibrary(), nullptr);
    EXPECT_EQ(app.GetLanguageText(), "407");
    EXPECT_EQ(ShpString(3152), "Continued");
}

} // namespace
} // namespace shp
