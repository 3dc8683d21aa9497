#pragma once
// The switch channel to measure, chosen before a measurement through the optical switch: one
// large list of "Channel n", OK and Cancel. With no channel to offer, OK stays disabled and no
// channel is ever reported as chosen.

#include "ruro/Ruro/CBigList.h"

#include "platform/framework/CDialog.h"

#include <vector>

class CDialogSelectChannel : public CDialog {
public:
    static constexpr UINT kTemplate = 311;
    static constexpr int kNoChannel = -1;

    explicit CDialogSelectChannel(CWnd* parent);

    void AddChannel(unsigned channel) { m_channels.push_back(channel); }
    // After IDOK: the chosen channel; kNoChannel when there was none to choose.
    int GetSelectedChannel() const { return m_nSelectedChannel; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    std::vector<unsigned> m_channels;
    int m_nSelectedChannel = kNoChannel;
    CBigList m_list;
};
