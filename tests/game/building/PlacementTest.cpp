#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "tests/game/building/BuildingFixture.h"

namespace cw::test {
namespace {

class PlacementTest : public BuildingFixture {
protected:
    PlacementTest() {
        PieceSpec peg;
        peg.size = {0.2f, 0.2f, 0.2f};
        peg.center = {0, 0.25f, 0};  // clear of the floor (a box, not terrain)
        Piece("Peg", peg);
        builderObject->GetTransform().SetPosition({0, 0, 0});
    }

    /// A board at the origin carrying one socket per point, each accepting the peg at offset (i, 0, 0).
    void Board(const std::vector<Vector3>& sockets) {
        PieceSpec board;
        board.size = {0.5f, 0.5f, 0.5f};
        board.center = {0, -3, 4};  // out of the way, within reach
        for (size_t i = 0; i < sockets.size(); ++i)
            board.sockets.push_back({sockets[i], {Offset("Peg", {static_cast<float>(i), 0, 0})}});
        Piece("Board", board);
        Place("Board", {0, 0, 0});
    }

    /// A point 3 m from the origin at exactly `degrees` from the forward axis (as the engine measures it).
    static Vector3 AtAngle(float degrees) {
        auto point = [](float d) {
            return Vector3{3 * std::sin(d * Mathf::kDeg2Rad), 0, 3 * std::cos(d * Mathf::kDeg2Rad)};
        };
        if (degrees != BuildingHelpers::kMaxSnapAngle) return point(degrees);
        for (float d = degrees - 0.01f; d < degrees + 0.01f; d = std::nextafter(d, 90.0f)) {
            const Vector3 p = point(d);
            if (Vector3::Angle(Vector3::Forward(), p) == degrees) return p;
        }
        ADD_FAILURE() << "no point at exactly " << degrees;
        return {};
    }

    void Frame() {
        helpers.SetHasSocket(false);
        if (helpers.PreviewExists()) helpers.LookForSnaps();
        if (helpers.PreviewExists()) helpers.ManagePreview();
    }
};

TEST_F(PlacementTest, TheSmallestAngleBelowTheLimitSnapsAndTheFirstWinsATie) {
    struct Case {
        std::vector<float> angles;  // of the sockets, in order (negative: to the left)
        int chosen;                 // -1: none
    };
    const Case cases[] = {
        {{35}, -1}, {{34.5f}, 0}, {{20, -10}, 1}, {{-12, 12, 5}, 2}, {{-12, 12}, 0}, {{40, 35, 36}, -1},
    };
    int board = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(board);
        std::vector<Vector3> points;
        for (float a : c.angles) {
            Vector3 p = AtAngle(std::fabs(a));
            if (a < 0) p.x = -p.x;
            points.push_back(p);
        }
        Board(points);
        BuildingPiece& placed = *LastPlaced();
        helpers.SpawnPreview(Prototype("Peg"));
        Frame();
        if (c.chosen < 0) {
            EXPECT_FALSE(helpers.HasSocket());
        } else {
            EXPECT_TRUE(helpers.HasSocket());
            EXPECT_EQ(helpers.LastValidSocket(), SocketOf(placed, static_cast<size_t>(c.chosen)));
            const Vector3 expected =
                points[static_cast<size_t>(c.chosen)] + Vector3{static_cast<float>(c.chosen), 0, 0};
            EXPECT_LT(Vector3::Distance(helpers.CurrentPreviewPiece()->GetTransform().Position(), expected),
                      1e-4f);
        }
        helpers.ClearPreview();
        placed.Hub()->Health.Set(0);  // out of the way of the next case
        Frames(1);
        ++board;
    }
}

TEST_F(PlacementTest, APieceThatNeedsASocketIsRedWhereverItIsNotSnapped) {
    struct Case {
        const char* piece;
        bool allowed;
    };
    for (const Case c : {Case{"Wall", false}, Case{"Peg", true}}) {
        SCOPED_TRACE(c.piece);
        builderObject->GetTransform().SetPosition({50, 1.6f, 50});
        builderObject->GetTransform().LookAt({50, 0, 54});  // open ground in reach, no piece near
        helpers.SpawnPreview(Prototype(c.piece));
        Frame();
        EXPECT_FALSE(helpers.HasSocket());
        EXPECT_EQ(helpers.PlacementAllowed(), c.allowed) << helpers.BlockReason();
        const Color colour = helpers.PreviewColor();
        EXPECT_EQ(colour.r, c.allowed ? 0.0f : 1.0f);
        EXPECT_EQ(colour.g, c.allowed ? 1.0f : 0.0f);
        EXPECT_NEAR(helpers.CurrentPreviewPiece()->GetTransform().Position().y, 0, 1e-3f);
        const auto& renderer = helpers.CurrentPreviewPiece()->Renderers().at(0);
        EXPECT_EQ(renderer->Materials().at(0)->GetColor(), colour);
        helpers.ClearPreview();
    }
}

TEST_F(PlacementTest, SomethingElseInTheBoxBlocksButTheSnappedBuildingDoesNot) {
    BuildingPiece& foundation = Place("Foundation", {0, 0, 0});
    Box("Rock", {4, 0.5f, 0}, {1, 1, 1});
    helpers.SpawnPreview(Prototype("Foundation"));
    // Snapped beside the foundation it touches: allowed.
    helpers.MovePreview({1.5f, 0, 0}, Quaternion::Identity(), SocketOf(foundation, 0));
    EXPECT_TRUE(helpers.PlacementAllowed()) << helpers.BlockReason();
    // The same place unsnapped: the foundation is in the way.
    helpers.MovePreview({1.5f, 0, 0}, Quaternion::Identity(), nullptr);
    EXPECT_FALSE(helpers.PlacementAllowed());
    EXPECT_EQ(helpers.BlockReason(), "'Foundation' is in the way");
    // Snapped, but a rock in the box.
    helpers.MovePreview({3.5f, 0, 0}, Quaternion::Identity(), SocketOf(foundation, 0));
    EXPECT_EQ(helpers.BlockReason(), "'Rock' is in the way");
}

TEST_F(PlacementTest, AFloatingPreviewStaysWithinItsHeightLimits) {
    engine->Find("Floor")->SetActive(false);  // nothing for the view ray to hit
    struct Case {
        bool underTerrain;
        float pitch;  // degrees, positive looks down
        float height;
    };
    const Case cases[] = {{false, 90, 0}, {true, 90, 8}, {false, -90, 12}, {true, -90, 12}, {false, 0, 10}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        PieceSpec lamp;
        lamp.size = {0.3f, 0.3f, 0.3f};
        lamp.outOfGround = 2;
        lamp.underTerrain = c.underTerrain;
        const std::string name = "Lamp " + std::to_string(i++);
        Piece(name, lamp);
        helpers.m_BuildRange = 20;
        builderObject->GetTransform().SetPositionAndRotation({0, 10, 0}, Quaternion::Euler(c.pitch, 0, 0));
        helpers.SpawnPreview(Prototype(name));
        Frame();
        EXPECT_NEAR(helpers.CurrentPreviewPiece()->GetTransform().Position().y, c.height, 1e-3f);
        helpers.ClearPreview();
    }
}

TEST_F(PlacementTest, PlacementAttachesToTheSocketPieceAndResetsTheRotation) {
    BuildingPiece& foundation = Place("Foundation", {0, 0, 0});
    helpers.SetRotationOffset(90);
    BuildingPiece& wall = Place("Wall", {}, SocketOf(foundation, 2));
    EXPECT_EQ(wall.AttachedOn(), &foundation);
    EXPECT_EQ(wall.Building(), holder);
    EXPECT_EQ(wall.State(), PieceState::Placed);
    EXPECT_EQ(&wall.GetTransform().Parent()->GameObject(),
              holder->GetTransform().GameObject().GetTransform().Parent() ? nullptr : &holder->GameObject());
    EXPECT_EQ(helpers.RotationOffset(), 0);
    EXPECT_FALSE(helpers.HasSocket());
    EXPECT_EQ(helpers.LastValidSocket(), nullptr);
    // The wall took its space at the socket: a second wall there is no longer accepted.
    EXPECT_FALSE(SocketOf(foundation, 2)->SupportsPiece(*Prototype("Wall").GetComponent<BuildingPiece>()));
}

}  // namespace
}  // namespace cw::test
