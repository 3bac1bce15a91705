/*
 * Drives a building holder through seeded random play and checks its bookkeeping after each step.
 * A step either kills a random placed piece or adds a wall at a random free socket, then runs one
 * frame. The holder's list is then compared with the placed pieces found in the scene, and each
 * piece's supports are followed down to a foundation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "tests/game/building/BuildingFixture.h"

namespace cw::test {
namespace {

class StructureModelTest : public BuildingFixture {};

// Random building and destruction on a seeded grid: after every step each placed piece's
// chain of supports ends at a piece on the ground, and the holder lists exactly the pieces
// that are in the scene.
TEST_F(StructureModelTest, SupportChainsEndOnTheGroundAndTheHolderMatchesTheScene) {
    // A fixed seed, with the results reduced by remainder, repeats the same sequence of steps on
    // each run.
    std::mt19937 random(20270101);
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z)
            Place("Foundation", {static_cast<float>(x) * 6, 0, static_cast<float>(z) * 6});
    Frames(1);
    for (int step = 0; step < 120; ++step) {
        SCOPED_TRACE(step);
        std::vector<Handle<BuildingPiece>> pieces = holder->Pieces();
        ASSERT_FALSE(pieces.empty());
        BuildingPiece& pick = *pieces[random() % pieces.size()];
        if (random() % 4 == 0) {
            Kill(pick);
        } else {
            std::vector<Socket*> free;
            for (const Handle<Socket>& s : pick.Sockets())
                if (s && s->SupportsPiece(*Prototype("Wall").GetComponent<BuildingPiece>()))
                    free.push_back(s.Get());
            if (!free.empty()) Place("Wall", {}, free[random() % free.size()]);
        }
        Frames(1);
        std::set<const BuildingPiece*> listed;
        for (const Handle<BuildingPiece>& p : holder->Pieces()) {
            ASSERT_TRUE(p);
            listed.insert(p.Get());
            int depth = 0;
            const BuildingPiece* at = p.Get();
            // The depth limit keeps a loop in the supports from hanging the test.
            while (at->AttachedOn() && depth < 1000) {
                at = at->AttachedOn();
                ++depth;
            }
            EXPECT_EQ(at->Name(), "Foundation");
        }
        std::set<const BuildingPiece*> inScene;
        for (BuildingPiece* p : engine->FindObjectsOfType<BuildingPiece>())
            if (p->State() == PieceState::Placed && !p->IsDestroying()) inScene.insert(p);
        EXPECT_EQ(listed, inScene);
        // Keeps the next step's pick from an empty list; z = 30 lies beyond the grid, which ends
        // at 18.
        if (holder->Pieces().size() < 3) Place("Foundation", {static_cast<float>(step % 4) * 6, 0, 30});
    }
}

}  // namespace
}  // namespace cw::test
