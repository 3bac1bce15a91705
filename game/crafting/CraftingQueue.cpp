/*
 * Turns accepted craft requests into queue elements and passes the work from one to the next.
 * Start installs Try_CraftItem as the tryer; an accepted request clones the template, pays through
 * Initialize, and either begins at once or waits in m_Queue. An element's Complete leads to
 * StartNext, and so does its Cancel, through On_CraftingCanceled, when it is the active one. Begin
 * is the one place that sets m_ActiveElement.
 */
#include "game/crafting/CraftingQueue.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/crafting/CraftingRules.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"

namespace cw {

namespace {
using Tryer = Attempt<CraftData>::GenericTryerDelegate;
}  // namespace

void CraftingQueue::Start() {
    if (!m_Inventory) {
        Log::Error(std::string(kNoInventoryError));
        return;
    }
    if (QueueElement* element = m_QueueElementTemplate.Get()) element->GameObject().SetActive(false);
    m_Controller = Handle<InventoryController>(InventoryController::Instance());
    if (InventoryController* controller = m_Controller.Get())
        controller->CraftItem.SetTryer(Tryer::Bind<&CraftingQueue::Try_CraftItem>(this));
}

void CraftingQueue::OnDestroy() {
    // A queue that is gone accepts nothing (a stale tryer would point at freed memory).
    if (InventoryController* controller = m_Controller.Get())
        if (controller->CraftItem.HasTryer()) controller->CraftItem.SetTryer({});
}

int32_t CraftingQueue::ElementCount() const {
    int32_t count = 0;
    for (const QueueElement* element : GameObject().GetComponentsInChildren<QueueElement>())
        if (!element->IsDestroying()) ++count;
    return count;
}

QueueElement* CraftingQueue::ActiveElement() const {
    QueueElement* element = m_ActiveElement.Get();
    return element && !element->IsDestroying() ? element : nullptr;
}

bool CraftingQueue::Try_CraftItem(CraftData& craftData) {
    // Counted before the clone exists, so the request does not count itself: with a limit of 8,
    // seven present elements let an eighth in and eight refuse a ninth.
    const int32_t count = ElementCount();
    if (m_MaxElements <= count) return false;
    ItemContainer* inventory = m_Inventory.Get();
    QueueElement* original = m_QueueElementTemplate.Get();
    if (!inventory || !original || !craftData.Result) return false;
    // The queue would otherwise make items from nothing for a caller that did not check.
    if (!HasMaterialsFor(*craftData.Result, craftData.Amount, *inventory)) return false;

    Transform* parent = m_QueueParent ? &m_QueueParent->GetTransform() : &GetTransform();
    SceneObject* clone = Engine::Current().Instantiate(original->GameObject(), parent);
    QueueElement* element = clone ? clone->GetComponent<QueueElement>() : nullptr;
    if (!element) return false;
    clone->SetActive(true);
    clone->GetTransform().SetAsFirstSibling();
    clone->GetTransform().SetLocalPosition({0, 0, 0});
    clone->GetTransform().SetLocalScale({1, 1, 1});

    // Must come before Begin, since StartCrafting does nothing on an element that is not
    // initialised.
    element->Initialize(craftData, *inventory);
    element->Cancel.AddListener(
        Message<QueueElement>::Listener::Bind<&CraftingQueue::On_CraftingCanceled>(this));
    // New elements go in at the front and StartNext takes from the back: while A is working,
    // adding B and then C gives [C, B], and B runs next.
    if (count != 0) {
        m_Queue.insert(m_Queue.begin(), Handle<QueueElement>(element));
        return true;
    }
    Begin(*element);
    return true;
}

void CraftingQueue::StartNext() {
    // Entries whose element is gone (destroyed with the panel, say) are skipped.
    while (!m_Queue.empty()) {
        Handle<QueueElement> next = m_Queue.back();
        // Removed before Begin, because an element that finishes at once calls StartNext again
        // from inside it.
        m_Queue.pop_back();
        if (QueueElement* element = next.Get()) {
            Begin(*element);
            return;
        }
    }
}

void CraftingQueue::Begin(QueueElement& element) {
    // Set before StartCrafting: if the element finishes inside that call, the nested StartNext
    // stores its successor here, and a later assignment would overwrite it.
    m_ActiveElement = Handle<QueueElement>(&element);
    element.Complete.AddListener(Message<>::Listener::Bind<&CraftingQueue::StartNext>(this));
    element.StartCrafting();
}

void CraftingQueue::On_CraftingCanceled(const QueueElement& element) {
    auto it = std::find_if(m_Queue.begin(), m_Queue.end(),
                           [&](const Handle<QueueElement>& h) { return h.Get() == &element; });
    if (it != m_Queue.end()) m_Queue.erase(it);
    // A cancelled waiting element only leaves the list. The active one left it before it began, so
    // its cancel has to move the queue on.
    if (m_ActiveElement.Get() == &element) StartNext();
}

}  // namespace cw
