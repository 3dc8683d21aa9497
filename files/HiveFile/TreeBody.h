#pragma once

#include "files/HiveFile/TreeNode.h"
#include "files/HiveFile/TreeResult.h"

#include <cstdint>
#include <span>
#include <vector>

// The decoded body of a tree image: the root's child table, then one record per node, depth
// first (offset of the name, kind, data size, offset of the data; the data; the name with its
// NUL), then 8 zero bytes. Offsets count from the first byte of the body.

// The body size of the tree under root.
std::uint64_t treeBodySize(const TreeNode& root);

// The body of the tree under root; false when it would not fit the 32-bit sizes of the image.
bool writeTreeBody(const TreeNode& root, std::vector<std::uint8_t>& body);

// Builds the tree held in body under root. With keepSlots, folders keep their stored tables,
// empty slots where they were (the read-only form); otherwise children fill the first slots.
// Every offset and size is checked against the body; a record reached twice is refused.
TreeResult readTreeBody(std::span<const std::uint8_t> body, bool keepSlots, TreeNode& root);
