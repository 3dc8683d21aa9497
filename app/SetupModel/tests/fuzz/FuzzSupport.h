/*
 * Gives the fuzz targets two round-trip checks: checkRecord for images held in memory and
 * checkSettings for settings that pass through a file. Both compare the first saved image with a
 * second one and not with the input, because loading may normalise: a trace spacing flag of 5 is
 * saved as 1. Each load starts from a new object made by the caller's factory, so state left in
 * the first cannot hide a lost field.
 */
#pragma once
// Shared by the setup model's fuzz targets: what loads must save, load again and save the same.

#include "app/SetupModel/COTDRSerialize.h"
#include "app/SetupModel/SettingsFile.h"
#include "platform/testing/TestFiles.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace setup_fuzz {

// Unlike assert, this still stops the process when NDEBUG is defined, which is how the fuzzer
// notices a failure.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

inline void checkRecord(const std::function<std::unique_ptr<COTDRSerialize>()>& make, std::span<const BYTE> input)
{
    auto record = make();
    if (!record->LoadImage(input)) {
        require(record->GetLoadError().has_value());
        return;
    }
    const auto image = record->SaveImage();
    auto again = make();
    require(again->LoadImage(image));
    require(again->SaveImage() == image);
}

// A file of this process's own in the temporary folder, removed with the object.
class ScratchFile {
public:
    explicit ScratchFile(const char* name)
        : m_path(std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name))
    {
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    void write(std::span<const BYTE> bytes) const
    {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before a load opens the file.
        std::ofstream(m_path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<BYTE> read() const { return duve::testing::readWholeFile(m_path); }
    const char* path() const { return m_path.c_str(); }

private:
    std::filesystem::path m_path;
};

template <class Settings>
void checkSettings(const std::function<std::unique_ptr<Settings>()>& make, std::span<const BYTE> input)
{
    static const ScratchFile file("setup-settings-fuzz.cfg");
    file.write(input);
    auto settings = make();
    if (!settings->LoadFile(file.path()))
        return;
    require(settings->Save(file.path()));
    // Must be read before the second save, which overwrites the same file.
    const auto image = file.read();
    auto again = make();
    require(again->LoadFile(file.path()));
    require(again->Save(file.path()));
    require(file.read() == image);
}

} // namespace setup_fuzz
