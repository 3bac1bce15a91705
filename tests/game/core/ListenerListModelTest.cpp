// The listener list against a plain model that copies the list at the start of every
// dispatch: random scripts of additions, removals and nested sends, made from inside the
// listeners, must call the same listeners in the same order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "game/core/Message.h"

namespace cw {
namespace {

enum class Action { None, Add, Remove, Send };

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
    struct Receiver {
        RealList* list;
        int id;
        void On() { list->OnCall(id); }
    };
    explicit RealList(ScriptRun& run) : m_run(run) {
        for (int i = 0; i < kReceivers; ++i) m_receivers.push_back({this, i});
    }
    void Add(int id) { m_message.AddListener(Listener(id)); }
    void Remove(int id) { m_message.RemoveListener(Listener(id)); }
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
    }

private:
    Message<>::Listener Listener(int id) { return Message<>::Listener::Bind<&Receiver::On>(&m_receivers[static_cast<size_t>(id)]); }
    ScriptRun& m_run;
    std::vector<Receiver> m_receivers;
    Message<> m_message;
};

class ModelList {
public:
    explicit ModelList(ScriptRun& run) : m_run(run) {}
    void Add(int id) { m_ids.push_back(id); }
    void Remove(int id) {
        auto it = std::find(m_ids.rbegin(), m_ids.rend(), id);
        if (it != m_ids.rend()) m_ids.erase(std::next(it).base());
    }
    void Send() {
        ++m_run.depth;
        const std::vector<int> snapshot = m_ids;
        for (int id : snapshot) OnCall(id);
        --m_run.depth;
    }
    void OnCall(int id) {
        m_run.trace.push_back(id);
        if (m_run.trace.size() > kMaxCalls) return;
        const Step& s = m_run.NextStep();
        if (s.action == Action::Add) Add(s.id);
        if (s.action == Action::Remove) Remove(s.id);
        if (s.action == Action::Send && m_run.depth < kMaxDepth) Send();
    }

private:
    ScriptRun& m_run;
    std::vector<int> m_ids;
};

TEST(ListenerListModel, RandomEditsDuringDispatchMatchACopyingList) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::vector<Step> script(64);
        for (Step& s : script) {
            const int r = static_cast<int>(rng() % 10);
            s.action = r < 4 ? Action::None : r < 6 ? Action::Add : r < 9 ? Action::Remove : Action::Send;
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

}  // namespace
}  // namespace cw
