#pragma once
// The base of a control's property page: a window of its own size (given in twips) on which the
// page places its fields, the controls it edits, and the changed mark that enables the frame's
// Apply. A page writes OnCreatePage (its fields), OnSelectionChanged (load the fields from
// SelectedControls) and OnApplyChanges (write them back); Apply clears the mark when that
// succeeds.

#include "platform/activex/PropertyPageInterfaces.h"
#include "platform/com/ComObject.h"
#include "platform/framework/CWnd.h"

#include <string>
#include <vector>

class COlePropertyPage : public ObjectRoot, public IPropertyPage {
public:
    using Interfaces = InterfaceList<IPropertyPage>;

    COlePropertyPage(std::u16string title, SIZE twips);
    ~COlePropertyPage();

    HRESULT SetPageSite(IPropertyPageSite* site) override;
    HRESULT Activate(HWND parent, const RECT* rect, BOOL modal) override;
    HRESULT Deactivate() override;
    HRESULT GetPageInfo(PROPPAGEINFO* info) override;
    HRESULT SetObjects(ULONG count, IUnknown** objects) override;
    HRESULT Show(UINT cmdShow) override;
    HRESULT Move(const RECT* rect) override;
    HRESULT IsPageDirty() override;
    HRESULT Apply() override;

protected:
    virtual void OnCreatePage() { }
    virtual void OnSelectionChanged() { }
    virtual HRESULT OnApplyChanges() { return S_OK; }
    // Messages of the page window (commands and notifications of its fields); true when handled.
    virtual bool OnPageMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

    void SetChanged(bool changed = true);
    bool GetChanged() const { return m_changed; }
    const std::vector<ComPtr<IDispatch>>& SelectedControls() const { return m_objects; }
    CWnd& PageWindow() { return m_page; }

private:
    class PageSurface : public CWnd {
    public:
        explicit PageSurface(COlePropertyPage& owner) : m_owner(owner) { }

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        COlePropertyPage& m_owner;
    };

    std::u16string m_title;
    SIZE m_twips;
    PageSurface m_page;
    ComPtr<IPropertyPageSite> m_site;
    std::vector<ComPtr<IDispatch>> m_objects;
    bool m_changed = false;
};
