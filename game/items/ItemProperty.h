#pragma once
// The property model of item definitions: the payload type tags, the authoring
// catalogue entry and the small number kinds a property value can carry. The value
// object itself (name + payloads + change message) is ItemPropertyValue.h.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cw {
class AudioClip;
}

namespace cw::ItemProperty {

/// Which payload of a property value is meaningful (stored as a 32-bit int).
enum class Type : int32_t {
    None = 0,
    Bool = 1,
    Int = 2,
    IntRange = 3,
    RandomInt = 4,
    Float = 5,
    FloatRange = 6,
    RandomFloat = 7,
    String = 8,
    Sound = 9,
};

/// The tag's name as authored ("Int", "FloatRange", ...); "None" for unknown numbers.
std::string_view TypeName(Type type);
/// Parses an authored tag name (exact case); false when it names no tag.
bool TryParseType(std::string_view text, Type& type);

/// A sound payload: a clip shared with whoever plays it (empty = no clip).
using SoundClip = std::shared_ptr<const AudioClip>;

/// One entry of the database's property catalogue (what authoring offers).
struct Definition {
    std::string m_Name;
    Type m_Type = Type::None;
};

/// A whole number with the value it started at. Current is not clamped.
class Int {
public:
    Int() = default;
    Int(int32_t current, int32_t defaultValue) : m_Current(current), m_Default(defaultValue) {}

    int32_t Current() const { return m_Current; }
    void SetCurrent(int32_t value) { m_Current = value; }
    int32_t Default() const { return m_Default; }
    /// Current ÷ Default; a zero default gives an infinite or NaN result by design.
    float Ratio() const;
    /// Current as a decimal integer.
    std::string ToString() const;

    friend bool operator==(const Int&, const Int&) = default;

private:
    int32_t m_Current = 0;
    int32_t m_Default = 0;
};

/// A whole number kept within [Min, Max].
class IntRange {
public:
    IntRange() = default;
    IntRange(int32_t current, int32_t min, int32_t max) : m_Current(current), m_Min(min), m_Max(max) {}

    int32_t Current() const { return m_Current; }
    /// Stores `value` clamped into [Min, Max].
    void SetCurrent(int32_t value);
    int32_t Min() const { return m_Min; }
    void SetMin(int32_t value) { m_Min = value; }
    int32_t Max() const { return m_Max; }
    void SetMax(int32_t value) { m_Max = value; }
    /// Current ÷ Max (unguarded).
    float Ratio() const;
    /// "{Current} / {Max}".
    std::string ToString() const;

    friend bool operator==(const IntRange&, const IntRange&) = default;

private:
    int32_t m_Current = 0;
    int32_t m_Min = 0;
    int32_t m_Max = 0;
};

/// A range to draw whole numbers from, Max excluded.
class RandomInt {
public:
    RandomInt() = default;
    RandomInt(int32_t min, int32_t max) : m_Min(min), m_Max(max) {}

    int32_t Min() const { return m_Min; }
    void SetMin(int32_t value) { m_Min = value; }
    int32_t Max() const { return m_Max; }
    void SetMax(int32_t value) { m_Max = value; }
    /// Uniform in [Min, Max) (Min when both are equal), from the shared generator.
    int32_t RandomValue() const;
    /// "{Min} - {Max}".
    std::string ToString() const;

    friend bool operator==(const RandomInt&, const RandomInt&) = default;

private:
    int32_t m_Min = 0;
    int32_t m_Max = 0;
};

/// A number with the value it started at. Current is not clamped.
class Float {
public:
    Float() = default;
    Float(float current, float defaultValue) : m_Current(current), m_Default(defaultValue) {}

    float Current() const { return m_Current; }
    void SetCurrent(float value) { m_Current = value; }
    float Default() const { return m_Default; }
    /// Current ÷ Default (unguarded).
    float Ratio() const { return m_Current / m_Default; }
    /// Current in the invariant number format.
    std::string ToString() const;

    friend bool operator==(const Float&, const Float&) = default;

private:
    float m_Current = 0;
    float m_Default = 0;
};

/// A number kept within [Min, Max].
class FloatRange {
public:
    FloatRange() = default;
    FloatRange(float current, float min, float max) : m_Current(current), m_Min(min), m_Max(max) {}

    float Current() const { return m_Current; }
    /// Stores `value` clamped into [Min, Max].
    void SetCurrent(float value);
    float Min() const { return m_Min; }
    void SetMin(float value) { m_Min = value; }
    float Max() const { return m_Max; }
    void SetMax(float value) { m_Max = value; }
    /// Current ÷ Max (unguarded).
    float Ratio() const { return m_Current / m_Max; }
    /// "{Current} / {Max}".
    std::string ToString() const;

    friend bool operator==(const FloatRange&, const FloatRange&) = default;

private:
    float m_Current = 0;
    float m_Min = 0;
    float m_Max = 0;
};

/// A range to draw numbers from, both ends included.
class RandomFloat {
public:
    RandomFloat() = default;
    RandomFloat(float min, float max) : m_Min(min), m_Max(max) {}

    float Min() const { return m_Min; }
    void SetMin(float value) { m_Min = value; }
    float Max() const { return m_Max; }
    void SetMax(float value) { m_Max = value; }
    /// Uniform in [Min, Max], from the shared generator.
    float RandomValue() const;
    /// "{Min} - {Max}".
    std::string ToString() const;

    friend bool operator==(const RandomFloat&, const RandomFloat&) = default;

private:
    float m_Min = 0;
    float m_Max = 0;
};

}  // namespace cw::ItemProperty
