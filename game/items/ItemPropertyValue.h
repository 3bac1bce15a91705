#pragma once
// One named property of an item: a type tag saying which payload is meaningful, the
// payloads themselves, and a message sent after every SetValue. Values are not copied
// implicitly: GetClone makes an independent value (with its own, empty message), which
// is how items get their own copies of a definition's defaults.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/core/Message.h"
#include "game/items/ItemProperty.h"

namespace cw::ItemProperty {

class Value;

/// A payload for SetValue and for authoring; the alternative must match the tag used.
using Payload = std::variant<std::monostate, bool, ItemProperty::Int, ItemProperty::IntRange,
                             ItemProperty::RandomInt, ItemProperty::Float, ItemProperty::FloatRange,
                             ItemProperty::RandomFloat, std::string, SoundClip>;

class Value {
public:
    Value() = default;
    /// A value named `name` whose tag is `type`, with default payloads.
    Value(std::string name, ItemProperty::Type type);
    /// A value named `name` whose tag is `type` and whose payload for that tag is `payload`
    /// (an empty payload keeps the defaults; one of another kind is ignored and logged).
    Value(std::string name, ItemProperty::Type type, const Payload& payload);
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    /// Sent after every SetValue (except with tag None), with this value.
    Message<Value> Changed;

    /// A new value with the same name, tags and payloads and its own, empty Changed.
    std::unique_ptr<Value> GetClone() const;
    /// Replaces the payload that `type` names with `value` (which must be of that kind) and
    /// sends Changed; None does nothing; Sound stores nothing but still sends Changed.
    /// The stored tag is never changed. A payload of another kind is a programming error:
    /// it is logged and nothing is stored or sent.
    void SetValue(ItemProperty::Type type, const Payload& value);
    /// The text form, chosen by the stored tag ("True", "3 / 10", "5 - 10", the name for None/Sound).
    std::string ToString() const;

    /// The run-time tag with its own storage; nothing sets it, so it reads None.
    ItemProperty::Type Type() const { return m_RuntimeType; }
    /// The stored tag: which payload is meaningful.
    ItemProperty::Type PayloadType() const { return m_Type; }
    const std::string& Name() const { return m_Name; }
    bool Bool() const { return m_Bool; }
    ItemProperty::Int Int() const { return m_Int; }
    ItemProperty::IntRange IntRange() const { return m_IntRange; }
    ItemProperty::RandomInt RandomInt() const { return m_RandomInt; }
    ItemProperty::Float Float() const { return m_Float; }
    ItemProperty::FloatRange FloatRange() const { return m_FloatRange; }
    ItemProperty::RandomFloat RandomFloat() const { return m_RandomFloat; }
    const std::string& String() const { return m_String; }
    const SoundClip& Sound() const { return m_Sound; }

private:
    /// Stores `value` in the field `type` names; false when the kinds differ.
    bool Store(ItemProperty::Type type, const Payload& value);

    ItemProperty::Type m_RuntimeType = ItemProperty::Type::None;
    std::string m_Name;
    ItemProperty::Type m_Type = ItemProperty::Type::None;
    bool m_Bool = false;
    ItemProperty::Int m_Int;
    ItemProperty::IntRange m_IntRange;
    ItemProperty::RandomInt m_RandomInt;
    ItemProperty::Float m_Float;
    ItemProperty::FloatRange m_FloatRange;
    ItemProperty::RandomFloat m_RandomFloat;
    std::string m_String;
    SoundClip m_Sound;
};

}  // namespace cw::ItemProperty

namespace cw {
/// An ordered list of property values owned by an item or a definition.
using PropertyValueList = std::vector<std::unique_ptr<ItemProperty::Value>>;
}  // namespace cw
