/*
 * Manages one stack with its own property values and passes their changes on to whoever watches
 * the item. An item made from a definition is bound and listening once constructed; one from
 * FromSavedCopy is neither until OnLoad finds its definition by id. After that, a SetValue on one
 * of its values sends that value's Changed, which On_PropertyChanged forwards as PropertyChanged.
 * Look-ups by name go through GetPropertyValue and so through CheckInitialized, which logs and
 * refuses while the item is unbound.
 */
#include "game/items/SavableItem.h"

#include <algorithm>

#include "engine/core/FormatText.h"
#include "engine/core/Log.h"
#include "game/items/ItemDatabase.h"

namespace cw {

namespace {
// Name returns a reference, so the fallback has to be an object that outlives the call.
const std::string kEmptyName;
}

SavableItem::SavableItem(ItemDataPtr data, int32_t currentInStack,
                         const PropertyValueList* customPropertyValues) {
    // Without a definition there is no stack size to clamp to; 1 keeps the count sane.
    const int32_t stackSize = data ? std::max(data->StackSize(), 1) : 1;
    // With a stack size of 20, a count of 50 becomes 20 and a count of 0 becomes 1. The
    // StackChanged sent here reaches nobody, since no listener can be attached yet.
    SetCurrentInStack(std::clamp(currentInStack, 1, stackSize));
    if (customPropertyValues)
        m_CurrentPropertyValues = CloneProperties(*customPropertyValues);
    else if (data)
        m_CurrentPropertyValues = CloneProperties(data->PropertyValues());
    // Moved only now, because the stack size and the default property values are read from data
    // above.
    m_ItemData = std::move(data);
    m_Initialized = true;
    ListenToProperties();
}

SavableItem::SavableItem(Unbound, ItemDataPtr storedDefinition, int32_t currentInStack,
                         PropertyValueList values)
    : m_ItemData(std::move(storedDefinition)),
      m_CurrentInStack(currentInStack),
      m_CurrentPropertyValues(std::move(values)) {}

SavableItem::~SavableItem() {
    StopListeningToProperties();
}

std::shared_ptr<SavableItem> SavableItem::FromSavedCopy(ItemDataPtr storedDefinition, int32_t currentInStack,
                                                        PropertyValueList propertyValues) {
    // The constructor is private, so std::make_shared could not call it. The count is stored as
    // given, without the clamping of the public constructor.
    return std::shared_ptr<SavableItem>(
        new SavableItem(Unbound{}, std::move(storedDefinition), currentInStack, std::move(propertyValues)));
}

int32_t SavableItem::Id() const {
    return m_ItemData ? m_ItemData->Id() : 0;
}
const std::string& SavableItem::Name() const {
    return m_ItemData ? m_ItemData->Name() : kEmptyName;
}

void SavableItem::SetCurrentInStack(int32_t count) {
    m_CurrentInStack = count;
    StackChanged.Send();
}

bool SavableItem::CheckInitialized() const {
    if (m_Initialized) return true;
    Log::Error(kNotInitializedError);
    return false;
}

bool SavableItem::HasProperty(std::string_view name) const {
    return GetPropertyValue(name) != nullptr;
}

ItemProperty::Value* SavableItem::GetPropertyValue(std::string_view name) const {
    if (!CheckInitialized()) return nullptr;
    // The first match wins, so a second value with the same name cannot be reached by name.
    for (const auto& value : m_CurrentPropertyValues)
        if (value && value->Name() == name) return value.get();
    return nullptr;
}

bool SavableItem::FindPropertyValue(std::string_view name, ItemProperty::Value*& value) const {
    value = nullptr;
    value = GetPropertyValue(name);
    return value != nullptr;
}

std::string SavableItem::GetDescription(int index) const {
    if (!m_ItemData || index < 0 || static_cast<size_t>(index) >= m_ItemData->Descriptions().size())
        return {};
    std::vector<std::string> texts;
    texts.reserve(m_CurrentPropertyValues.size());
    // Placeholders go by position, so a null value still adds an empty text: with a null in second
    // place, {2} keeps meaning the third value.
    for (const auto& value : m_CurrentPropertyValues)
        texts.push_back(value ? value->ToString() : std::string());
    std::string out;
    if (!TryFormatText(m_ItemData->Descriptions()[static_cast<size_t>(index)], texts, out)) {
        Log::Error(std::string(kDescriptionError) + Name());
        return {};
    }
    return out;
}

PropertyValueList SavableItem::CloneProperties(const PropertyValueList& values) {
    PropertyValueList clones;
    clones.reserve(values.size());
    for (const auto& value : values)
        if (value) clones.push_back(value->GetClone());
    return clones;
}

void SavableItem::OnLoad(const ItemDatabase* database) {
    if (!database) {
        Log::Error(kNullDatabaseError);
        return;
    }
    ItemDataPtr definition;
    // The look-up writes to a separate variable, so a miss leaves the stored definition in place
    // for the error text. On success only the definition is replaced; the saved count and property
    // values stay.
    if (m_ItemData && database->FindItemById(m_ItemData->Id(), definition)) {
        m_ItemData = std::move(definition);
        m_Initialized = true;
        ListenToProperties();
        return;
    }
    Log::Error(FormatText(kNotInDatabaseError, {Name()}));
}

void SavableItem::ListenToProperties() {
    // OnLoad may run more than once; never listen twice to the same values.
    if (m_Listening) return;
    const auto listener =
        Message<ItemProperty::Value>::Listener::Bind<&SavableItem::On_PropertyChanged>(this);
    for (const auto& value : m_CurrentPropertyValues)
        if (value) value->Changed.AddListener(listener);
    m_Listening = true;
}

void SavableItem::StopListeningToProperties() {
    if (!m_Listening) return;
    // Built from the same method and object as in ListenToProperties, so that it names the
    // listener added there.
    const auto listener =
        Message<ItemProperty::Value>::Listener::Bind<&SavableItem::On_PropertyChanged>(this);
    for (const auto& value : m_CurrentPropertyValues)
        if (value) value->Changed.RemoveListener(listener);
    m_Listening = false;
}

void SavableItem::On_PropertyChanged(const ItemProperty::Value& value) {
    PropertyChanged.Send(value);
}

}  // namespace cw
