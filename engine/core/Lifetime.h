#pragma once
// Ties records kept elsewhere (a listener registration, a stored callback) to the life of
// the object they point at. The object keeps an intrusive chain of links; when it dies,
// each link is detached and its cut function tells the holder of the record to drop it.
// Nothing is allocated here and nothing is paid while the object lives.

namespace cw {

class Lifetime;

/// One record tied to a `Lifetime`. Its holder owns it and detaches it before freeing it.
struct LifetimeLink {
    /// Called once when the target dies, after the link was detached; may free the link.
    using CutFunction = void (*)(LifetimeLink& link);

    CutFunction cut = nullptr;
    const Lifetime* target = nullptr;  // null while detached
    LifetimeLink* prev = nullptr;
    LifetimeLink* next = nullptr;
};

class Lifetime {
public:
    Lifetime() = default;
    // A copy is a different object: it carries no links (nor may a link move with it).
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { CutLinks(); }

    /// Ties `link` to this object (detaching it from any other first).
    void Attach(LifetimeLink& link) const;
    /// Unties `link`; nothing happens when it is not tied.
    static void Detach(LifetimeLink& link);
    /// Cuts every link now, as if the object died (idempotent).
    void CutLinks();
    /// True when at least one link is tied to this object.
    bool HasLinks() const { return m_links != nullptr; }

private:
    // Links change without changing what the object is: a const receiver can be linked.
    mutable LifetimeLink* m_links = nullptr;
};

}  // namespace cw
