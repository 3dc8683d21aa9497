#pragma once
// The big list with one data pointer per row, kept in row order beside the list's items (an item's
// own data would go stale as rows are inserted above it).

#include "app/Duve/files/CBigListCtrlDuve.h"

#include <vector>

class CBigParamListCtrlDuve : public CBigListCtrlDuve {
public:
    // At `position` (-1: the end); inserting at 0 makes row 0 current. Returns the position.
    int Insert(int position, void* data);
    // The current row stays among the rows left.
    void Delete(int row);
    virtual void Clear();

    void* GetRowData(int row) const;
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }

private:
    std::vector<void*> m_rows;
};
