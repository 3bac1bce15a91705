/*
 * Checks the life of building pieces from socket rules through placement to death and collapse,
 * and also doors and single stability points. Most tests place pieces through the fixture, kill
 * one and look at the results twice: at once, when spaces, holder entries and health must already
 * be updated, and after one frame, when the destroyed objects' handles turn empty. Handles are
 * used instead of references wherever a piece is expected to die.
 */
#include <gtest/gtest.h>

#include "game/building/Door.h"
#include "game/building/StabilityPoint.h"
#include "game/core/PlayerEventHandler.h"
#include "tests/game/building/BuildingFixture.h"

namespace cw::test {
namespace {

class PiecesTest : public BuildingFixture {};

TEST_F(PiecesTest, SocketOffsetsAcceptNamesAndTheFirstEntryWins) {
    Socket& socket = Make("Socket").AddComponent<Socket>();
    // The empty name comes first to show that it does not match every piece, and the two "Wall"
    // entries differ in x to tell which one was returned.
    socket.m_PieceOffsets = {Offset("", {9, 9, 9}), Offset("Wall", {1, 0, 0}), Offset("Wall", {2, 0, 0})};
    Socket::PieceOffset found;
    ASSERT_TRUE(socket.GetPieceOffsetByName("Wall", found));
    EXPECT_EQ(found.m_PositionOffset, Vector3(1, 0, 0));
    // A failed lookup still writes to its output: the (1, 0, 0) found before is replaced, so
    // callers must go by the return value.
    EXPECT_FALSE(socket.GetPieceOffsetByName("Roof", found));
    EXPECT_EQ(found.m_PositionOffset, Vector3(1, 1, 1));  // a fresh entry

    BuildingPiece& wall = *Prototype("Wall").GetComponent<BuildingPiece>();
    BuildingPiece& foundation = *Prototype("Foundation").GetComponent<BuildingPiece>();
    EXPECT_TRUE(socket.SupportsPiece(wall));
    // Refused because no entry carries the name "Foundation", though no space is taken yet.
    EXPECT_FALSE(socket.SupportsPiece(foundation));
    // The repeated Wall is recorded once, and the order of first appearance is kept.
    socket.OccupySpaces({BuildingSpace::Wall, BuildingSpace::Wall, BuildingSpace::Door}, foundation);
    EXPECT_EQ(socket.OccupiedSpaces(),
              (std::vector<BuildingSpace>{BuildingSpace::Wall, BuildingSpace::Door}));
    EXPECT_FALSE(socket.SupportsPiece(wall));  // its needed space is taken
}

TEST_F(PiecesTest, PreviewAndPlacedStates) {
    BuildingPiece& piece = Place("Foundation", {0, 0, 0});
    Frames(1);
    auto* box = piece.GameObject().GetComponent<BoxCollider>();
    MeshRenderer* renderer = piece.Renderers().at(0).Get();
    // Remembered before the switch to preview, since the preview material replaces it on the
    // renderer and the return to Placed must restore this one.
    const auto placedMaterial = renderer->SharedMaterial();
    piece.SetState(PieceState::Preview);
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(renderer->SharedMaterial(), piece.m_PreviewMat);
    EXPECT_FALSE(SocketOf(piece, 0)->GameObject().ActiveSelf());
    piece.SetState(PieceState::Placed);
    EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(renderer->SharedMaterial(), placedMaterial);
    EXPECT_TRUE(SocketOf(piece, 0)->GameObject().ActiveSelf());
    EXPECT_TRUE(piece.HasCollider(box));
}

TEST_F(PiecesTest, TwoSpacesTakenAtSnappedPlacementAreBothFreedAtDeath) {
    PieceSpec pillar = WallSpec();
    pillar.size = {0.3f, 2, 0.3f};
    // Lifts the socket requirement copied from the wall; the pillar is still snapped below,
    // because Place is given a socket.
    pillar.requiresSockets = false;
    pillar.occupies = {BuildingSpace::Wall, BuildingSpace::Pillar};
    Piece("Pillar", pillar);
    PieceSpec base = FoundationSpec();
    // A socket accepts pieces by name, so every side needs an entry for the new template before a
    // pillar can snap there.
    for (auto& s : base.sockets) s.offsets.push_back(Offset("Pillar", {0, 0, 0}));
    Piece("Base", base);
    BuildingPiece& foundation = Place("Base", {0, 0, 0});
    Socket* side = SocketOf(foundation, 0);
    Handle<BuildingPiece> column = &Place("Pillar", {}, side);
    Frames(1);
    EXPECT_EQ(side->OccupiedSpaces(),
              (std::vector<BuildingSpace>{BuildingSpace::Wall, BuildingSpace::Pillar}));
    // One entry per space, not per piece: the single column appears twice, and its death has to
    // remove both.
    ASSERT_EQ(side->Occupiers().size(), 2u);
    EXPECT_EQ(side->Occupiers()[1].Occupier.Get(), column.Get());
    Kill(*column);
    EXPECT_TRUE(side->OccupiedSpaces().empty());
    EXPECT_TRUE(side->Occupiers().empty());
    Frames(1);
    EXPECT_FALSE(column);
    // The remaining piece is the foundation.
    EXPECT_EQ(holder->Pieces().size(), 1u);
}

TEST_F(PiecesTest, CollapseFollowsStabilityInTheSameStep) {
    struct Case {
        bool wallChecksStability;
        bool wallFalls;
    };
    // Both cases share one scene, so they use separate template names and stand 20 m apart, at x =
    // 10 and x = -10, to keep one collapse from touching the other.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.wallChecksStability);
        PieceSpec wall = WallSpec();
        wall.checkStability = c.wallChecksStability;
        const std::string name = c.wallChecksStability ? "Stable Wall" : "Free Wall";
        // The wall's own socket must name this variant, or the second wall could not stack on the
        // first.
        wall.sockets[0].offsets = {Offset(name, {0, 0, 0})};
        Piece(name, wall);
        PieceSpec base = FoundationSpec();
        for (auto& s : base.sockets) s.offsets.push_back(Offset(name, {0, 0, 0}));
        Piece(name + " Base", base);
        Handle<BuildingPiece> foundation =
            &Place(name + " Base", {c.wallChecksStability ? 10.0f : -10.0f, 0, 0});
        // Socket 1 is the -x side: with the foundation at x = 10 this wall stands at (9, 0.5, 0),
        // and the next one on top of it at (9, 2.5, 0). The top wall rests on the lower wall
        // alone, so its fall shows that the collapse passes along the chain.
        Handle<BuildingPiece> standing = &Place(name, {}, SocketOf(*foundation, 1));
        Handle<BuildingPiece> top = &Place(name, {}, SocketOf(*standing, 0));
        Frames(1);
        EXPECT_EQ(standing->AttachedOn(), foundation.Get());
        EXPECT_EQ(top->AttachedOn(), standing.Get());
        Kill(*foundation);
        // Within the same step, before any frame passed.
        EXPECT_EQ(Alive(standing), !c.wallFalls);
        EXPECT_EQ(Alive(top), !c.wallFalls);
        Frames(1);
        EXPECT_FALSE(foundation);
        EXPECT_EQ(static_cast<bool>(standing), !c.wallFalls);
        EXPECT_EQ(static_cast<bool>(top), !c.wallFalls);
    }
}

TEST_F(PiecesTest, ZeroHealthSendsDeathOnceThenDestroys) {
    Handle<BuildingPiece> piece = &Place("Foundation", {0, 0, 0});
    Frames(1);
    int deaths = 0;
    auto count = [&deaths] { ++deaths; };
    piece->Hub()->Death.AddListener(Message<>::Listener::Bind(count));
    Kill(*piece);
    Kill(*piece);
    // A third way to reach zero, by setting the value directly; together with the two kills it
    // must still give a single death message.
    piece->Hub()->Health.Set(0);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(holder->Pieces().empty());
    Frames(1);
    EXPECT_FALSE(piece);
}

TEST_F(PiecesTest, UnsnappedPlacementFindsItsSupportBelow) {
    Handle<BuildingPiece> foundation = &Place("Foundation", {0, 0, 0});
    PieceSpec crate = FoundationSpec();
    crate.size = {1, 1, 1};
    // Half the height, so the crate's origin is at its bottom and y = 0.5 below rests it exactly
    // on the foundation's top.
    crate.center = {0, 0.5f, 0};
    crate.sockets.clear();
    Piece("Crate", crate);
    Handle<BuildingPiece> onTop = &Place("Crate", {0, 0.5f, 0});
    // The foundation covers x from -1 to 1, so at x = 5 there is no piece underneath to attach to,
    // and its death leaves this crate standing.
    Handle<BuildingPiece> onGround = &Place("Crate", {5, 0, 0});
    EXPECT_EQ(onTop->AttachedOn(), foundation.Get());
    EXPECT_EQ(onGround->AttachedOn(), nullptr);
    Frames(1);
    Kill(*foundation);
    Frames(1);
    EXPECT_FALSE(onTop);
    EXPECT_TRUE(onGround);
}

TEST_F(PiecesTest, DoorIgnoresASecondUseWithinTheThreshold) {
    SceneObject& root = Make("Door");
    SceneObject& leaf = Make("Leaf", &root.GetTransform());
    auto& door = root.AddComponent<Door>();
    door.m_Model = &leaf;
    door.m_Collider = &leaf.AddComponent<BoxCollider>();
    door.m_OpenRotation = {0, 90, 0};
    door.m_AnimationSpeed = 10;
    PlayerEventHandler& player = Make("Player").AddComponent<PlayerEventHandler>();
    Frames(1);
    door.OnInteract(player);
    EXPECT_TRUE(door.Open());
    EXPECT_FALSE(door.m_Collider->Enabled());
    Frames(30);  // half the threshold
    door.OnInteract(player);
    EXPECT_TRUE(door.Open());
    // With the 30 frames before, 90 have passed since the accepted use. That is beyond the
    // threshold of 60, so the next use counts, and long enough for the swing to end and the
    // collider to come back.
    Frames(60);
    EXPECT_TRUE(door.m_Collider->Enabled());
    // A tolerance in degrees, as the leaf need not land exactly on 90.
    EXPECT_LT(Quaternion::Angle(leaf.GetTransform().LocalRotation(), Quaternion::Euler(0, 90, 0)), 0.5f);
    door.OnInteract(player);
    EXPECT_FALSE(door.Open());
}

TEST_F(PiecesTest, StabilityPointSeesOnlyOthers) {
    BuildingPiece& foundation = Place("Foundation", {0, 0, 0});
    BuildingPiece& high = Place("Foundation", {0, 5, 0});
    StabilityPoint point;
    // The point is relative to the piece: 0.1 above the floor for the first foundation, but at y =
    // 5.1 for the high one, far beyond the reach of 0.3.
    point.m_Position = {0, 0.1f, 0};
    point.m_Distance = 0.3f;
    EXPECT_TRUE(point.IsStable(foundation, Layers::kAll));  // the floor below
    EXPECT_FALSE(point.IsStable(high, Layers::kAll));
    // The point now lies inside the foundation's own box, and the mask leaves just the piece
    // layer, so a hit on itself would be the sole way to pass.
    point.m_Position = {0, 0.4f, 0};
    EXPECT_FALSE(point.IsStable(foundation, Layers::Bit(kPieceLayer)));  // only itself within reach
    EXPECT_EQ(point.GetClone().m_Distance, 0.3f);
}

}  // namespace
}  // namespace cw::test
