#include "content/building/BuildingCommands.h"

#include <cmath>
#include <limits>
#include <string>

#include "content/building/PieceBuilders.h"
#include "engine/core/NumberText.h"
#include "engine/input/CommandRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/building/BuildingHolder.h"
#include "game/building/BuildingPiece.h"
#include "game/building/PieceTemplates.h"
#include "game/building/PlayerBuilder.h"
#include "game/building/Socket.h"
#include "game/core/GameController.h"

namespace cw {

namespace {

// How far from the asked point a snapped piece may end up, horizontally.
constexpr float kSnapReach = 1.0f;
// How far around the point sockets are looked for.
constexpr float kSocketSearch = 4.0f;
constexpr float kRayHeight = 1000.0f;

bool Number(const std::string& word, float& out) {
    return TryParseFloat(word, out) && std::isfinite(out);
}

float Horizontal(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

PlayerBuilder* Builder() {
    PlayerEventHandler* player = GameController::LocalPlayer();
    return player ? player->GameObject().GetComponent<PlayerBuilder>() : nullptr;
}

std::string Where(const Vector3& p) {
    return FormatFloat(p.x) + " " + FormatFloat(p.y) + " " + FormatFloat(p.z);
}

// The socket within reach whose snapped place lies nearest the point, with that place.
Socket* NearestSocket(BuildingPiece& prototype, const Vector3& point, Vector3& position,
                      Quaternion& rotation) {
    Socket* best = nullptr;
    float bestDistance = kSnapReach;
    for (Collider* c :
         Physics::OverlapSphere(point, kSocketSearch, BuildingPieceMask(), TriggerRule::Ignore)) {
        BuildingPiece* piece = c->GameObject().GetComponent<BuildingPiece>();
        if (!piece || piece->State() != PieceState::Placed) continue;
        for (const Handle<Socket>& handle : piece->Sockets()) {
            Socket* socket = handle.Get();
            Socket::PieceOffset offset;
            if (!socket || !socket->SupportsPiece(prototype) ||
                !socket->GetPieceOffsetByName(prototype.m_PieceName, offset))
                continue;
            const Transform& st = socket->GetTransform();
            const Vector3 at = st.Position() + st.TransformVector(offset.m_PositionOffset);
            const float d = Horizontal(at, point);
            if (d < bestDistance) {
                bestDistance = d;
                best = socket;
                position = at;
                rotation = st.Rotation() * offset.RotationOffset();
            }
        }
    }
    return best;
}

CommandResult Place(const CommandArgs& args) {
    float x = 0, z = 0, yaw = 0;
    if (!Number(args[1], x)) return CommandResult::Failed("bad number '" + args[1] + "'");
    if (!Number(args[2], z)) return CommandResult::Failed("bad number '" + args[2] + "'");
    if (!Number(args[3], yaw)) return CommandResult::Failed("bad number '" + args[3] + "'");
    PieceTemplates* templates = PieceTemplates::Current();
    BuildingPiece* prototype = templates ? templates->Find(args[0]) : nullptr;
    if (!prototype) return CommandResult::Failed("unknown piece '" + args[0] + "'");
    PlayerBuilder* builder = Builder();
    if (!builder) return CommandResult::Failed("no builder in the scene");
    RaycastHit ground;
    if (!Physics::Raycast({x, kRayHeight, z}, Vector3::Down(), ground, 2 * kRayHeight, FreePlacementMask(),
                          TriggerRule::Ignore))
        return CommandResult::Failed("no ground at " + args[1] + " " + args[2]);

    // A preview of its own, so the player's preview (if any) stays as it is.
    const BuildingHelpers& config = builder->GetBuildingHelpers();
    BuildingHelpers helpers;
    helpers.m_BuildingPieceMask = config.m_BuildingPieceMask;
    helpers.m_FreePlacementMask = config.m_FreePlacementMask;
    helpers.m_BuildRange = config.m_BuildRange;
    helpers.buildingsParent = config.buildingsParent;
    helpers.SceneSave = config.SceneSave;
    helpers.Initialize(builder->GetTransform());
    helpers.SpawnPreview(prototype->GameObject());
    if (!helpers.PreviewExists()) return CommandResult::Failed("cannot make a preview of '" + args[0] + "'");
    Vector3 position = ground.point;
    Quaternion rotation = Quaternion::Euler(0, yaw, 0) * prototype->GetTransform().LocalRotation();
    Socket* socket = NearestSocket(*prototype, ground.point, position, rotation);
    helpers.MovePreview(position, rotation, socket);
    if (!helpers.PlacementAllowed()) {
        const std::string reason = helpers.BlockReason();
        helpers.ClearPreview();
        return CommandResult::Failed("cannot place " + args[0] + ": " + reason);
    }
    const std::string snapped =
        socket && socket->Piece() ? " (snapped to " + socket->Piece()->Name() + ")" : "";
    helpers.PlacePiece();
    helpers.ClearPreview();
    return CommandResult::Ok("placed " + args[0] + " at " + Where(position) + snapped);
}

CommandResult DestroyPiece(const CommandArgs& args) {
    float x = 0, z = 0;
    if (!Number(args[0], x)) return CommandResult::Failed("bad number '" + args[0] + "'");
    if (!Number(args[1], z)) return CommandResult::Failed("bad number '" + args[1] + "'");
    PlayerBuilder* builder = Builder();
    SceneObject* parent = builder ? builder->GetBuildingHelpers().buildingsParent.Get() : nullptr;
    BuildingHolder* holder = parent ? parent->GetComponent<BuildingHolder>() : nullptr;
    if (!holder) return CommandResult::Failed("no buildings in the scene");
    BuildingPiece* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Handle<BuildingPiece>& handle : holder->Pieces()) {
        BuildingPiece* piece = handle.Get();
        if (!piece || piece->IsDestroying()) continue;
        const float d = Horizontal(piece->GetTransform().Position(), {x, 0, z});
        if (d < best) {
            best = d;
            nearest = piece;
        }
    }
    if (!nearest) return CommandResult::Failed("no piece to destroy");
    const std::string name = nearest->Name();
    const Vector3 at = nearest->GetTransform().Position();
    const size_t before = holder->Pieces().size();
    EntityEventHandler* hub = nearest->Hub();
    if (!hub) return CommandResult::Failed(name + " has no health");
    // A piece placed this very frame has no vitals answering yet: its health drops directly.
    if (!hub->ChangeHealth.Try(HealthEventData(-std::numeric_limits<float>::infinity()))) hub->Health.Set(0);
    const size_t fallen = before - holder->Pieces().size();
    return CommandResult::Ok("destroyed " + name + " at " + Where(at) + "; " + std::to_string(fallen) +
                             (fallen == 1 ? " piece" : " pieces") + " fell");
}

}  // namespace

void AddBuildingCommands(CommandRegistry& commands) {
    commands.Add("place PIECE X Z YAW", Place);
    commands.Add("destroy-piece X Z", DestroyPiece);
}

}  // namespace cw
