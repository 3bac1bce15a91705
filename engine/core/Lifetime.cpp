#include "engine/core/Lifetime.h"

namespace cw {

void Lifetime::Attach(LifetimeLink& link) const {
    Detach(link);
    link.target = this;
    link.prev = nullptr;
    link.next = m_links;
    if (m_links) m_links->prev = &link;
    m_links = &link;
}

void Lifetime::Detach(LifetimeLink& link) {
    if (!link.target) return;
    if (link.prev)
        link.prev->next = link.next;
    else
        link.target->m_links = link.next;
    if (link.next) link.next->prev = link.prev;
    link.target = nullptr;
    link.prev = link.next = nullptr;
}

void Lifetime::CutLinks() {
    // A cut may free its link and may detach others: always take the head afresh.
    while (LifetimeLink* link = m_links) {
        Detach(*link);
        if (link->cut) link->cut(*link);
    }
}

}  // namespace cw
