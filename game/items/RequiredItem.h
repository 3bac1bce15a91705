#pragma once
// One ingredient of a recipe: an item name and how many of it.

#include <cstdint>
#include <string>

namespace cw {

struct RequiredItem {
    std::string m_Name;
    int32_t m_Amount = 1;

    const std::string& Name() const { return m_Name; }
    int32_t Amount() const { return m_Amount; }
};

}  // namespace cw
