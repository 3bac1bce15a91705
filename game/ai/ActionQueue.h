#pragma once
// A brain's plan: actions in the order they run, the head first. Plans are a handful of
// actions, so a vector whose storage is kept between plans serves (no allocation once warm).

#include <cstddef>
#include <vector>

namespace cw {

class Action;

class ActionQueue {
public:
    bool Empty() const { return m_Actions.empty(); }
    size_t Count() const { return m_Actions.size(); }
    /// The head (the action that runs now); the queue must not be empty.
    Action* Peek() const { return m_Actions.front(); }
    /// The action at `index` from the head.
    Action* At(size_t index) const { return m_Actions[index]; }
    void Enqueue(Action* action) { m_Actions.push_back(action); }
    /// Removes the head.
    void Dequeue() { m_Actions.erase(m_Actions.begin()); }
    void Clear() { m_Actions.clear(); }

    auto begin() const { return m_Actions.begin(); }
    auto end() const { return m_Actions.end(); }

private:
    std::vector<Action*> m_Actions;
};

}  // namespace cw
