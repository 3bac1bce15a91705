/*
 * Pins down the order and number of life-cycle calls a component gets, and how objects are paused,
 * destroyed, searched for and carried across scene loads. Recorder components write each call as
 * "tag.Call" into one Journal owned by the fixture, so order can be compared between components as
 * well as within one. A test changes some state, runs frames and then counts or locates entries.
 * Several checks sit deliberately before or after a Frames call, because some effects are
 * immediate and others wait for the end of the frame.
 */
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

// Records every life-cycle call into a shared journal.
struct Journal {
    std::vector<std::string> calls;
    void Add(const std::string& who, const char* what) { calls.push_back(who + "." + what); }
    int Count(const std::string& entry) const {
        int n = 0;
        for (auto& c : calls) n += c == entry;
        return n;
    }
    // An entry that never came gives SIZE_MAX, larger than any real index, so a missing call on
    // the left of EXPECT_LT fails the check.
    size_t IndexOf(const std::string& entry) const {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == entry) return i;
        return SIZE_MAX;
    }
};

class Recorder : public Component {
public:
    Recorder(Journal& j, std::string tag) : m_j(&j), m_tag(std::move(tag)) {}
    void Awake() override { m_j->Add(m_tag, "Awake"); }
    void OnEnable() override { m_j->Add(m_tag, "OnEnable"); }
    void Start() override { m_j->Add(m_tag, "Start"); }
    void Update() override { m_j->Add(m_tag, "Update"); }
    void LateUpdate() override { m_j->Add(m_tag, "LateUpdate"); }
    void OnDisable() override { m_j->Add(m_tag, "OnDisable"); }
    void OnDestroy() override { m_j->Add(m_tag, "OnDestroy"); }

private:
    Journal* m_j;
    std::string m_tag;
};

class LifeCycle : public test::EngineFixture {
protected:
    Journal j;
};

TEST_F(LifeCycle, AwakeEnableStartThenUpdate) {
    SceneObject& o = Make();
    o.AddComponent<Recorder>(j, "a");
    Frames(2);
    // Two frames: Awake and OnEnable come first, Start once before the first Update, and the
    // second frame adds just an Update and a LateUpdate.
    const std::vector<std::string> expected = {"a.Awake",      "a.OnEnable", "a.Start",     "a.Update",
                                               "a.LateUpdate", "a.Update",   "a.LateUpdate"};
    EXPECT_EQ(j.calls, expected);
}

TEST_F(LifeCycle, LateUpdateRunsAfterEveryUpdateOfTheFrame) {
    Make("a").AddComponent<Recorder>(j, "a");
    Make("b").AddComponent<Recorder>(j, "b");
    Frames(1);
    // Both crossed checks are needed. If each component ran Update and LateUpdate together, the
    // order a.Update, a.LateUpdate, b.Update would pass this line and fail the next.
    EXPECT_LT(j.IndexOf("a.Update"), j.IndexOf("b.LateUpdate"));
    EXPECT_LT(j.IndexOf("b.Update"), j.IndexOf("a.LateUpdate"));
}

TEST_F(LifeCycle, InactiveObjectWakesWhenFirstActivated) {
    SceneObject& o = Make();
    // Deactivated before the component is added, so that even Awake is held back.
    o.SetActive(false);
    o.AddComponent<Recorder>(j, "a");
    Frames(3);
    EXPECT_TRUE(j.calls.empty());
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(j.Count("a.Awake"), 1);
    EXPECT_EQ(j.Count("a.Start"), 1);
    EXPECT_EQ(j.Count("a.Update"), 1);
}

TEST_F(LifeCycle, ChildOfInactiveParentWaitsForParent) {
    SceneObject& parent = Make("parent");
    parent.SetActive(false);
    SceneObject& child = Make("child", &parent.GetTransform());
    child.AddComponent<Recorder>(j, "c");
    EXPECT_FALSE(child.ActiveInHierarchy());
    Frames(1);
    EXPECT_TRUE(j.calls.empty());
    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
    // No frame has run since the parent was activated, so Awake must have happened inside
    // SetActive, reaching down to the child.
    EXPECT_EQ(j.Count("c.Awake"), 1);
}

TEST_F(LifeCycle, DeactivationDisablesAndReactivationEnablesWithoutAwakeOrStart) {
    SceneObject& o = Make();
    o.AddComponent<Recorder>(j, "a");
    Frames(1);
    o.SetActive(false);
    Frames(2);
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(j.Count("a.Awake"), 1);
    EXPECT_EQ(j.Count("a.Start"), 1);
    EXPECT_EQ(j.Count("a.OnDisable"), 1);
    EXPECT_EQ(j.Count("a.OnEnable"), 2);
    // One update before the pause and one after it; the two frames in between add nothing.
    EXPECT_EQ(j.Count("a.Update"), 2);  // none while inactive
}

TEST_F(LifeCycle, DisabledComponentWakesButDoesNotUpdate) {
    SceneObject& o = Make();
    o.SetActive(false);
    Recorder& r = o.AddComponent<Recorder>(j, "a");
    // Disabled while the object is still inactive, so the first activation finds a disabled
    // component: it gets Awake but neither OnEnable nor Start.
    r.SetEnabled(false);
    o.SetActive(true);
    Frames(2);
    EXPECT_EQ(j.calls, std::vector<std::string>{"a.Awake"});
    r.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(j.Count("a.Start"), 1);
    EXPECT_EQ(j.Count("a.Update"), 1);
}

TEST_F(LifeCycle, TemplateClonesWakeOnlyWhenComplete) {
    // A component that looks for its sibling in Awake must find it even if added later.
    struct Seeker : Component {
        bool found = false;
        void Awake() override { found = GameObject().FindDescendant("late") != nullptr; }
    };
    // The seeker is added before the child it looks for. If Awake ran as soon as a component was
    // added, found would stay false.
    engine->RegisterTemplate("thing", [](SceneObject& root) {
        root.AddComponent<Seeker>();
        root.GetScene().CreateObject("late", &root.GetTransform());
    });
    SceneObject* clone = engine->Instantiate("thing", {1, 2, 3});
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->GetComponent<Seeker>()->found);
    EXPECT_EQ(clone->GetTransform().Position(), (Vector3{1, 2, 3}));
    // An unknown template name gives null and leaves a log entry that contains the name.
    EXPECT_EQ(engine->Instantiate("missing"), nullptr);
    EXPECT_TRUE(log.sink->ContainsSubstring("missing"));
}

// ---------------------------------------------------------------- paused updates

TEST_F(LifeCycle, PausedUpdateLeavesTheUpdatePassUntilPutBack) {
    SceneObject& o = Make();
    Recorder& r = o.AddComponent<Recorder>(j, "a");
    Make("b").AddComponent<Recorder>(j, "b");
    Frames(1);
    EXPECT_EQ(engine->UpdateListCount(), 2u);

    // Takes the component out of the update list itself, so the count drops from 2 to 1 and a
    // paused component is not even visited.
    r.SetUpdatePaused(true);
    Frames(2);
    EXPECT_EQ(engine->UpdateListCount(), 1u);
    EXPECT_EQ(j.Count("a.Update"), 1);
    // One frame before the pause and two during it.
    EXPECT_EQ(j.Count("a.LateUpdate"), 3);  // only Update is paused

    // The pause outlasts disabling and enabling, and deactivating the object.
    r.SetEnabled(false);
    r.SetEnabled(true);
    o.SetActive(false);
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(j.Count("a.Update"), 1);
    EXPECT_EQ(engine->UpdateListCount(), 1u);

    r.SetUpdatePaused(false);
    r.SetUpdatePaused(false);  // twice is once
    Frames(2);
    // One update before the pause and two after it; the frame run while paused added none.
    EXPECT_EQ(j.Count("a.Update"), 3);
    // The other component ran in each of the 1 + 2 + 1 + 2 frames, undisturbed by the changes to
    // its neighbour.
    EXPECT_EQ(j.Count("b.Update"), 6);
    EXPECT_EQ(engine->UpdateListCount(), 2u);

    // Put back while disabled: it updates once enabled again, not before.
    r.SetUpdatePaused(true);
    r.SetEnabled(false);
    // Lifting the pause must not put a disabled component back in the pass; SetEnabled(true) has
    // to do that later.
    r.SetUpdatePaused(false);
    Frames(1);
    EXPECT_EQ(j.Count("a.Update"), 3);
    r.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(j.Count("a.Update"), 4);
}

TEST_F(LifeCycle, PausesFromStartAndFromUpdatesTakeEffectAtOnce) {
    // Pauses itself in Start, or after `updates` Updates; wakes `other` in its own Update.
    struct Sleeper : Component {
        // A limit of 0 means no pause, because updates is already 1 at the first comparison.
        int updates = 0, limit = 0;
        bool pauseInStart = false;
        Sleeper* other = nullptr;
        void Start() override {
            if (pauseInStart) SetUpdatePaused(true);
        }
        void Update() override {
            ++updates;
            // Runs in each update, so it also lifts a pause that is already lifted; that must not
            // enter the other component a second time.
            if (other) other->SetUpdatePaused(false);
            if (updates == limit) SetUpdatePaused(true);
        }
    };
    Sleeper& fromStart = Make("s").AddComponent<Sleeper>();
    fromStart.pauseInStart = true;
    Sleeper& afterTwo = Make("t").AddComponent<Sleeper>();
    afterTwo.limit = 2;
    Frames(4);
    // The pause set in Start already holds for the Update of that same frame.
    EXPECT_EQ(fromStart.updates, 0);
    // Pauses itself during its second update, so the last two of the four frames pass without it.
    EXPECT_EQ(afterTwo.updates, 2);
    EXPECT_EQ(engine->UpdateListCount(), 0u);

    // Put back from inside the pass: called from the next frame on, once a frame.
    Sleeper& waker = Make("w").AddComponent<Sleeper>();
    waker.other = &fromStart;
    Frames(1);  // the waker starts and wakes `fromStart` during the pass
    EXPECT_EQ(fromStart.updates, 0);
    Frames(3);
    // Three frames give exactly three updates. Had the repeated wake-ups added duplicate entries,
    // the number would be higher.
    EXPECT_EQ(fromStart.updates, 3);
    EXPECT_EQ(waker.updates, 4);
    // The waker and the component it woke; the one that stopped after two updates remains out.
    EXPECT_EQ(engine->UpdateListCount(), 2u);
}

// ---------------------------------------------------------------- destruction

TEST_F(LifeCycle, DestroyedObjectIsEmptyAfterTheFrameAndDestroyRunsOnce) {
    SceneObject& o = Make();
    Recorder& r = o.AddComponent<Recorder>(j, "a");
    Handle<SceneObject> ho(o);
    Handle<Recorder> hr(r);
    Frames(1);
    engine->Destroy(&o);
    // A second request for the same object must change nothing: OnDestroy and OnDisable are each
    // counted once below.
    engine->Destroy(&o);
    EXPECT_TRUE(ho);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    EXPECT_TRUE(ho == nullptr);
    EXPECT_EQ(j.Count("a.OnDestroy"), 1);
    EXPECT_EQ(j.Count("a.OnDisable"), 1);
}

TEST_F(LifeCycle, ChildrenDieWithTheirParent) {
    SceneObject& parent = Make("p");
    SceneObject& child = Make("c", &parent.GetTransform());
    SceneObject& grandchild = Make("g", &child.GetTransform());
    grandchild.AddComponent<Recorder>(j, "g");
    Handle<SceneObject> hc(child), hg(grandchild);
    // Only the top object is named; the grandchild two levels down must go too and still get its
    // OnDestroy.
    engine->Destroy(&parent);
    Frames(1);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hg);
    EXPECT_EQ(j.Count("g.OnDestroy"), 1);
    EXPECT_EQ(scene->ObjectCount(), 0u);
}

TEST_F(LifeCycle, DelayedDestructionWaitsForItsTime) {
    SceneObject& o = Make();
    Handle<SceneObject> h(o);
    // The checks fall at 0.4 and 0.6 seconds, clear of 0.5 itself, where summed steps of 0.1 could
    // round to either side.
    engine->Destroy(&o, 0.5f);
    Frames(1, 0.1f);
    EXPECT_TRUE(h);
    Frames(3, 0.1f);  // t = 0.4
    EXPECT_TRUE(h);
    Frames(2, 0.1f);  // t = 0.6
    EXPECT_FALSE(h);
}

TEST_F(LifeCycle, DestroyingOneComponentKeepsTheObject) {
    SceneObject& o = Make();
    Recorder& r = o.AddComponent<Recorder>(j, "a");
    Handle<Recorder> hr(r);
    engine->Destroy(&r);
    // Look-ups skip the component as soon as it is marked, while the object itself lets go of it
    // at the end of the frame.
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);  // hidden from look-ups at once
    Frames(1);
    EXPECT_FALSE(hr);
    EXPECT_EQ(o.Components().size(), 0u);
}

TEST_F(LifeCycle, StaleHandleToReusedSlotStaysEmpty) {
    Handle<SceneObject> stale;
    {
        SceneObject& o = Make();
        stale = Handle<SceneObject>(o);
        engine->Destroy(&o);
        Frames(1);
    }
    SceneObject& reused = Make();  // likely takes the freed slot
    // Whether or not the slot is reused, the old handle must stay empty. A handle that knew just
    // its slot would now point at the new object.
    EXPECT_FALSE(stale);
    EXPECT_FALSE(stale == Handle<SceneObject>(reused));
}

// ---------------------------------------------------------------- search and scenes

TEST_F(LifeCycle, DescendantSearchPrefersDirectChildThenDepthFirst) {
    SceneObject& root = Make("root");
    SceneObject& a = Make("a", &root.GetTransform());
    SceneObject& deepTarget = Make("target", &a.GetTransform());
    SceneObject& b = Make("b", &root.GetTransform());
    Make("target", &b.GetTransform());
    // At this point neither match is a direct child: one sits under a, the other under b. The
    // branch of a was added first, so its match wins.
    EXPECT_EQ(root.FindDescendant("target"), &deepTarget);  // first branch, depth first
    // Added last, after both branches, so it can win only if direct children are looked at before
    // the search goes deeper.
    SceneObject& direct = Make("target", &root.GetTransform());
    EXPECT_EQ(root.FindDescendant("target"), &direct);  // a direct child wins
    EXPECT_EQ(root.FindDescendant("nothing"), nullptr);
}

TEST_F(LifeCycle, SearchByTagAndTypeHonoursActivity) {
    SceneObject& a = Make("a");
    a.SetTag("Player");
    a.AddComponent<Recorder>(j, "a");
    SceneObject& b = Make("b");
    b.AddComponent<Recorder>(j, "b");
    b.SetActive(false);
    EXPECT_EQ(engine->FindWithTag("Player"), &a);
    EXPECT_EQ(engine->FindObjectsOfType<Recorder>().size(), 1u);
    // Passing true includes components on inactive objects, so b is counted as well.
    EXPECT_EQ(engine->FindObjectsOfType<Recorder>(true).size(), 2u);
    a.SetActive(false);
    EXPECT_EQ(engine->FindWithTag("Player"), nullptr);
    // Both objects are inactive by now, so the default search finds nothing.
    EXPECT_EQ(engine->FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifeCycle, SceneLoadKeepsPersistentObjects) {
    engine->RegisterScene("next", [](Scene& s) { s.CreateObject("fresh"); });
    SceneObject& keep = Make("keep");
    SceneObject& lose = Make("lose");
    engine->DontDestroyOnLoad(keep);
    Handle<SceneObject> hk(keep), hl(lose);
    // The return value tells only whether the name is registered; the old scene's objects are
    // still there on the next line.
    ASSERT_TRUE(engine->LoadScene("next"));
    EXPECT_TRUE(hl);  // loads happen at the end of the frame
    Frames(1);
    EXPECT_TRUE(hk);
    EXPECT_FALSE(hl);
    EXPECT_NE(engine->Find("fresh"), nullptr);
    EXPECT_EQ(engine->ActiveScene().Name(), "next");
    // An unregistered name is refused at once with false.
    EXPECT_FALSE(engine->LoadScene("nowhere"));
}

}  // namespace
}  // namespace cw
