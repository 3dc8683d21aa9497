#pragma once
// The control container's property page: nothing to configure, only the About box.

#include "controls/XHostBox/CXContainer.h"
#include "platform/activex/COlePropertyPage.h"

class prpProps : public COlePropertyPage {
public:
    static constexpr UINT kAbout = 101;

    static ServerModule& serverModule() { return CXContainer::serverModule(); }

    prpProps();

protected:
    void OnCreatePage() override;
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};
