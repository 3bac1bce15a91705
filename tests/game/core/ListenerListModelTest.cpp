// The listener list against a plain model that copies the list at the start of every
// dispatch: random scripts of additions, removals and nested sends, made from inside the
// listeners, must call the same listeners in the same order. With kills, a receiver also
// dies (and a new one takes its id): the model drops it from the list and from every
// dispatch still running, as a dead receiver must never be called.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Lifetime.h"
#include "game/core/Message.h"

namespace cw {
namespace {

enum class Action { None, Add, Remove, Send, Kill };

struct Step {
    Action action;
    int id;
};

constexpr int kReceivers = 5;
constexpr int kMaxDepth = 3;
constexpr size_t kMaxCalls = 4000;

// Shared by both runs: the trace, and the script consumed one step per listener call.
struct ScriptRun {
    const std::vector<Step>* script;
    std::vector<int> trace;
    size_t next = 0;
    int depth = 0;

    const Step& NextStep() { return (*script)[next++ % script->size()]; }
};

class RealList {
public:
    // A Lifetime: its registrations go when it dies.
    struct Receiver : Lifetime {
        Receiver(RealList* l, int i) : list(l), id(i) {}
        RealList* list;
        int id;
        void On() { list->OnCall(id); }
    };
    explicit RealList(ScriptRun& run) : m_run(run) {
        for (int i = 0; i < kReceivers; ++i) m_receivers.push_back(std::make_unique<Receiver>(this, i));
    }
    void Add(int id) { m_message.AddListener(Listener(id)); }
    void Remove(int id) { m_message.RemoveListener(Listener(id)); }
    void Kill(int id) { m_receivers[static_cast<size_t>(id)] = std::make_unique<Receiver>(this, id); }
    void Send() {
        ++m_run.depth;
        m_message.Send();
        --m_run.depth;
    }
    void OnCall(int id) {
        m_run.trace.push_back(id);
        if (m_run.trace.size() > kMaxCalls) return;
        const Step& s = m_run.NextStep();
        if (s.action == Action::Add) Add(s.id);
        if (s.action == Action::Remove) Remove(s.id);
        if (s.action == Action::Send && m_run.depth < kMaxDepth) Send();
        if (s.action == Action::Kill) Kill(s.id);
    }

private:
    Message<>::Listener Listener(int id) {
        return Message<>::Listener::Bind<&Receiver::On>(m_receivers[static_cast<size_t>(id)].get());
    }
    ScriptRun& m_run;
    // Declared before the message, so that they die after it: the list goes first at the end.
    std::vector<std::unique_ptr<Receiver>> m_receivers;
    Message<> m_message;
};

class ModelList {
public:
    explicit ModelList(ScriptRun& run) : m_run(run), m_generation(kReceivers, 0) {}
    void Add(int id) { m_ids.push_back({id, m_generation[static_cast<size_t>(id)]}); }
    void Remove(int id) {
        auto it = std::find_if(m_ids.rbegin(), m_ids.rend(), [id](const Entry& e) { return e.id == id; });
        if (it != m_ids.rend()) m_ids.erase(std::next(it).base());
    }
    void Kill(int id) {
        std::erase_if(m_ids, [id](const Entry& e) { return e.id == id; });
        ++m_generation[static_cast<size_t>(id)];
    }
    void Send() {
        ++m_run.depth;
        const std::vector<Entry> snapshot = m_ids;
        for (const Entry& e : snapshot)
            if (e.generation == m_generation[static_cast<size_t>(e.id)]) OnCall(e.id);
        --m_run.depth;
    }
    void OnCall(int id) {
        m_run.trace.push_back(id);
        if (m_run.trace.size() > kMaxCalls) return;
        const Step& s = m_run.NextStep();
        if (s.action == Action::Add) Add(s.id);
        if (s.action == Action::Remove) Remove(s.id);
        if (s.action == Action::Send && m_run.depth < kMaxDepth) Send();
        if (s.action == Action::Kill) Kill(s.id);
    }

private:
    struct Entry {
        int id;
        int generation;  // of the receiver it was registered to
    };
    ScriptRun& m_run;
    std::vector<Entry> m_ids;
    std::vector<int> m_generation;
};

// Runs 200 seeded scripts on both lists; with `kills`, one step in ten kills a receiver.
void RunScripts(bool kills) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::vector<Step> script(64);
        for (Step& s : script) {
            const int r = static_cast<int>(rng() % 10);
            s.action = r < 4 ? Action::None : r < 6 ? Action::Add : r < 9 ? Action::Remove : Action::Send;
            if (kills && r == 0) s.action = Action::Kill;
            s.id = static_cast<int>(rng() % kReceivers);
        }
        std::vector<int> initial(3 + rng() % 4);
        for (int& id : initial) id = static_cast<int>(rng() % kReceivers);

        ScriptRun realRun{&script, {}}, modelRun{&script, {}};
        RealList real(realRun);
        ModelList model(modelRun);
        for (int id : initial) {
            real.Add(id);
            model.Add(id);
        }
        for (int round = 0; round < 6; ++round) {
            real.Send();
            model.Send();
        }
        ASSERT_EQ(realRun.trace, modelRun.trace);
    }
}

TEST(ListenerListModel, RandomEditsDuringDispatchMatchACopyingList) {
    RunScripts(false);
}

TEST(ListenerListModel, ReceiversDyingDuringDispatchAreNeverCalled) {
    RunScripts(true);
}

}  // namespace
}  // namespace cw
