#pragma once
// The body image of a node tree, checked against the size the writer announces.

#include "files/HiveFile/NodeTree.h"
#include "files/HiveFile/TreeBody.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace hive_test {

inline std::vector<std::uint8_t> bodyOf(const CNodeTree& tree)
{
    std::vector<std::uint8_t> body;
    EXPECT_TRUE(writeTreeBody(tree.root(), body));
    EXPECT_EQ(body.size(), treeBodySize(tree.root()));
    return body;
}

} // namespace hive_test
