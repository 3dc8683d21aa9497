/*
 * Tests the acquisition settings of one family of wavelengths and the container that holds such
 * settings, the current family and the list of measuring times. The module profile decides which
 * families and wavelengths exist, so many cases run over several profiles. Settings get their
 * slots from SetDefaultsFromInstrument or from a file, but their times only from the container, so
 * a test that needs times must add the settings to a container first. Both kinds of file start
 * with a 40-byte header text, and the tests that damage them address bytes counted from the start
 * of the file.
 */
#include "InstrumentProfiles.h"
#include "SetupTestSupport.h"

#include "app/SetupModel/CAcquisitionSettingsContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace setup_test;

namespace {

std::string headerHex(const char* text)
{
    // The header has a fixed length of 40 bytes: a shorter text is filled up with zeros, a longer
    // one is cut without a terminator. The container's text has 47 characters, so its last 7 are
    // lost.
    std::vector<BYTE> header(40, 0);
    std::memcpy(header.data(), text, std::min<std::size_t>(std::strlen(text), 40));
    return ToHex(header);
}

// Settings that never save themselves on destruction.
CAcquisitionSettings settingsOf(InstrumentRef module, LONG family)
{
    CAcquisitionSettings settings("", family, std::move(module));
    // Fills the slots, ranges and pulses from the module; the tests select among these right
    // after.
    settings.SetDefaultsFromInstrument();
    return settings;
}

} // namespace

TEST(AcquisitionSettingsContainer, NewContainerBytes)
{
    ScratchFolder folder;
    const auto path = folder.file("Orca_AcqSettingsCont.cfg");
    CAcquisitionSettingsContainer container(path.c_str(), NewerMixedModule());
    ASSERT_TRUE(container.SaveFile());
    EXPECT_EQ(ToHex(readWholeFile(path)),
        headerHex("File Header Acquisition Settings Rera Container") + " 06 00 00 00 00 07 00 00 00 00 00 00 00 "
        "0F 00 00 00 1E 00 00 00 2D 00 00 00 3C 00 00 00 5A 00 00 00 78 00 00 00 B4 00 00 00");
}

TEST(AcquisitionSettingsContainer, FamilyIsFixedFromTheModule)
{
    struct Case {
        const char* what;
        InstrumentRef module;
        LONG stored;
        LONG expected;
    };
    // Works on a copy, so the profile used by the other cases keeps its fibre codes.
    auto multimodeOnly = std::make_shared<InstrumentProfile>(*NewerMixedModule());
    multimodeOnly->supportedFiberCodes = {1, 2};
    // Family 0 is single-mode, 1 multimode and 2 the second port. A stored family the module
    // cannot serve is replaced by one it can: 2 becomes 0 without ports, and 0 becomes 1 on a
    // module with only multimode fibre codes.
    const Case cases[] = {
        {"none stored, single-mode first", NewerMixedModule(), -1, 0},
        {"multimode kept when offered", NewerMixedModule(), 1, 1},
        {"second port without ports", NewerMixedModule(), 2, 0},
        {"second port kept with ports", PortedModule(), 2, 2},
        {"multimode-only module", multimodeOnly, 0, 1},
        {"older module by its fibre code", OlderSingleModeModule(), 1, 0},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        const auto path = folder.file("cont.cfg");
        // The writer has no module to judge the family by; the container built with the case's
        // module does that when it loads.
        CAcquisitionSettingsContainer written(path.c_str(), nullptr);
        written.SetCurrentFamily(c.stored);
        ASSERT_TRUE(written.SaveFile());
        CAcquisitionSettingsContainer container(path.c_str(), c.module);
        ASSERT_TRUE(container.LoadOrDefault()) << c.what;
        EXPECT_EQ(container.GetCurrentFamily(), c.expected) << c.what;
    }
}

TEST(AcquisitionSettingsContainer, HostileTimeCountIsRefusedAndTheDefaultsKept)
{
    ScratchFolder folder;
    const auto path = folder.file("cont.cfg");
    CAcquisitionSettingsContainer written(path.c_str(), nullptr);
    ASSERT_TRUE(written.SaveFile());
    auto bytes = readWholeFile(path);
    // The count of times is at byte 45. Its two low bytes become FF FF while the upper ones stay
    // zero, which gives 65535, above the limit of 1000.
    bytes[45] = 0xFF;
    bytes[46] = 0xFF;
    writeWholeFile(path, bytes);
    CAcquisitionSettingsContainer container(path.c_str(), nullptr);
    EXPECT_FALSE(container.LoadFile(path.c_str()));
    ASSERT_TRUE(container.GetLoadError());
    EXPECT_EQ(container.GetLoadError()->offset(), 45u);
    EXPECT_EQ(container.GetLoadError()->reason(), "count 65535 outside 0 to 1000");
    // The seven default times are still there, so the refused count did not touch the list.
    EXPECT_EQ(container.GetTimes().size(), 7u);
}

TEST(AcquisitionSettings, FamiliesOfEachModuleProfile)
{
    struct Case {
        const char* what;
        InstrumentRef module;
        LONG family;
        std::vector<double> wavelengths;
    };
    // The same module gives different slots for different families: the ported one has 1310 and
    // 1550 nm on its first port, 1625 nm on the second, and 850 and 1300 nm for multimode.
    const Case cases[] = {
        {"older module, single-mode", OlderSingleModeModule(), 0, {1310e-9, 1550e-9}},
        {"newer module, single-mode", NewerMixedModule(), 0, {1310e-9}},
        {"newer module, multimode", NewerMixedModule(), 1, {850e-9}},
        {"ported module, first port", PortedModule(), 0, {1310e-9, 1550e-9}},
        {"ported module, second port", PortedModule(), 2, {1625e-9}},
        {"ported module, multimode", PortedModule(), 1, {850e-9, 1300e-9}},
    };
    for (const auto& c : cases) {
        auto settings = settingsOf(c.module, c.family);
        ASSERT_EQ(settings.GetSlotCount(), static_cast<LONG>(c.wavelengths.size())) << c.what;
        for (LONG slot = 0; slot < settings.GetSlotCount(); ++slot)
            EXPECT_EQ(settings.GetWavelength(slot), c.wavelengths[static_cast<std::size_t>(slot)]) << c.what;
        EXPECT_EQ(settings.IsSlotEnabled(0), 1) << c.what;

        ScratchFolder folder;
        const auto path = folder.file("AcqSettings.cfg");
        settings.SetRangeIndex(0, 1);
        // The flag is kept as 0 or 1, so 7 reads back as 1 below.
        settings.SetOptionFlag(7);
        ASSERT_TRUE(settings.Save(path.c_str())) << c.what;
        CAcquisitionSettings loaded("", c.family, c.module);
        ASSERT_TRUE(loaded.LoadFile(path.c_str())) << c.what;
        EXPECT_EQ(loaded.GetRangeIndex(0), 1) << c.what;
        EXPECT_EQ(loaded.GetOptionFlag(), 1) << c.what;
        EXPECT_EQ(loaded.GetFiberCodeInUse(), settings.GetFiberCodeInUse()) << c.what;
        const auto saved = readWholeFile(path);
        // Saving what was just loaded must give the same bytes, which also covers fields that have
        // no check of their own here.
        ASSERT_TRUE(loaded.Save(path.c_str()));
        EXPECT_EQ(readWholeFile(path), saved) << c.what;
    }
}

TEST(AcquisitionSettings, CustomRangeNeedsAModelAbove154)
{
    auto older = std::make_shared<InstrumentProfile>(*NewerMixedModule());
    // 154 is the last model number that refuses a custom range, so this tests the limit itself.
    older->modelNumber = 154;
    for (const auto& [module, accepted] : {std::pair{InstrumentRef(older), false}, {NewerMixedModule(), true}}) {
        auto settings = settingsOf(module, 0);
        settings.SelectRangeOrAdd(0, 7500.0, true);
        // The profile offers three ranges. An accepted 7500.0 is inserted as the third, at index
        // 2, and moves the old third to index 3.
        EXPECT_EQ(settings.GetRangeCount(0), accepted ? 4 : 3);
        // No listed range is selected after the call, whether the new value was accepted or not.
        EXPECT_EQ(settings.GetRangeIndex(0), -1);
        if (accepted) {
            EXPECT_EQ(settings.GetRangeValue(0, 2), 7500.0);
        }
    }
    auto settings = settingsOf(NewerMixedModule(), 0);
    settings.SelectRangeByValue(0, 5000.05);
    EXPECT_EQ(settings.GetRangeIndex(0), 1);
    // An index past the list gives NaN, which is unequal even to itself and so needs isnan.
    EXPECT_TRUE(std::isnan(settings.GetRangeValue(0, 9)));
}

TEST(AcquisitionSettings, LaterSlotOfTheSameWavelengthBecomesCurrent)
{
    auto twice = std::make_shared<InstrumentProfile>(*OlderSingleModeModule());
    // 1310 nm stands in slots 0 and 2; the last match wins, so slot 2 becomes current. A
    // wavelength without a slot clears the choice to -1 and does not leave the earlier one in
    // place.
    twice->wavelengths = {{1310e-9, 0, 0}, {1550e-9, 0, 0}, {1310e-9, 0, 0}};
    auto settings = settingsOf(twice, 0);
    settings.SelectWavelength(1310e-9);
    EXPECT_EQ(settings.GetCurrentSlot(), 2);
    settings.SelectWavelength(1625e-9);
    EXPECT_EQ(settings.GetCurrentSlot(), -1);
}

TEST(AcquisitionSettings, AutoSlotReportsItsFirstChoices)
{
    CAcquisitionSettingsContainer container("", OlderSingleModeModule());
    // The container hands its times to the settings it takes over. Without this step GetTime could
    // not report 15 below.
    container.AddSettings(std::make_unique<CAcquisitionSettings>(settingsOf(OlderSingleModeModule(), 0)));
    auto& settings = *container.GetSettings(0);
    settings.ResetSelections(0, true);
    EXPECT_TRUE(settings.IsRangeUnselected(0));
    // Nothing is selected, yet the getters answer with the first range, pulse and time, so callers
    // get usable values. An explicit choice then replaces the time.
    EXPECT_EQ(settings.GetRange(0), 1300.0);
    EXPECT_EQ(settings.GetPulse(0), 10e-9);
    EXPECT_EQ(settings.GetTime(0), 15);
    settings.SelectTimeByValue(0, 90);
    EXPECT_EQ(settings.GetTime(0), 90);
}

// A slot's times are the container's, set by the slot's creator: before that it offers none.
TEST(AcquisitionSettings, TimesAreNeverReadBeforeTheyAreSet)
{
    auto settings = settingsOf(OlderSingleModeModule(), 0);
    EXPECT_EQ(settings.GetTimeCount(0), 0);
    // With an empty list the time reads 0, and a choice by value finds no match and leaves the
    // index at -1.
    EXPECT_EQ(settings.GetTime(0), 0);
    settings.SelectTimeByValue(0, 30);
    EXPECT_EQ(settings.GetTimeIndex(0), -1);
}

TEST(AcquisitionSettings, DamagedFilesKeepTheOldValues)
{
    ScratchFolder folder;
    const auto path = folder.file("AcqSettings.cfg");
    auto settings = settingsOf(PortedModule(), 0);
    settings.SetRangeIndex(1, 1);
    ASSERT_TRUE(settings.Save(path.c_str()));
    const auto good = readWholeFile(path);
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        std::size_t offset;
    };
    auto slotCount = good;
    slotCount[45] = 65;
    auto addedRanges = good;
    // The sum is 45 + 52 = 97, the fields of the first slot that come before this count. A new
    // field ahead of it changes the offset here and in the case below.
    addedRanges[45 + 8 + 8 + 4 + 4 + 16 + 4 + 8] = 2; // the first slot's added-range count
    const Case cases[] = {
        {"slot count above 64", slotCount, 45},
        {"two added ranges", addedRanges, 45 + 8 + 8 + 4 + 4 + 16 + 4 + 8},
        {"cut inside the second slot", std::vector<BYTE>(good.begin(), good.begin() + 120), 45},
    };
    for (const auto& c : cases) {
        writeWholeFile(path, c.bytes);
        auto loaded = settingsOf(PortedModule(), 0);
        // The good file was saved with range index 1 in slot 1, the object has a pulse choice in
        // slot 0 and no range in slot 1. Finding both unchanged shows that no slot was taken over
        // before the refusal.
        loaded.SetPulseIndex(0, 0);
        EXPECT_FALSE(loaded.LoadFile(path.c_str())) << c.what;
        ASSERT_TRUE(loaded.GetLoadError()) << c.what;
        EXPECT_EQ(loaded.GetLoadError()->record(), "CAcquisitionSettings") << c.what;
        EXPECT_EQ(loaded.GetLoadError()->offset(), c.offset) << loaded.GetLoadError()->what();
        EXPECT_EQ(loaded.GetPulseIndex(0), 0) << c.what;
        EXPECT_EQ(loaded.GetRangeIndex(1), -1) << c.what;
    }
}
