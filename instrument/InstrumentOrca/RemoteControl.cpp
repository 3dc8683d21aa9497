#include "instrument/InstrumentOrca/RemoteControl.h"

namespace instrument_orca {

namespace {

HRESULT copyText(const char16_t* text, BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = SysAllocString(text);
    return *pVal ? S_OK : E_OUTOFMEMORY;
}

} // namespace

HRESULT IIcRemoteServerImpl::GetCommandModelFile(BSTR* pVal)
{
    return copyText(u"CmdOrca.xml", pVal);
}

HRESULT IIcRemoteServerImpl::GetOptions(BSTR* pVal)
{
    return copyText(u"NO OPTIONS", pVal);
}

HRESULT IIcRemoteServerImpl::TakePendingError(BSTR* Text, LONG* Code)
{
    if (!Text || !Code)
        return E_POINTER;
    std::lock_guard lock(m_replyLock);
    *Code = m_pendingCode;
    *Text = m_pendingText.copy();
    m_pendingCode = 0;
    m_pendingText = nullptr;
    return S_OK;
}

Bstr IIcRemoteServerImpl::identificationText(BSTR serialNumber, BSTR firmwareVersion)
{
    std::u16string text = u"Rera Micro-Photonic Devices Inc.,";
    text += u",";
    text += Bstr(serialNumber).view();
    text += u",";
    text += Bstr(firmwareVersion).view();
    return Bstr(std::u16string_view(text));
}

HRESULT IIcScpiModelImpl::Preset()
{
    for (Group& group : m_groups) {
        group[kEvent] = 0;
        group[kPositive] = 0xFFFF;
        group[kNegative] = 0;
    }
    clearPendingCode();
    return S_OK;
}

HRESULT IIcScpiModelImpl::Clear()
{
    for (Group& group : m_groups)
        group[kEvent] = 0;
    clearPendingCode();
    return S_OK;
}

HRESULT IIcScpiModelImpl::ClearEnables()
{
    for (Group& group : m_groups)
        group[kEnable] = 0;
    return S_OK;
}

HRESULT IIcScpiModelImpl::read(int group, Register which, USHORT* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_groups[group][which];
    return S_OK;
}

HRESULT IIcScpiModelImpl::readEvent(int group, USHORT* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = std::exchange(m_groups[group][kEvent], USHORT(0));
    return S_OK;
}

HRESULT IIcScpiModelImpl::write(int group, Register which, USHORT value)
{
    m_groups[group][which] = value;
    return S_OK;
}

} // namespace instrument_orca
