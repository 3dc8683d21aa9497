#pragma once
// What a low injection level at the front-end connection may come from and what to do about it:
// texts only, closed with "Close".

#include "platform/framework/CDialog.h"

class CDialogLowInjInfo : public CDialog {
public:
    static constexpr UINT kTemplate = 245;

    explicit CDialogLowInjInfo(CWnd* parent) : CDialog(kTemplate, parent) { }
};
