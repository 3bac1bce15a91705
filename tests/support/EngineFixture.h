#pragma once
// A fresh engine per test, stepped with a fixed frame time and a seeded generator, with
// the log captured so tests can read it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"

namespace cw::test {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineFixture() {
        Random::InitState(12345);
        engine = std::make_unique<Engine>();
        scene = &engine->CreateScene("test");
    }
    ~EngineFixture() override { engine.reset(); }

    /// Runs `n` frames of the fixed frame time.
    void Frames(int n = 1, float dt = kFrame) { engine->StepFrames(n, dt); }
    /// Creates a root object in the test scene.
    SceneObject& Make(const char* name = "object", Transform* parent = nullptr) {
        return scene->CreateObject(name, parent);
    }

    ScopedLogCapture log;
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};

}  // namespace cw::test
