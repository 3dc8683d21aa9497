#pragma once
// What the folder tree of the browsers is made of: its entries, the drives of the machine, the
// folders and files of one folder under a type filter, and a drive's free space as text. Paths
// are the file system's ("/media/stick/traces/"): the converter and the files it writes read them
// so; a path with a drive letter ("E:\traces") is taken as that drive's.

#include "platform/framework/CString.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct STRUCTDIRECTORY {
    enum Type { Root = -1, File = 0, Folder = 1, Removable = 2, Fixed = 3, Network = 4, CdRom = 5, RamDisk = 6 };
    static constexpr int kOpen = 1;

    CString name;
    std::vector<std::unique_ptr<STRUCTDIRECTORY>> children;
    int level = 0;
    int flags = 0;
    STRUCTDIRECTORY* parent = nullptr;
    int type = File;
    // A drive's mount point, so that its folders' paths are the file system's.
    std::string root;

    bool isOpen() const { return (flags & kOpen) != 0; }
    bool isDrive() const { return type >= Removable; }
};

namespace folder_entries {

// The drives as entries one level below the root: their letter and ":" as name, their kind as type.
std::vector<std::unique_ptr<STRUCTDIRECTORY>> ScanDrives();

struct FolderContent {
    std::vector<std::string> folders;
    std::vector<std::string> files;
};
// The folders (and, when asked, the files the filter admits) of a folder, each sorted in the
// collating order; "floppy" and hidden names are left out. Null when the folder cannot be read.
std::optional<FolderContent> ListFolder(const std::string& folder, const std::string& filter, bool files);
// Whether the filter ("*.trc;*.sor", "*.*") admits the file name: its extension from the last
// point, compared without case.
bool FilterAdmits(const std::string& filter, const std::string& name);

// "%.2f " and Bytes, Kb, Mb or Gb, dividing by 1024 while the number is above 1024.
CString FormatFreeSpace(ULONGLONG bytes);

// A path given with a drive letter, backslashes or slashes, as the file system's path.
std::string NativeFolderPath(const std::string& path);
// The folder of a path before its last part (the folder keeps its separator).
std::string FolderPart(const std::string& path);

// 1 to 80 characters (the edits allow no more) not starting with a blank, none of \ / " ' : ? < > | *.
bool IsValidBrowserName(const CString& name);

} // namespace folder_entries
