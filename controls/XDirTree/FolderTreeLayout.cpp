#include "controls/XDirTree/FolderTreeLayout.h"

#include <algorithm>

namespace xdirtree {

FolderTreeLayout ArrangeFolderTree(int width, int height, SIZE button, bool showSelect)
{
    FolderTreeLayout layout;
    if (!showSelect) {
        layout.tree = {0, 0, width, height};
        return layout;
    }
    layout.buttonShown = true;
    layout.button = {width / 2 - button.cx / 2, height - button.cy - 5};
    const int treeWidth = std::max(0, width - 8);
    const int treeHeight = std::max(0, height - button.cy - 14);
    layout.tree = {4, 4, 4 + treeWidth, 4 + treeHeight};
    return layout;
}

} // namespace xdirtree
