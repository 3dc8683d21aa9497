#pragma once
// The eight 32 x 32 pictures of the folder tree's image list, by position from 1: a sheet and
// pencil, a computer, a floppy drive, a hard drive, a network drive, a CD-ROM drive, a closed and
// an open folder. Silver is their background, the image list's mask colour.

#include "platform/activex/OleObjects.h"

namespace xdirtree {

inline constexpr int kFolderIconCount = 8;

ComPtr<IPictureDisp> FolderIcon(int position);

} // namespace xdirtree
