#pragma once
// The system's stock property pages, which controls name beside their own and the property frame
// makes itself: the font page (name, size in points and bold of the Font property), the colour
// page (BackColor and ForeColor, as numbers that may name system colours, for a control that has
// them) and the picture page. They write through the controls' dispatch interfaces when applied.

#include "platform/activex/COlePropertyPage.h"

#include <string>
#include <vector>

class CStockFontPage : public COlePropertyPage {
public:
    static constexpr UINT kName = 10;
    static constexpr UINT kSize = 11;
    static constexpr UINT kBold = 12;

    CStockFontPage();

protected:
    void OnCreatePage() override;
    void OnSelectionChanged() override;
    HRESULT OnApplyChanges() override;
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

class CStockColorPage : public COlePropertyPage {
public:
    static constexpr UINT kBackColor = 10;
    static constexpr UINT kForeColor = 11;

    CStockColorPage();

protected:
    void OnCreatePage() override;
    void OnSelectionChanged() override;
    HRESULT OnApplyChanges() override;
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

// The picture page: one of the control's picture properties (those it takes by reference, apart
// from its font) and an image file to load into it; an empty file name clears the picture.
class CStockPicturePage : public COlePropertyPage {
public:
    static constexpr UINT kProperty = 10;
    static constexpr UINT kFile = 11;

    CStockPicturePage();

protected:
    void OnCreatePage() override;
    void OnSelectionChanged() override;
    HRESULT OnApplyChanges() override;
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    std::vector<std::u16string> m_properties;
};

// The stock page of that class id; null for any other.
ComPtr<IPropertyPage> CreateStockPropertyPage(REFCLSID clsid);
