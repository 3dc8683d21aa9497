#pragma once
// Keeps chosen child controls of a resizable page anchored to the page's bottom edge (mode bit 2),
// its right edge (bit 8) or its width in proportion (bit 0x10, which wins over 8).

#include "platform/framework/CRect.h"
#include "platform/framework/CWnd.h"

#include <vector>

class CXAutoMoveList {
public:
    enum Mode { KeepBottom = 2, KeepRight = 8, KeepProportion = 0x10 };

    void Add(CWnd* control, int mode);
    // Records the control's place again; mode -1 keeps its mode.
    void Update(CWnd* control, int mode);
    void Apply();
    size_t GetCount() const { return m_items.size(); }

private:
    struct Item {
        CWnd* control = nullptr;
        int mode = 0;
        CRect rect;
        CRect parent;
    };
    static void Record(Item& item);

    std::vector<Item> m_items;
};
