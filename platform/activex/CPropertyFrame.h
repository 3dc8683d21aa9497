#pragma once
// The property frame: a window with one tab per property page (made by class id; the stock font
// and colour pages come with the frame), the active
// page over the tabs and OK, Cancel and Apply below. Every page edits the same objects. Apply
// (enabled while a page reports changes) and OK have the dirty pages apply, in page order; a page
// that fails keeps the frame open on it.

#include "platform/activex/PropertyPageInterfaces.h"
#include "platform/com/ComObject.h"
#include "platform/framework/CWnd.h"

#include <span>
#include <vector>

class CPropertyFrame : public CWnd {
public:
    CPropertyFrame();
    ~CPropertyFrame() override;

    // Makes the pages and the window (shown when visible is set). Fails with the first page that
    // cannot be made, or E_INVALIDARG without pages.
    HRESULT Create(HWND owner, LPCTSTR caption, std::span<IUnknown* const> objects, std::span<const CLSID> pages,
        bool visible = true);
    // Runs the frame until OK or Cancel: IDOK or IDCANCEL.
    INT_PTR RunModal();

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    IPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    void SetActivePage(int index);
    bool IsApplyEnabled() const;
    // The frame's buttons.
    HRESULT ApplyNow();
    void OK();
    void Cancel();

    // A page reported a change of its status.
    void OnPageStatus(DWORD flags);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    void layout(SIZE largest);
    void end(INT_PTR result);

    std::vector<ComPtr<IPropertyPage>> m_pages;
    HWND m_tab = nullptr;
    RECT m_pageRect{};
    int m_active = -1;
    bool m_ended = false;
    INT_PTR m_result = IDCANCEL;
};

// Shows the pages over the objects in a modal frame owned by owner; S_OK when it closed.
HRESULT OleCreatePropertyFrame(HWND owner, UINT x, UINT y, LPCOLESTR caption, ULONG objectCount, IUnknown** objects,
    ULONG pageCount, const CLSID* pages, LCID locale, DWORD reserved, void* reserved2);
