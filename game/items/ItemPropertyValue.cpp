/*
 * Keeps a typed property value by giving each payload kind its own field and checking a payload
 * against a tag before storing it. The payload constructor and SetValue both rely on Store, which
 * compares the variant's index with PayloadIndexFor; both treat Sound apart. A successful SetValue
 * ends by sending Changed, while construction sends nothing. ToString reads the field selected by
 * the stored tag, whatever tag SetValue was last given.
 */
#include "game/items/ItemPropertyValue.h"

#include "engine/core/Log.h"

namespace cw::ItemProperty {

namespace {
// The payload alternative each tag expects (index into Payload).
constexpr size_t PayloadIndexFor(ItemProperty::Type type) {
    // The numbers must follow the order of the alternatives in Payload: std::monostate is 0, bool
    // is 1, and so on up to SoundClip at 9. If the two drift apart, Store's index check can pass
    // and std::get then throws.
    switch (type) {
        case ItemProperty::Type::Bool:
            return 1;
        case ItemProperty::Type::Int:
            return 2;
        case ItemProperty::Type::IntRange:
            return 3;
        case ItemProperty::Type::RandomInt:
            return 4;
        case ItemProperty::Type::Float:
            return 5;
        case ItemProperty::Type::FloatRange:
            return 6;
        case ItemProperty::Type::RandomFloat:
            return 7;
        case ItemProperty::Type::String:
            return 8;
        case ItemProperty::Type::Sound:
            return 9;
        default:
            return 0;
    }
}
}  // namespace

Value::Value(std::string name, ItemProperty::Type type) : m_Name(std::move(name)), m_Type(type) {}

Value::Value(std::string name, ItemProperty::Type type, const Payload& payload)
    : m_Name(std::move(name)), m_Type(type) {
    if (payload.index() == 0) return;  // no payload given: the defaults
    // Sound is handled here because Store has no case for it and would report success without
    // filling m_Sound. None has no field to fill, so its payload is dropped.
    if (type == ItemProperty::Type::None || type == ItemProperty::Type::Sound) {
        if (type == ItemProperty::Type::Sound && payload.index() == PayloadIndexFor(type))
            m_Sound = std::get<SoundClip>(payload);
        return;
    }
    if (!Store(type, payload))
        Log::Error("[ItemProperty] - The payload given for the property '" + m_Name +
                   "' is not of the kind " + std::string(TypeName(type)) + ".");
}

std::unique_ptr<Value> Value::GetClone() const {
    auto clone = std::make_unique<Value>();
    // Copying is deleted, so the fields are carried over one by one; a field added to the class
    // but not here would have its default in the clone. Changed is not carried over, so listeners
    // of the original hear nothing from the clone.
    clone->m_RuntimeType = m_RuntimeType;
    clone->m_Name = m_Name;
    clone->m_Type = m_Type;
    clone->m_Bool = m_Bool;
    clone->m_Int = m_Int;
    clone->m_IntRange = m_IntRange;
    clone->m_RandomInt = m_RandomInt;
    clone->m_Float = m_Float;
    clone->m_FloatRange = m_FloatRange;
    clone->m_RandomFloat = m_RandomFloat;
    clone->m_String = m_String;
    clone->m_Sound = m_Sound;
    return clone;
}

bool Value::Store(ItemProperty::Type type, const Payload& value) {
    // Must come before the std::get calls, which throw on the wrong alternative.
    if (value.index() != PayloadIndexFor(type)) return false;
    switch (type) {
        case ItemProperty::Type::Bool:
            m_Bool = std::get<bool>(value);
            break;
        case ItemProperty::Type::Int:
            m_Int = std::get<ItemProperty::Int>(value);
            break;
        case ItemProperty::Type::IntRange:
            m_IntRange = std::get<ItemProperty::IntRange>(value);
            break;
        case ItemProperty::Type::RandomInt:
            m_RandomInt = std::get<ItemProperty::RandomInt>(value);
            break;
        case ItemProperty::Type::Float:
            m_Float = std::get<ItemProperty::Float>(value);
            break;
        case ItemProperty::Type::FloatRange:
            m_FloatRange = std::get<ItemProperty::FloatRange>(value);
            break;
        case ItemProperty::Type::RandomFloat:
            m_RandomFloat = std::get<ItemProperty::RandomFloat>(value);
            break;
        case ItemProperty::Type::String:
            m_String = std::get<std::string>(value);
            break;
        default:
            break;
    }
    return true;
}

void Value::SetValue(ItemProperty::Type type, const Payload& value) {
    if (type == ItemProperty::Type::None) return;
    // False for Sound, so the value is not looked at and Changed is still sent below. Given Float
    // on a value whose stored tag is Int, m_Float is replaced and ToString goes on printing m_Int.
    const bool storesPayload = PayloadIndexFor(type) != 0 && type != ItemProperty::Type::Sound;
    if (storesPayload && !Store(type, value)) {
        Log::Error("[ItemProperty] - SetValue was given a payload that is not of the kind " +
                   std::string(TypeName(type)) + " for the property '" + m_Name + "'; nothing was changed.");
        return;
    }
    // Sent after the store, so listeners read the new payload. Nothing is compared with the old
    // one, so setting an equal value is announced too.
    Changed.Send(*this);
}

std::string Value::ToString() const {
    switch (m_Type) {
        case ItemProperty::Type::Bool:
            return m_Bool ? "True" : "False";
        case ItemProperty::Type::Int:
            return m_Int.ToString();
        case ItemProperty::Type::IntRange:
            return m_IntRange.ToString();
        case ItemProperty::Type::RandomInt:
            return m_RandomInt.ToString();
        case ItemProperty::Type::Float:
            return m_Float.ToString();
        case ItemProperty::Type::FloatRange:
            return m_FloatRange.ToString();
        case ItemProperty::Type::RandomFloat:
            return m_RandomFloat.ToString();
        case ItemProperty::Type::String:
            return m_String;
        default:
            return m_Name;
    }
}

}  // namespace cw::ItemProperty
