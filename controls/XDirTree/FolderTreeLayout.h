#pragma once
// Where the folder tree's parts go, in pixels of its client area: with the Select button, the tree
// inside the frame above the button, which is centred at the foot; without it, the tree alone.

#include "platform/gdi/GdiTypes.h"

namespace xdirtree {

struct FolderTreeLayout {
    RECT tree{};
    bool buttonShown = false;
    POINT button{};
};

// A client area too small for the button leaves the tree empty rather than of a negative size.
FolderTreeLayout ArrangeFolderTree(int width, int height, SIZE button, bool showSelect);

} // namespace xdirtree
