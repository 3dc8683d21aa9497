#pragma once
// Names parameterised cases after the reason a table gives for them, so that a failure reads as a
// sentence rather than as a dump of the case's bytes.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

template<typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    std::string name;
    bool upper = true;
    for (char c : std::string(info.param.reason)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        upper = false;
    }
    return name;
}
