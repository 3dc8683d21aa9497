#pragma once
// The knob's "Ticks" page: a working copy of the first selected knob's items, edited one at a time
// (caption and Enabled), added and deleted, and written back over all of the knob's items.

#include "controls/XRotary/RotaryModule.h"
#include "controls/XRotary/colKnobItems.h"
#include "platform/activex/COlePropertyPage.h"
#include "platform/com/ComObject.h"

namespace xrotary {

class Ticks : public COlePropertyPage, public RotaryObject {
public:
    enum Field : UINT {
        kTicks = 101,
        kAdd,
        kDelete,
        kCaption,
        kEnabled,
    };

    Ticks();
    ~Ticks();

    HWND Field(UINT id) { return ::GetDlgItem(PageWindow().m_hWnd, static_cast<int>(id)); }
    HWND Frame() const { return m_frame; }
    HWND CaptionLabel() const { return m_captionLabel; }

protected:
    void OnCreatePage() override;
    void OnSelectionChanged() override;
    HRESULT OnApplyChanges() override;
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    colKnobItems& ticks();
    void EnableTickEditors(bool enabled);
    void RefreshTickList();
    void clearEditors();
    // The selected entry, 0-based; -1 for none.
    int selected();
    void addTick(const std::u16string& caption, bool enabled);

    ComPtr<ComObject<colKnobItems>> m_colTicks;
    HWND m_frame = nullptr;
    HWND m_captionLabel = nullptr;
    HBRUSH m_captionBrush = nullptr;
    bool m_editorsEnabled = false;
};

} // namespace xrotary
