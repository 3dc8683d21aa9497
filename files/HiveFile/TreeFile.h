#pragma once

#include "files/HiveFile/NodeTree.h"
#include "files/HiveFile/TreeResult.h"

#include <cstdint>
#include <filesystem>
#include <vector>

// Tree files on disk. A file is written into a temporary beside it and renamed over it only when
// complete, so a failed save never leaves a half-written file where a good one was. Readers take
// a shared advisory lock and writers an exclusive one on the file, standing in for the Windows
// sharing modes (readers share with readers, nobody shares with a writer).

TreeResult SaveTreeToFile(const CNodeTree& tree, const std::filesystem::path& path, bool compress);
// The preview image first, then the main one, both compressed.
TreeResult SaveTreeWithPreview(const CNodeTree& preview, const CNodeTree& main, const std::filesystem::path& path);
// The main tree: the second image of a file with a preview, else the only one.
TreeResult LoadTreeFromFile(CNodeTree& tree, const std::filesystem::path& path, bool readOnly);
// The first image; NoPreview when the file holds only one (the tree then holds that one).
TreeResult LoadPreviewFromFile(CNodeTree& tree, const std::filesystem::path& path, bool readOnly);

TreeResult readTreeFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
