/*
 * Prepares a data and a configuration folder, runs Duve as a separate process on a scripted input,
 * and hands back its screenshot together with a look at the files it saved. The folders reach the
 * program through the registry and a settings file, so both are written before it starts. Saved
 * files are then read back through the transcoder server, which needs the servers registered
 * first. The last helpers build pieces of the input script.
 */
#include "EditRoadSupport.h"

#include "app/Duve/tests/RoadTaps.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace edit_road {

void RegisterServers()
{
    duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
}

QImage RunMeasured(const std::string& name, const std::string& input,
    const std::function<void(const std::filesystem::path&)>& saved)
{
    const std::filesystem::path folder = duve::testing::makeScratchFolder("duve-edit");
    QImage screen = RunMeasuredIn(folder, name, input, saved);
    // The folder goes once the run is over, so saved files can be examined only inside the
    // callback; the picture outlives it because it is already loaded and its file lies in the
    // build folder.
    std::filesystem::remove_all(folder);
    return screen;
}

QImage RunMeasuredIn(const std::filesystem::path& folder, const std::string& name, const std::string& input,
    const std::function<void(const std::filesystem::path&)>& saved, const std::string& atStart)
{
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
    const auto data = folder / "data" / "DUVE";
    const auto configuration = folder / "config" / "DUVE";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(configuration);
    CDataStorageDuve storage((data.string() + "/").c_str());
    // In a folder kept from an earlier run this starts from the settings that run left, and only
    // the confirmation flag is changed before saving.
    storage.Reload((configuration / "DuveSto.cfg").string().c_str(), "", "");
    storage.m_confirmOnSave = 0;
    EXPECT_TRUE(storage.SaveFile());
    // The program runs offscreen and on a display at once under ctest: each keeps its own picture.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // With the variable unset or "offscreen" the suffix is empty; with "windows" the run named
    // change keeps duve-edit-change-windows.png.
    const std::string variant = platform && std::string(platform) != "offscreen" ? std::string("-") + platform : "";
    const auto screenshot = duve::testing::buildDir() / ("duve-edit-" + name + variant + ".png");
    // Without this, a run that dies before drawing would hand back the picture of an earlier run;
    // now the returned image is null, which callers can assert on.
    std::filesystem::remove(screenshot);
    const int status = duve::testing::runProgram("Duve",
        {"NOSHELL", "/URL:0.0.0.1", "--input",
            QString::fromStdString(road_taps::measureAndShowEvents(atStart) + " " + input), "--screenshot",
            QString::fromStdString(screenshot.string()), "--exit"},
        duve::testing::kHangLimitMs);
    EXPECT_EQ(status, 0);
    // Called even after a non-zero exit status, as EXPECT_EQ does not stop the function, so the
    // callback may find no saved file.
    if (saved)
        saved(data);
    return QImage(QString::fromStdString(screenshot.string()));
}

std::string SavedFileName()
{
    CSerializableMultipleSetupCable cables;
    // The name matches what the program writes only while the run itself uses the default cable
    // setup.
    cables.ResetToDefault();
    return std::string(CFiberAutoIncrement(cables.GetCurrentCable()).BuildFileName(true));
}

ComPtr<ITraceStore> OpenSaved(const std::filesystem::path& file)
{
    ComPtr<ITraceTranscoder> converter;
    EXPECT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
    ComPtr<ITraceStore> document;
    // A failed EXPECT lets the function go on, so the null converter must be kept from being
    // called; the result is then a null document.
    if (converter) {
        EXPECT_EQ(converter->LoadFromFile(Bstr::fromUtf8(file.string()).get(), document.put()), S_OK) << file;
    }
    return document;
}

std::vector<ComPtr<ITrace>> SavedTraces(const std::filesystem::path& file)
{
    ComPtr<ITraceStore> document = OpenSaved(file);
    ComPtr<IFiberCollection> fibers;
    ComPtr<IFiber> fiber;
    ComPtr<ITraceCollection> traces;
    LONG count = 0;
    // Evaluation stops at the first failure, so no pointer is used before both its call and its
    // value have been checked.
    if (!document || FAILED(document->get_Fibers(fibers.put())) || !fibers || FAILED(fibers->get_Item(0, fiber.put()))
        || !fiber || FAILED(fiber->get_Traces(traces.put())) || !traces || FAILED(traces->get_Count(&count)))
        return {};
    // Sized in advance so that entry t stays trace t: if the second of three cannot be read, the
    // result still has three entries with a null in the middle.
    std::vector<ComPtr<ITrace>> result(static_cast<std::size_t>(count));
    for (LONG t = 0; t < count; ++t) {
        if (FAILED(traces->get_Item(t, result[static_cast<std::size_t>(t)].put())))
            result[static_cast<std::size_t>(t)] = nullptr;
    }
    return result;
}

std::string At(const char* action, QPoint point)
{
    return road_taps::at(action, point);
}

std::string DragMarkerA()
{
    // The drag goes from column 224 through 232 to 240, all on row 200. The middle stop is a
    // literal, so it does not follow a change to either column constant. The trailing space lets
    // callers append the next action directly.
    return At("press", {kThirdEventColumn, 200}) + " move:232,200 " + At("move", {kDraggedColumn, 200})
        + " release wait ";
}

} // namespace edit_road
