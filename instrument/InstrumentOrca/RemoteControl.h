#pragma once
// The instrument's side of the platform's remote control: the remote server's own data (its
// pending error, which nothing in the instrument records into) and the two groups of SCPI status
// registers. The members that need the instrument (identification, fault text, restore) are the
// instrument's own.

#include "platform/com/Bstr.h"
#include "platform/moniker/BeaconTypes.h"

#include <array>
#include <mutex>

namespace instrument_orca {

class IIcRemoteServerImpl : public IIcRemoteServer {
public:
    HRESULT GetCommandModelFile(BSTR* pVal) override;
    HRESULT GetOptions(BSTR* pVal) override;
    HRESULT Reserved1() override { return E_NOTIMPL; }
    HRESULT Reserved2() override { return E_NOTIMPL; }
    HRESULT Reserved3() override { return E_NOTIMPL; }
    HRESULT Reserved4() override { return E_NOTIMPL; }
    HRESULT TakePendingError(BSTR* Text, LONG* Code) override;

    void resetPendingCode()
    {
        std::lock_guard lock(m_replyLock);
        m_pendingCode = 0;
    }

protected:
    // "Rera Micro-Photonic Devices Inc.," the model text, ",", the serial number, ",", the firmware.
    static Bstr identificationText(BSTR serialNumber, BSTR firmwareVersion);

private:
    std::mutex m_replyLock;
    LONG m_pendingCode = 0;
    Bstr m_pendingText;
    Bstr m_modelText;
};

class IIcScpiModelImpl : public IIcScpiModel {
public:
    HRESULT Preset() override;
    HRESULT Clear() override;
    HRESULT ClearEnables() override;
    HRESULT GetCondition1(USHORT* pVal) override { return read(0, kCondition, pVal); }
    HRESULT ReadEvent1(USHORT* pVal) override { return readEvent(0, pVal); }
    HRESULT GetEnable1(USHORT* pVal) override { return read(0, kEnable, pVal); }
    HRESULT SetEnable1(USHORT newVal) override { return write(0, kEnable, newVal); }
    HRESULT GetPositiveTransition1(USHORT* pVal) override { return read(0, kPositive, pVal); }
    HRESULT SetPositiveTransition1(USHORT newVal) override { return write(0, kPositive, newVal); }
    HRESULT GetNegativeTransition1(USHORT* pVal) override { return read(0, kNegative, pVal); }
    HRESULT SetNegativeTransition1(USHORT newVal) override { return write(0, kNegative, newVal); }
    HRESULT GetCondition2(USHORT* pVal) override { return read(1, kCondition, pVal); }
    HRESULT ReadEvent2(USHORT* pVal) override { return readEvent(1, pVal); }
    HRESULT GetEnable2(USHORT* pVal) override { return read(1, kEnable, pVal); }
    HRESULT SetEnable2(USHORT newVal) override { return write(1, kEnable, newVal); }
    HRESULT GetPositiveTransition2(USHORT* pVal) override { return read(1, kPositive, pVal); }
    HRESULT SetPositiveTransition2(USHORT newVal) override { return write(1, kPositive, newVal); }
    HRESULT GetNegativeTransition2(USHORT* pVal) override { return read(1, kNegative, pVal); }
    HRESULT SetNegativeTransition2(USHORT newVal) override { return write(1, kNegative, newVal); }

protected:
    // Preset and clear also clear the remote server's pending error code.
    virtual void clearPendingCode() = 0;

private:
    enum Register { kCondition, kEvent, kEnable, kPositive, kNegative };
    using Group = std::array<USHORT, 5>;

    HRESULT read(int group, Register which, USHORT* pVal);
    HRESULT readEvent(int group, USHORT* pVal);
    HRESULT write(int group, Register which, USHORT value);

    std::array<Group, 2> m_groups{Group{0, 0, 0, 0xFFFF, 0}, Group{0, 0, 0, 0xFFFF, 0}};
};

} // namespace instrument_orca
