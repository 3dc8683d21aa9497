/*
 * Remembers where each control stood and how large its parent's client area was, then moves the
 * controls after the parent has changed size. Add and Update take this baseline through Record,
 * and Apply works from it rather than from the last move, so rounding does not build up over
 * repeated resizing. The control pointers are not owned and must stay valid while listed.
 */
#include "app/Duve/results/CXAutoMoveList.h"

void CXAutoMoveList::Record(Item& item)
{
    CWnd* parent = item.control->GetParent();
    item.control->GetWindowRect(&item.rect);
    parent->ScreenToClient(&item.rect);
    parent->GetClientRect(&item.parent);
}

void CXAutoMoveList::Add(CWnd* control, int mode)
{
    Item item;
    item.control = control;
    item.mode = mode;
    // A control without a window is listed without a baseline; Update has to supply one once the
    // window exists.
    if (control && control->GetSafeHwnd())
        Record(item);
    m_items.push_back(item);
}

void CXAutoMoveList::Update(CWnd* control, int mode)
{
    for (auto& item : m_items) {
        if (item.control != control)
            continue;
        Record(item);
        if (mode != -1)
            item.mode = mode;
    }
}

void CXAutoMoveList::Apply()
{
    for (const auto& item : m_items) {
        if (!item.control || !item.control->GetSafeHwnd() || item.mode == 0)
            continue;
        CWnd* parent = item.control->GetParent();
        CRect now, client;
        item.control->GetWindowRect(&now);
        parent->ScreenToClient(&now);
        parent->GetClientRect(&client);
        int left = now.left;
        int top = now.top;
        // The distance to the bottom edge is kept: top 300 in a height of 400 becomes 300 - 400 +
        // 500 = 400 when the height grows to 500.
        if (item.mode & KeepBottom)
            top = item.rect.top - item.parent.bottom + client.bottom;
        if (item.mode & KeepProportion) {
            // A parent recorded at zero width gives no ratio, so the control keeps its present
            // left. Otherwise left 100 of 400 becomes 200 at a width of 800.
            if (item.parent.right != 0)
                left = static_cast<int>(static_cast<double>(item.rect.left) / item.parent.right * client.right);
        } else if (item.mode & KeepRight) {
            left = item.rect.left - item.parent.right + client.right;
        }
        // The size is the present one, not the recorded one, so a control resized since then keeps
        // its new size.
        item.control->MoveWindow(left, top, now.Width(), now.Height(), TRUE);
    }
}
