/*
 * Checks that an Engine with a StorageSystem gets component writes into the store file by the end
 * of each Step and after RunQuit. The fixture makes a file-backed store the current Prefs, and
 * FrameCounter writes to it from three callbacks. The tests then read the same path through a
 * separate read-only store, so they see what reached the file, not what is still pending in
 * memory.
 */
#include "engine/storage/StorageSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Prefs.h"
#include "tests/engine/storage/TempDir.h"

namespace cw {
namespace {

// Saves the way the game's components do: counts frames in Update, writes again in
// LateUpdate and once more when the application quits.
class FrameCounter : public Component {
public:
    void Update() override { Prefs().SetInt("frames", ++m_frames); }
    void LateUpdate() override { Prefs().SetInt("late", m_frames); }
    void OnApplicationQuit() override { Prefs().SetString("quit", "yes"); }

private:
    int m_frames = 0;
};

class StorageSystemTest : public ::testing::Test {
protected:
    StorageSystemTest() {
        OpenPrefs(path);
        engine.AddSystem<StorageSystem>();
        engine.CreateScene("test").CreateObject("saver").AddComponent<FrameCounter>();
    }
    ~StorageSystemTest() override { SetPrefs(nullptr); }

    // What another process would read from the file right now.
    int OnDisk(const std::string& key) {
        std::string error;
        const auto reader = KeyValueStore::OpenForReading(path, error);
        // A missing key gives -1 and a file that cannot be opened gives -2, so a failed comparison
        // tells the two apart.
        return reader ? reader->GetInt(key, -1) : -2;
    }

    ScopedLogCapture log;
    // Must stay above path, whose initializer calls it.
    test::TempDir dir;
    std::string path = dir.File("prefs.db");
    Engine engine;
};

TEST_F(StorageSystemTest, EveryFrameEndsWithItsWritesOnDisk) {
    for (int frame = 1; frame <= 3; ++frame) {
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(OnDisk("frames"), frame);
        EXPECT_EQ(OnDisk("late"), frame);
        EXPECT_FALSE(Prefs().HasPendingChanges());
    }
}

TEST_F(StorageSystemTest, QuittingSavesWhatTheQuitHandlersWrote) {
    engine.Step(1.0f / 60.0f);
    engine.RunQuit();
    std::string error;
    const auto reader = KeyValueStore::OpenForReading(path, error);
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_EQ(reader->GetString("quit"), "yes");
}

}  // namespace
}  // namespace cw
