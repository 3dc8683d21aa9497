// Translate on one thread while Initialize runs on another: a lookup waits for the load and never
// sees half a dictionary.

#include "XLinguistTestSupport.h"

#include <atomic>
#include <thread>

namespace xlinguist_test {
namespace {

TEST(Concurrency, TranslationsComeFromOneWholeInitialisation)
{
    TestFolder folder;
    const auto languageFile = folder.write("languages.txt", standardLanguageFile());
    std::string rows;
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        rows += row("T" + n, "", "", "en" + n, "fr" + n, "de" + n) + "\n";
    }
    const auto dictionary = folder.write("dictionary.txt", rows);
    auto translator = createTranslator();
    ASSERT_EQ(initialize(translator.get(), dictionary, languageFile, 1036), S_OK);

    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int round = 0; round < 40; ++round)
            initialize(translator.get(), dictionary, languageFile, round % 2 ? 1036 : 1031);
        done = true;
    });
    int mixed = 0;
    while (!done) {
        for (int i = 0; i < 200; i += 37) {
            const auto answer = utf16ToUtf8(translate(translator.get(), utf8ToUtf16("T" + std::to_string(i)).c_str()));
            const std::string n = std::to_string(i);
            if (answer != "fr" + n && answer != "de" + n)
                ++mixed;
        }
    }
    loader.join();
    EXPECT_EQ(mixed, 0) << "a lookup saw an untranslated term while a dictionary was loading";
}

} // namespace
} // namespace xlinguist_test
