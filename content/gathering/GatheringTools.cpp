/*
 * Sets up a held tool by its item name: what it can harvest, the sound type of its hits and, when
 * the clip exists, a swing sound.
 */
#include "content/gathering/GatheringTools.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "game/gathering/FPTool.h"

namespace cw {

std::vector<ToolPurpose> ToolPurposesOf(std::string_view item) {
    if (item == "Stone Axe") return {ToolPurpose::CutWood};
    if (item == "Stone Pickaxe") return {ToolPurpose::BreakRocks};
    return {};
}

void ConfigureGatheringTool(FPTool& tool, std::string_view item) {
    tool.m_ToolPurposes = ToolPurposesOf(item);
    tool.m_SoundType = SoundType::Chop;
    // Without the clip the tool still works; it just gets no audio source or swing sound.
    if (!AudioClips::Has("woosh")) return;
    AudioSource& source = tool.GameObject().AddComponent<AudioSource>();
    source.SetSpatialBlend(0);
    tool.m_AudioSource = Handle<AudioSource>(&source);
    tool.m_AttackAudio.m_Sounds = {AudioClips::Get("woosh")};
}

}  // namespace cw
