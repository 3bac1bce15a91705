/*
 * Flattens the walked widget trees into drawing commands. Build visits nodes through UiTree::Walk,
 * whose order becomes the draw order, and carries one piece of state from node to node: the clip
 * currently open. Each node first settles that clip, then adds commands for its visible images and
 * texts.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace cw {

namespace {

UiDrawCommand PopClip() {
    UiDrawCommand cmd;
    cmd.kind = UiDrawCommand::Kind::PopClip;
    return cmd;
}

// Screen pixels per unit along the widget's x axis (canvas scale times local scales).
float PixelScale(const Matrix4x4& m) {
    // The length of the matrix's x column, which rotation leaves alone: scale 2 turned by 90
    // degrees gives (0, 2), still 2.
    return std::hypot(m.At(0, 0), m.At(1, 0));
}

}  // namespace

void UiDrawList::Build() {
    m_commands.clear();
    bool clipOpen = false;
    Rect openClip;
    UiTree::Walk([&](const UiNode& node) {
        const bool wantClip = node.clipped;
        // Clips never nest in the list: node.clip is already cut down by the masks above it, so a
        // different clip closes the open one before the next is pushed. Neighbours with an equal
        // clip share one push.
        if (clipOpen && (!wantClip || node.clip != openClip)) {
            m_commands.push_back(PopClip());
            clipOpen = false;
        }
        if (wantClip && !clipOpen) {
            UiDrawCommand push;
            push.kind = UiDrawCommand::Kind::PushClip;
            push.clip = node.clip;
            m_commands.push_back(push);
            clipOpen = true;
            openClip = node.clip;
        }
        for (const auto& component : node.object->Components()) {
            if (component->IsDestroying() || !component->IsActiveAndEnabled()) continue;
            const uint32_t kind = ComponentKind::Of(*component);
            // The kind bits are what make the static_casts below valid.
            if (!(kind & (ComponentKind::kImage | ComponentKind::kText))) continue;
            if (kind & ComponentKind::kImage) {
                auto* image = static_cast<const Image*>(component.get());
                Color color = image->DrawColor();
                color.a *= node.alpha;
                if (color.a <= 0) continue;
                UiDrawCommand cmd;
                cmd.kind = UiDrawCommand::Kind::Image;
                cmd.corners = UiLayout::ScreenCorners(node.toScreen, node.rect);
                cmd.color = color;
                cmd.sprite = image->Sprite();
                cmd.imageType = image->GetType();
                cmd.fillMethod = image->GetFillMethod();
                cmd.fillAmount = image->FillAmount();
                cmd.fillFromEnd = image->FillFromEnd();
                cmd.fillClockwise = image->FillClockwise();
                cmd.preserveAspect = image->PreserveAspect();
                if (cmd.imageType == Image::Type::Filled && cmd.fillAmount <= 0) continue;
                m_commands.push_back(std::move(cmd));
            } else {
                auto* text = static_cast<const Text*>(component.get());
                const float scale = PixelScale(node.toScreen);
                UiDrawCommand cmd;
                cmd.kind = UiDrawCommand::Kind::Text;
                cmd.corners = UiLayout::ScreenCorners(node.toScreen, node.rect);
                cmd.color = text->DrawColor();
                cmd.color.a *= node.alpha;
                cmd.alignment = text->GetAlignment();
                cmd.font = text->Font();
                for (TextRun run : text->Runs()) {
                    // Runs come in the text's own colour, so tint and group alpha are applied to
                    // each one here.
                    run.color = run.color * text->Tint();
                    run.color.a *= node.alpha;
                    // Glyph sizes follow the screen scale: 14 at scale 1.5 becomes 21. The floor
                    // of 1 keeps tiny text from rounding to size 0.
                    run.size =
                        std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * scale)));
                    if (run.color.a > 0) cmd.runs.push_back(std::move(run));
                }
                if (!cmd.runs.empty()) m_commands.push_back(std::move(cmd));
            }
        }
    });
    // Balances the push left open by the last clipped nodes.
    if (clipOpen) m_commands.push_back(PopClip());
}

}  // namespace cw
