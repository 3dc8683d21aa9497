/*
 * Connects a real module object to a fake device so that tests can script replies, read back the
 * requests and wait for events. The order is fixed: set the version, start the device, create the
 * object, attach the recorder. Teardown releases the object before the device stops. The byte
 * helpers at the end build both replies and expected requests.
 */
#pragma once
// The fixture of the remote module tests: a fake device (its agent in this program), the remote
// module class created through the registry, and a recorder of its module events.

#include "FakeDevice.h"
#include "modules/ModuleInterfaces/ModuleInterfacesDispids.h"
#include "modules/ModuleOrca/testing/ModuleEventRecorder.h"
#include "modules/ModuleOrcaDRapi/CModuleOrcaDRapi.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <memory>

namespace module_orcad::rapi_test {

namespace event = ::dispid::_IModuleOrcaEvents;

using module_orca::testing::EventRecorder;

inline constexpr char kProgId[] = "Rera.ModuleOrcaD.ModuleOrcaDRapi.1";

class RemoteModuleTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Released first, so that the object closes its connection while the device still runs.
        m_module = nullptr;
        m_device.stop();
    }

    // Starts the device and creates the module object over it.
    void open(std::uint16_t serverVersion = 3)
    {
        m_device.setServerVersion(serverVersion);
        // A failed ASSERT leaves only open(). GoogleTest skips the test body when this happens in
        // SetUp, but a test that calls open() itself runs on.
        ASSERT_EQ(m_device.start(), S_OK);
        ASSERT_EQ(create(), S_OK);
        // Drops the requests made during creation, so that tests count only their own.
        m_device.forget();
    }

    HRESULT create()
    {
        const HRESULT hr
            = CoCreateInstance(CLSID_ModuleOrcaDRapi, nullptr, CLSCTX_ALL, IPlatformModule::iid, m_module.putVoid());
        // After a failure m_events stays null, so tests of a failed creation must not use it.
        if (FAILED(hr))
            return hr;
        m_events = std::make_unique<EventRecorder>();
        ComPtr<IConnectionPoint> point;
        as<IConnectionPointContainer>()->FindConnectionPoint(_IModuleOrcaEvents::iid, point.put());
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(m_events->sink(), &cookie), S_OK);
        return hr;
    }

    template <class I>
    ComPtr<I> as()
    {
        return comQuery<I>(m_module.get());
    }

    std::vector<Invocation> sent(std::u16string_view entryPoint) const { return m_device.invocationsOf(entryPoint); }

    FakeDevice m_device;
    ComPtr<IPlatformModule> m_module;
    std::unique_ptr<EventRecorder> m_events;
};

inline Bytes i16(std::int16_t value)
{
    return rapi::bytesOf(rapi::WireType::I16, std::int64_t {value});
}

inline Bytes i32(std::int32_t value)
{
    return rapi::bytesOf(rapi::WireType::I32, std::int64_t {value});
}

inline Bytes f64(double value)
{
    return rapi::bytesOf(rapi::WireType::F64, value);
}

// Adds no padding or alignment; callers spell out the padding bytes they expect.
inline Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace module_orcad::rapi_test
