/*
 * Builds a small building world for tests: each piece comes from a plain spec struct that a
 * registered template callback turns into a scene object with collider, model and socket children.
 * Templates are registered by name first, looked up as prototypes on demand, and then placed
 * either at a given pose or through a socket. Both ways of placing go through the same placement
 * engine, whose snap search looks from the builder object. Placed pieces are read back from the
 * holder on the buildings parent, so the order of its list matters to the snapped path.
 */
#pragma once
// A physics scene with a ground, the buildings parent and small piece templates: a 2 m
// foundation ("Foundation") with a wall socket on each side and one on top, a wall ("Wall")
// with a socket on top, and whatever a test registers with `Piece`. Pieces are placed
// through a placement engine driven by a builder object that the test moves and turns.

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/building/BuildingHelpers.h"
#include "game/building/BuildingHolder.h"
#include "game/building/BuildingPiece.h"
#include "game/building/PieceDeath.h"
#include "game/building/PieceTemplates.h"
#include "game/building/Socket.h"
#include "game/core/EntityEventHandler.h"
#include "game/player/vitals/PieceVitals.h"
#include "tests/support/PhysicsFixture.h"

namespace cw::test {

class BuildingFixture : public PhysicsFixture {
public:
    static constexpr int kPieceLayer = 11;

    // The position is local to the piece's root; each offset entry names a piece this socket
    // accepts and its pose relative to the socket.
    struct SocketSpec {
        Vector3 position;
        std::vector<Socket::PieceOffset> offsets;
    };
    // Needed is the space a socket must still have free for the piece, while occupies lists what
    // the piece takes there. The two can differ: a piece may need one space and take two.
    struct PieceSpec {
        Vector3 size{2, 0.5f, 2};
        Vector3 center;
        std::vector<SocketSpec> sockets;
        BuildingSpace needed = BuildingSpace::None;
        std::vector<BuildingSpace> occupies;
        bool requiresSockets = false;
        bool checkStability = true;
        float outOfGround = 0;
        bool underTerrain = false;
        std::vector<RequiredItem> materials;
    };

    BuildingFixture() {
        Floor(0);
        SceneObject& parent = Make("Buildings");
        holder = &parent.AddComponent<BuildingHolder>();
        builderObject = &Make("Builder");
        Piece("Foundation", FoundationSpec());
        Piece("Wall", WallSpec());
        // Snapping looks at the piece layer alone, while free placement also accepts layer 0. The
        // sockets are put on the piece layer too, which brings them under the first mask.
        helpers.m_BuildingPieceMask = Layers::Bit(kPieceLayer);
        helpers.m_FreePlacementMask = Layers::Bit(0) | Layers::Bit(kPieceLayer);
        helpers.m_BuildRange = 8;
        helpers.buildingsParent = &parent;
        helpers.Initialize(builderObject->GetTransform());
    }

    static Socket::PieceOffset Offset(std::string piece, Vector3 position, Vector3 euler = {}) {
        Socket::PieceOffset o;
        o.m_PieceName = std::move(piece);
        o.m_PositionOffset = position;
        o.m_RotationOffset = euler;
        return o;
    }

    // The box centre lies at half the height, so the piece's origin is at its bottom face: placed
    // at y = 0 it fills y from 0 to 0.5.
    static PieceSpec FoundationSpec() {
        PieceSpec s;
        s.size = {2, 0.5f, 2};
        s.center = {0, 0.25f, 0};
        s.needed = BuildingSpace::Foundation;
        s.occupies = {BuildingSpace::Foundation};
        // Each socket sits on the middle of a top edge. The zero offset for "Wall" therefore puts
        // a wall's bottom at the foundation's top, y = 0.5. The order of this list gives the
        // socket numbers that tests use: 0 is +x, 1 is -x.
        for (Vector3 side :
             {Vector3{1, 0.5f, 0}, Vector3{-1, 0.5f, 0}, Vector3{0, 0.5f, 1}, Vector3{0, 0.5f, -1}})
            s.sockets.push_back(
                {side, {Offset("Wall", {0, 0, 0}), Offset("Foundation", side * 1.0f - Vector3{0, 0.5f, 0})}});
        return s;
    }

    static PieceSpec WallSpec() {
        PieceSpec s;
        s.size = {2, 2, 0.2f};
        s.center = {0, 1, 0};
        s.needed = BuildingSpace::Wall;
        s.occupies = {BuildingSpace::Wall};
        s.requiresSockets = true;
        // The socket is at the wall's top, 2 m above its origin, so walls stack with a zero
        // offset.
        s.sockets.push_back({{0, 2, 0}, {Offset("Wall", {0, 0, 0})}});
        return s;
    }

    /// Registers a piece template `name` built from `spec`.
    void Piece(const std::string& name, PieceSpec spec) { RegisterPiece(*engine, name, std::move(spec)); }

    static void RegisterPiece(Engine& engine, const std::string& name, PieceSpec spec) {
        // The callback holds its own copies of the name and spec, since both parameters are gone
        // once this function returns and the template is built later.
        engine.RegisterTemplate(name, [name, spec](SceneObject& root) {
            root.SetLayer(kPieceLayer);
            root.AddComponent<EntityEventHandler>();
            root.AddComponent<PieceVitals>();
            root.AddComponent<PieceDeath>();
            auto& piece = root.AddComponent<BuildingPiece>();
            piece.m_PieceName = name;
            // Shrinking by 2% turns a 2 m side into 1.96 m, so the bounds of pieces that merely
            // touch face to face do not overlap.
            piece.m_Bounds = {spec.center, spec.size * 0.98f};
            // Centred on the bottom face: a wall with centre y = 1 and height 2 gets y = 0. This
            // is where support from below is looked for.
            piece.m_StabilityBox = {spec.center - Vector3{0, spec.size.y * 0.5f, 0},
                                    {spec.size.x * 0.5f, 0.1f, spec.size.z * 0.5f}};
            piece.m_StabilityCheckMask = Layers::Bit(kPieceLayer);
            piece.m_NeededSpace = spec.needed;
            piece.m_SpacesToOccupy = spec.occupies;
            piece.m_RequiresSockets = spec.requiresSockets;
            piece.m_CheckStability = spec.checkStability;
            piece.m_OutOfGroundHeight = spec.outOfGround;
            piece.m_AllowUnderTerrainMovement = spec.underTerrain;
            piece.m_RequiredItems = spec.materials;
            piece.m_RotationAxis = {0, 1, 0};
            piece.m_PreviewMat = MakeMaterial("Preview", Color(1, 1, 1, 0.5f));
            auto& box = root.AddComponent<BoxCollider>();
            box.SetCenter(spec.center);
            box.SetSize(spec.size);
            SceneObject& model = root.GetScene().CreateObject("Model", &root.GetTransform());
            model.GetTransform().SetLocalPosition(spec.center);
            model.AddComponent<MeshFilter>(Primitives::Box(spec.size));
            model.AddComponent<MeshRenderer>(MakeMaterial("Wood", Color(0.6f, 0.4f, 0.2f)));
            int i = 0;
            for (const SocketSpec& s : spec.sockets) {
                SceneObject& o =
                    root.GetScene().CreateObject("Socket " + std::to_string(i++), &root.GetTransform());
                o.SetLayer(kPieceLayer);
                o.GetTransform().SetLocalPosition(s.position);
                o.AddComponent<SphereCollider>();
                o.AddComponent<Socket>().m_PieceOffsets = s.offsets;
            }
        });
    }

    /// A placed piece of template `name` at `position` (unsnapped unless `socket` is given).
    BuildingPiece& Place(const std::string& name, Vector3 position, Socket* socket = nullptr,
                         Quaternion rotation = Quaternion::Identity()) {
        // With a socket, the position and rotation arguments are overwritten by the socket's pose
        // combined with its offset entry for this piece. The checks here are EXPECT because
        // gtest's ASSERT macros need a function returning void.
        SceneObject& prototype = Prototype(name);
        BuildingPiece* piece = nullptr;
        if (socket) {
            Socket::PieceOffset offset;
            EXPECT_TRUE(socket->GetPieceOffsetByName(name, offset));
            const Transform& st = socket->GetTransform();
            position = st.Position() + st.TransformVector(offset.m_PositionOffset);
            rotation = st.Rotation() * offset.RotationOffset();
            helpers.SpawnPreview(prototype);
            // The pose is set on the preview, so the preview must be spawned first. The snap
            // search then has to run before PlacePiece, which takes its socket from that search.
            helpers.CurrentPreviewPiece()->GetTransform().SetPositionAndRotation(position, rotation);
            ForceSocket(*socket);
            helpers.PlacePiece();
            helpers.ClearPreview();
            // The new piece is taken from the end of the holder's list, so nothing else may be
            // placed in between.
            piece = LastPlaced();
        } else {
            piece = helpers.PlacePiece(prototype, position, rotation);
        }
        EXPECT_NE(piece, nullptr);
        return *piece;
    }

    /// The prototype of a registered piece.
    SceneObject& Prototype(const std::string& name) {
        // The lookup object is made on first use and kept, but each call asks it again by name, so
        // a piece registered after earlier placements can still be found.
        if (!templates) templates = &Make("Templates").AddComponent<PieceTemplates>();
        BuildingPiece* p = templates->Find(name);
        EXPECT_NE(p, nullptr) << name;
        return p->GameObject();
    }

    /// Makes the placement engine's next placement snap to `socket` (as a snapped frame would).
    void ForceSocket(Socket& socket) {
        // Look straight at the socket from close by, so the snap search picks it.
        Transform& b = builderObject->GetTransform();
        const Vector3 at = socket.GetTransform().Position();
        // The builder ends up about 2.06 m from the socket, well inside the build range of 8. It
        // stays there afterwards, so a test that cares about its pose must set it again.
        b.SetPosition(at + Vector3{0, 0.5f, -2});
        b.LookAt(at);
        // Drops the earlier snap result, so that the check below judges this search and not a
        // previous one.
        helpers.SetHasSocket(false);
        helpers.LookForSnaps();
        ASSERT_EQ(helpers.LastValidSocket(), &socket);
    }

    BuildingPiece* LastPlaced() const {
        const auto& pieces = holder->Pieces();
        return pieces.empty() ? nullptr : pieces.back().Get();
    }

    static Socket* SocketOf(BuildingPiece& piece, size_t i) { return piece.Sockets().at(i).Get(); }

    // Goes through the health event as damage would, so the whole death chain runs rather than a
    // direct destroy.
    static void Kill(BuildingPiece& piece) { piece.Hub()->ChangeHealth.Try(HealthEventData(-1000)); }

    // A killed piece keeps a valid handle until a frame has passed, so the handle alone cannot
    // show a death within the same step. The handle is tested first because the other two checks
    // dereference it.
    static bool Alive(const Handle<BuildingPiece>& piece) {
        return piece && !piece->IsDestroying() && piece->Hub()->Health.Get() > 0;
    }

    BuildingHolder* holder = nullptr;
    SceneObject* builderObject = nullptr;
    PieceTemplates* templates = nullptr;
    BuildingHelpers helpers;
};

}  // namespace cw::test
