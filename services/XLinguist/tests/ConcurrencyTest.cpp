// Translate on one thread while Initialize runs on another: a lookup waits for the load and never
// sees half a dictionary.

#include "XLinguistTestSupport.h"

#include <atomic>
#include <thread>

namespace xlinguist_test {
namespace {

std::string numbered(std::string prefix, int i)
{
    return prefix.append(std::to_string(i));
}

// The first Initialize finishes before the loader thread starts, so every lookup has a loaded
// dictionary behind it. Each answer is judged alone: French after German is fine, since the
// language changes between rounds, but anything else counts as mixed.
TEST(Concurrency, TranslationsComeFromOneWholeInitialisation)
{
    TestFolder folder;
    const auto languageFile = folder.write("languages.txt", standardLanguageFile());
    std::string rows;
    for (int i = 0; i < 200; ++i)
        rows += row(numbered("T", i), "", "", numbered("en", i), numbered("fr", i), numbered("de", i)) + "\n";
    const auto dictionary = folder.write("dictionary.txt", rows);
    auto translator = createTranslator();
    ASSERT_EQ(initialize(translator.get(), dictionary, languageFile, 1036), S_OK);

    std::atomic<bool> done{false};
    std::thread loader([&] {
        // Even rounds load German and odd rounds French, so each load changes the expected answer.
        for (int round = 0; round < 40; ++round)
            initialize(translator.get(), dictionary, languageFile, round % 2 ? 1036 : 1031);
        done = true;
    });
    int mixed = 0;
    while (!done) {
        // Steps of 37 sample six terms, T0 to T185, spread over the whole dictionary.
        for (int i = 0; i < 200; i += 37) {
            const auto answer = utf16ToUtf8(translate(translator.get(), utf8ToUtf16(numbered("T", i)).c_str()));
            if (answer != numbered("fr", i) && answer != numbered("de", i))
                ++mixed;
        }
    }
    // The join must come before the test returns: destroying a joinable thread ends the process.
    loader.join();
    EXPECT_EQ(mixed, 0) << "a lookup saw an untranslated term while a dictionary was loading";
}

} // namespace
} // namespace xlinguist_test
