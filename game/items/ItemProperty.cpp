/*
 * Turns property type tags into their authored names and back, and supplies the clamping, ratios,
 * random draws and display texts of the small number kinds. Each number kind works on its own
 * fields alone.
 */
#include "game/items/ItemProperty.h"

#include <algorithm>
#include <array>

#include "engine/core/NumberText.h"
#include "engine/core/Random.h"

namespace cw::ItemProperty {

namespace {
// The position in this table is the numeric value of Type, in both directions (6 is "FloatRange"),
// so the order must follow the enum.
constexpr std::array<std::string_view, 10> kTypeNames = {
    "None", "Bool", "Int", "IntRange", "RandomInt", "Float", "FloatRange", "RandomFloat", "String", "Sound"};
}

std::string_view TypeName(Type type) {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= static_cast<int32_t>(kTypeNames.size())) return kTypeNames[0];
    return kTypeNames[static_cast<size_t>(index)];
}

// `type` is left untouched when no name matches.
bool TryParseType(std::string_view text, Type& type) {
    for (size_t i = 0; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == text) {
            type = static_cast<Type>(i);
            return true;
        }
    }
    return false;
}

float Int::Ratio() const {
    // Converted before dividing, so 5 of 10 gives 0.5 and not 0.
    return static_cast<float>(m_Current) / static_cast<float>(m_Default);
}
std::string Int::ToString() const {
    return FormatInt(m_Current);
}

void IntRange::SetCurrent(int32_t value) {
    // Not std::clamp: an authored range with Min > Max must not be undefined behaviour.
    m_Current = std::min(std::max(value, m_Min), m_Max);
}
// Min plays no part: 5 in a range from 5 to 10 gives 0.5, not 0.
float IntRange::Ratio() const {
    return static_cast<float>(m_Current) / static_cast<float>(m_Max);
}
std::string IntRange::ToString() const {
    return FormatInt(m_Current) + " / " + FormatInt(m_Max);
}

int32_t RandomInt::RandomValue() const {
    return Random::Range(m_Min, m_Max);
}
std::string RandomInt::ToString() const {
    return FormatInt(m_Min) + " - " + FormatInt(m_Max);
}

std::string Float::ToString() const {
    return FormatFloat(m_Current);
}

void FloatRange::SetCurrent(float value) {
    m_Current = std::min(std::max(value, m_Min), m_Max);
}
std::string FloatRange::ToString() const {
    return FormatFloat(m_Current) + " / " + FormatFloat(m_Max);
}

float RandomFloat::RandomValue() const {
    return Random::Range(m_Min, m_Max);
}
std::string RandomFloat::ToString() const {
    return FormatFloat(m_Min) + " - " + FormatFloat(m_Max);
}

}  // namespace cw::ItemProperty
