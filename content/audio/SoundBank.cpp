/*
 * Turns a JSON sound bank into a map from clip name to synthesis recipe, and can register the
 * result with the clip library. Text and file input differ only in how the JSON is obtained; both
 * then run through the same reader. Materials are read before clips, because a clip may be
 * expanded once per material and again per variant. Problems gather in the report while reading
 * goes on, and one error empties the whole bank, so registration gets either every recipe or none.
 */
#include "content/audio/SoundBank.h"

#include <vector>

#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/ContentData.h"
#include "engine/audio/AudioClips.h"

namespace cw {

namespace {

// The name fills the "{material}" placeholder and is what the keys of "lengthFor" are checked
// against; the sound is copied into the layers of each clip made for the material.
struct Material {
    std::string name;
    SynthMaterial sound;
};

bool ReadWave(const CatalogueEntry& e, AudioSynth::Wave& out) {
    std::string wave;
    // False here means absent or not a text. Both keep the layer's default wave, and Text has
    // already reported the second.
    if (!e.Text("wave", wave)) return true;
    static const std::pair<const char*, AudioSynth::Wave> kWaves[] = {
        {"sine", AudioSynth::Wave::Sine},
        {"triangle", AudioSynth::Wave::Triangle},
        {"saw", AudioSynth::Wave::Saw},
        {"square", AudioSynth::Wave::Square}};
    for (const auto& [name, value] : kWaves)
        if (wave == name) {
            out = value;
            return true;
        }
    e.Error("wave", "unknown wave \"" + wave + "\" (sine, triangle, saw or square)");
    return false;
}

// Reads the fields common to layers first, then those of the kind. `usesMaterial` is only ever set
// to true, never cleared, so the caller can pass one flag through all layers of a clip and learn
// whether at least one is a strike.
void ReadLayer(const CatalogueEntry& l, SynthLayer& layer, bool& usesMaterial) {
    // 22050 / 2 gives 11025, the same upper limit that the materials' frequencies have.
    constexpr float kHz = 22050.0f / 2;  // nothing above the clips' Nyquist frequency
    std::string kind;
    l.Text("kind", kind, Need::Required);
    l.Float("at", layer.at, Need::Optional, 0, 60);
    l.Float("atSpread", layer.atSpread, Need::Optional, 0, 60);
    l.Float("gain", layer.gain, Need::Optional, 0, 10);
    if (kind == "noise" || kind == "tone") {
        l.CheckKnown({"kind", "at", "atSpread", "length", "attack", "decay", "gain", "lowPassHz",
                      "highPassHz", "fromHz", "toHz", "fromSpread", "wave", "vibratoHz", "vibratoDepth"});
        l.Float("length", layer.length, Need::Required, 0, 60);
        l.Float("attack", layer.attack, Need::Optional, 0, 60);
        l.Float("decay", layer.decay, Need::Optional, 0, 60);
    }
    if (kind == "noise") {
        layer.kind = SynthLayer::Kind::Noise;
        l.Float("lowPassHz", layer.lowPassHz, Need::Optional, 0, kHz);
        l.Float("highPassHz", layer.highPassHz, Need::Optional, 0, kHz);
    } else if (kind == "tone") {
        layer.kind = SynthLayer::Kind::Tone;
        l.Float("fromHz", layer.fromHz, Need::Required, 0, kHz);
        l.Float("toHz", layer.toHz, Need::Required, 0, kHz);
        l.Float("fromSpread", layer.fromSpread, Need::Optional, 0, kHz);
        ReadWave(l, layer.wave);
        l.Float("vibratoHz", layer.vibratoHz, Need::Optional, 0, 1000);
        l.Float("vibratoDepth", layer.vibratoDepth, Need::Optional, 0, 1);
    } else if (kind == "crackles") {
        layer.kind = SynthLayer::Kind::Crackles;
        l.CheckKnown({"kind", "at", "atSpread", "count", "length", "lowPassHz", "gain"});
        l.Int("count", layer.count, Need::Required, 0, 10000);
        l.Float("length", layer.length, Need::Required, 0, 1);
        l.Float("lowPassHz", layer.lowPassHz, Need::Optional, 0, kHz);
    } else if (kind == "lowPass") {
        layer.kind = SynthLayer::Kind::LowPass;
        l.CheckKnown({"kind", "lowPassHz"});
        l.Float("lowPassHz", layer.lowPassHz, Need::Required, 1, kHz);
    } else if (kind == "strike") {
        layer.kind = SynthLayer::Kind::Strike;
        usesMaterial = true;
        l.CheckKnown({"kind", "at", "atSpread", "gain", "decayScale", "jitter"});
        l.Float("decayScale", layer.decayScale, Need::Optional, 0, 100);
        l.Float("jitter", layer.jitter, Need::Optional, 0, 1);
    } else if (!kind.empty()) {
        l.Error("kind", "unknown layer kind \"" + kind + "\" (noise, tone, crackles, lowPass or strike)");
    }
}

std::map<std::string, SynthRecipe> ReadSoundBank(const Json& root, CatalogueReport& report) {
    std::map<std::string, SynthRecipe> bank;
    const CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    file.CheckKnown({"materials", "clips"});

    std::vector<Material> materials;
    file.EachEntry("materials", "material", [&](const CatalogueEntry& e, size_t) {
        e.CheckKnown({"name", "lowPassHz", "highPassHz", "bodyHz", "ringHz", "decay"});
        Material m;
        e.NonEmptyText("name", m.name, Need::Required);
        e.Float("lowPassHz", m.sound.lowPassHz, Need::Optional, 0, 11025);
        e.Float("highPassHz", m.sound.highPassHz, Need::Optional, 0, 11025);
        e.Float("bodyHz", m.sound.bodyHz, Need::Optional, 0, 11025);
        e.Float("ringHz", m.sound.ringHz, Need::Optional, 0, 11025);
        e.Float("decay", m.sound.decay, Need::Optional, 0.0001f, 10);
        // A material with a bad field is still added, so that clips naming it do not cause
        // follow-up errors. It cannot reach the caller, since the error empties the bank at the
        // end.
        materials.push_back(m);
    });

    file.EachEntry(
        "clips", "clip",
        [&](const CatalogueEntry& e, size_t) {
            e.CheckKnown({"name", "variants", "length", "lengthFor", "peak", "loop", "overlap", "layers"});
            std::string name;
            // Zero stands for "no variants": the clip keeps its plain name. The file itself cannot
            // ask for 0, as the accepted range starts at 1, and 1 gives a single clip ending in
            // "_1".
            int32_t variants = 0;
            SynthRecipe recipe;
            e.NonEmptyText("name", name, Need::Required);
            e.Int("variants", variants, Need::Optional, 1, 100);
            e.Float("length", recipe.length, Need::Required, 0.001f, 60);
            e.Float("peak", recipe.peak, Need::Optional, 0.01f, 1);
            e.Flag("loop", recipe.loop);
            e.Float("overlap", recipe.overlap, Need::Optional, 0, 10);
            if (recipe.overlap > 0 && !recipe.loop) e.Error("overlap", "only a loop is folded over itself");
            bool usesMaterial = false;
            e.Each(
                "layers",
                [&](const CatalogueEntry& l, size_t) {
                    SynthLayer layer;
                    ReadLayer(l, layer, usesMaterial);
                    recipe.layers.push_back(layer);
                },
                Need::Required);

            const std::string placeholder = "{material}";
            // The position is found once and reused for each material, so only the first
            // placeholder of a name is replaced.
            const size_t at = name.find(placeholder);
            // Without the placeholder, the clips of all materials would share one name. The
            // reverse is allowed: a name with the placeholder is made per material even if it has
            // no strike layer.
            if (usesMaterial && at == std::string::npos)
                e.Error("name",
                        "a clip with a strike layer is made per material: its name needs \"{material}\"");
            std::map<std::string, float> lengthFor;
            e.Child("lengthFor", [&](const CatalogueEntry& lf) {
                for (const auto& [material, value] : lf.Object().items()) {
                    // Starts from the clip's own length, so "length" has to be read before this.
                    // An override is stored only when its value is valid.
                    float length = recipe.length;
                    if (lf.Float(material, length, Need::Optional, 0.001f, 60)) lengthFor[material] = length;
                    bool known = false;
                    for (const Material& m : materials) known = known || m.name == material;
                    if (!known) lf.Error(material, "names no material of the bank");
                }
            });

            // Puts one recipe into the bank under its plain name, or under numbered names: "hit"
            // with 2 variants gives "hit_1" and "hit_2", both with the same recipe.
            auto add = [&](const std::string& clipName, const SynthRecipe& r) {
                auto put = [&](const std::string& n) {
                    // The bank is shared by all clips, so this also catches clashes between
                    // entries, such as a plain "hit_1" beside "hit" with variants. The first
                    // recipe stays and the second is reported.
                    if (!bank.emplace(n, r).second) e.Error("name", "the clip \"" + n + "\" is made twice");
                };
                if (variants == 0) put(clipName);
                for (int v = 1; v <= variants; ++v) put(clipName + "_" + std::to_string(v));
            };
            if (at == std::string::npos) return add(name, recipe);
            // For "footstep_{material}" the placeholder starts at 9 and is 10 characters long, so
            // the material "grass" gives "footstep_grass". A material listed twice shows up here
            // as a clip made twice, and an empty material list makes no clip at all.
            for (const Material& m : materials) {
                // Each material works on its own copy, so neither its sound nor its length leaks
                // into the next one.
                SynthRecipe r = recipe;
                for (SynthLayer& layer : r.layers) layer.material = m.sound;
                if (const auto it = lengthFor.find(m.name); it != lengthFor.end()) r.length = it->second;
                std::string clipName = name;
                clipName.replace(at, placeholder.size(), m.name);
                add(clipName, r);
            }
        },
        Need::Required);

    // This asks about the whole report, so errors already in it before this call empty the bank
    // too. Pass a fresh report to judge one bank alone.
    if (report.HasErrors()) bank.clear();
    return bank;
}

}  // namespace

std::map<std::string, SynthRecipe> ParseSoundBank(std::string_view text, CatalogueReport& report) {
    Json root;
    if (!ParseCatalogueJson(text, report, root)) return {};
    return ReadSoundBank(root, report);
}

std::map<std::string, SynthRecipe> ReadSoundBankFile(const std::string& path, CatalogueReport& report) {
    Json root;
    if (!LoadCatalogueJson(path, report, root)) return {};
    return ReadSoundBank(root, report);
}

bool LoadSoundBank(const std::string& path, CatalogueReport& report) {
    const auto bank = ReadSoundBankFile(path, report);
    // The map alone cannot show failure, because an empty "clips" array is valid and gives an
    // empty bank as well. The check also comes before the first registration, so a faulty bank
    // leaves the clip library untouched.
    if (report.HasErrors()) return false;
    for (const auto& [name, recipe] : bank) AudioClips::RegisterRecipe(name, recipe);
    return true;
}

std::string ShippedSoundBankPath() {
    return ContentDataPath("sounds.json");
}

}  // namespace cw
