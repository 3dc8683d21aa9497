#pragma once
// The module the agent serves: a newer-family module object of this process over the simulated
// platform, and what the device answers about it beyond its members: the engine state, the images
// of its identification and calibration memories, the values of the acquisition under way and the
// trace stream of the last one.

#include "modules/ModuleOrcaD/CModuleOrcaD.h"
#include "platform/modulebus/ModuleAddress.h"

#include <cstdint>
#include <functional>
#include <shared_mutex>
#include <span>
#include <vector>

namespace device_agent {

class DeviceModule {
public:
    // Receives each module event as the notification that carries it to the desktop.
    using Notify = std::function<void(const std::vector<std::uint8_t>& message)>;

    // Creates the module object; failures are raised as ComErrors.
    DeviceModule(modulebus::ModuleAddress address, Notify notify);
    // Holds the module object for a use; a renewal waits for the uses under way.
    std::shared_lock<std::shared_mutex> Use() { return std::shared_lock(m_renewal); }
    // Replaces the module object by a new one, not initialised: once its desktops are gone the
    // device's module waits for the next one to initialise it.
    void Renew();
    ~DeviceModule();
    DeviceModule(const DeviceModule&) = delete;
    DeviceModule& operator=(const DeviceModule&) = delete;

    module_orcad::CModuleOrcaD& object() { return *m_object; }
    // The device has one module: every initialisation starts the one the agent serves.
    HRESULT Initialize();

    // The engine state numbers the device reports ("Rapi_GetModuleState"), and those of the
    // measurement under way ("Rapi_GetAcquisitionState"). Failures are returned.
    HRESULT EngineState(std::int32_t& state);
    HRESULT AcquisitionEngineState(std::int32_t& state);

    // The memories as the desktop reads them: the 127-byte identification record, and the
    // calibration tree in the newest versions. Failures are raised.
    std::vector<std::uint8_t> IdentificationImage();
    std::vector<std::uint8_t> CalibrationImage();
    // Replaces the module's calibration in memory by the image.
    void SetCalibrationImage(std::span<const std::uint8_t> image);
    // The trace stream of the module's last result trace.
    std::vector<std::uint8_t> TraceStream(bool withSummedSamples);
    bool VflPresent();

    // The settings of the last acquisition started, as the result trace reports them.
    const module_orcad::AcquisitionSnapshot& Snapshot() const { return m_object->snapshot(); }

private:
    void create();
    void connectEvents();
    void disconnectEvents();

    modulebus::ModuleAddress m_address;
    Notify m_notify;
    ComPtr<IPlatformModule> m_module;
    module_orcad::CModuleOrcaD* m_object = nullptr;
    ComPtr<IConnectionPoint> m_point;
    ComPtr<IDispatch> m_sink;
    DWORD m_cookie = 0;
    std::shared_mutex m_renewal;
};

} // namespace device_agent
