// The translator's costs: Initialize reads both files, Translate looks one term up. A lookup should
// grow with the logarithm of the dictionary, not with its size (a few microseconds at 100,000
// rows), and loading 100,000 rows should take well under a second.

#include "platform/com/ComObject.h"
#include "platform/com/TemporaryFolder.h"
#include "platform/com/VariantValue.h"
#include "services/XLinguist/CTranslator.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>


namespace {

using namespace xlinguist;

std::string term(long i)
{
    return std::string("Term number ").append(std::to_string(i));
}

// The two files in a folder of the benchmark's own, removed when it is done; not copyable, so
// that no copy removes the folder while the original still names it.
class Files {
public:
    explicit Files(long rows)
        : languages(m_folder.file("languages.txt")), dictionary(m_folder.file("dictionary.txt"))
    {
        std::ofstream(languages) << "native\tn\t2\t3\t4\t5\t6\nEnglish\tEnglish\t2\t3\t4\t5\t6\n"
                                    "French\tFrançais\t2\t3\t4\t5\t6\n";
        std::ofstream rowsOut(dictionary);
        for (long i = 0; i < rows; ++i)
            rowsOut << term(i) << "\tForm\tComponent\tEnglish " << i << "\tFrançais " << i << "\n";
    }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

private:
    TemporaryFolder m_folder {"translator-bench"};

public:
    const std::filesystem::path languages;
    const std::filesystem::path dictionary;
};

ComPtr<ComObject<CTranslator>> initialised(const Files& files)
{
    auto translator = ComObject<CTranslator>::make();
    Variant french(1036);
    translator->Initialize(Bstr::fromUtf8(files.dictionary.string()), Bstr::fromUtf8(files.languages.string()),
        french.get(), nullptr, 0);
    return translator;
}

void TranslatorInitialize(benchmark::State& state)
{
    const Files files(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(initialised(files));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TranslatorTranslate(benchmark::State& state)
{
    const Files files(state.range(0));
    auto translator = initialised(files);
    const Bstr wanted = Bstr::fromUtf8(term(state.range(0) / 2));
    const Bstr form(u"Form");
    const Bstr component(u"Component");
    for (auto _ : state) {
        Bstr result;
        translator->Translate(wanted, nullptr, form, component, result.put());
        benchmark::DoNotOptimize(result.get());
    }
}

BENCHMARK(TranslatorInitialize)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(TranslatorTranslate)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
