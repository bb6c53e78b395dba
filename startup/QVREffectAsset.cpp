#include "startup/QVREffectAsset.h"

#include <filesystem>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/media/widgets/JQAnimate.h"
#include "kvl/data/Format.h"
#include "startup/QVRBundleManager.h"
#include "startup/StartupPorts.h"

QVREffectAsset::Range::Range(float low, float high, float divisor) : min(low), max(high) {
  if (divisor > 0) {
    min = low / divisor;
    max = high / divisor;
  }
}

const QVREffectAsset::Range QVREffectAsset::RedRangeH_1(0.0f, 60.0f, 360.0f);
const QVREffectAsset::Range QVREffectAsset::RedRangeH_2(300.0f, 360.0f, 360.0f);

engine::Color QVREffectAsset::RecolorHSVRed(const engine::Color& color) {
  float h = 0, s = 0, v = 0;
  engine::Color::RGBToHSV(color, h, s, v);
  if (RedRangeH_1.InRange(h)) {
    h += 0.5f;
  } else if (RedRangeH_2.InRange(h)) {
    h = h - RedRangeH_2.max + 0.6666667f;
  } else {
    return color;
  }
  engine::Color out = engine::Color::HSVToRGB(h, s, v);
  out.a = 1.0f;
  return out;
}

engine::Component* QVREffectAsset::MakeParticle(engine::Transform* parent, eBUNDLE_EFFECT_KIND kind,
                                                std::string_view name) {
  const QVRInfoAsset::InfoData* entry = nullptr;
  const QVRInfoAsset::InfoData::Data* asset = nullptr;
  engine::AssetBundle* bundle =
      QVRBundleManager::LoadAssetBundleSync(name, BUNDLE_TYPE(), &entry, &asset);
  // An effect no downloaded bundle holds comes from the content pack's own bundles.
  if (bundle == nullptr) bundle = QVRBundleManager::FindPackBundle(TemplateName(name));
  if (bundle == nullptr) return nullptr;
  return MakeParticleFromBundle(bundle, parent, name, kind, entry, asset);
}

engine::Component* QVREffectAsset::MakeParticleFromBundle(
    engine::AssetBundle* bundle, engine::Transform* parent, std::string_view name,
    eBUNDLE_EFFECT_KIND kind, const QVRInfoAsset::InfoData* entry,
    const QVRInfoAsset::InfoData::Data* asset) {
  (void)kind;
  if (bundle == nullptr) return nullptr;
  const bool recolour = (entry != nullptr && entry->HSVRed) || (asset != nullptr && asset->HSVRed);
  const bool optimised = entry != nullptr && entry->UseOptimize;
  const StartupPorts::EffectPort& particles = StartupPorts::Effect();

  // The optimised effects draw from one texture atlas beside their template.
  std::unique_ptr<engine::Texture2D> texture;
  if (optimised) {
    std::string failure;
    try {
      const std::string folder =
          asset != nullptr ? std::filesystem::path(asset->Asset).parent_path().generic_string()
                           : std::string();
      const std::string path = KVL::Format(recolour ? "{0}/ParticleSystemImage_hsvred_opt.bytes"
                                                    : "{0}/ParticleSystemImage_opt.bytes",
                                           folder);
      const auto* bytes = bundle->LoadAsset<engine::TextAsset>(path);
      if (bytes == nullptr) {
        failure = KVL::Format("MakeParticle:texture asset is null:{0}", name);
      } else if (texture = WQX_Bytes::ImageLoad(*bytes, false); texture == nullptr) {
        failure = KVL::Format("MakeParticle:texture is not loaded:{0}", name);
      }
    } catch (const std::exception& e) {
      failure = e.what();
    }
    if (!failure.empty()) ReportFailure(failure);
  }

  engine::Component* system = nullptr;
  engine::GameObject* copy = nullptr;
  try {
    const engine::GameObject* prefab = bundle->LoadAsset<engine::GameObject>(TemplateName(name));
    if (prefab == nullptr) {
      ReportFailure(KVL::Format("MakeParticle:prefab is not loaded:{0}", name));
      return nullptr;
    }
    copy = &engine::Instantiate(*prefab, parent);
    copy->set_name(std::string(name));
    system = particles.particleSystemOf ? particles.particleSystemOf(*copy) : nullptr;
    if (system != nullptr && texture != nullptr && particles.setTextureAtlas)
      particles.setTextureAtlas(*system, std::move(texture));
  } catch (const std::exception& e) {
    ReportFailure(e.what());
    return nullptr;
  }

  if (recolour && copy != nullptr) {
    if (system != nullptr && particles.recolourEmitters)
      particles.recolourEmitters(*system, &RecolorHSVRed);
    std::vector<JQAnimate*> animations;
    copy->GetComponentsInChildren(animations, false);
    for (JQAnimate* animate : animations) {
      for (const auto& transition : animate->transitions) {
        if (transition == nullptr || transition->animationTypes.empty() ||
            transition->animParams.empty())
          continue;
        for (size_t i = 0;
             i < transition->animationTypes.size() && i < transition->animParams.size(); ++i) {
          if (transition->animationTypes[i] == JQAnimation::ANIM_TYPE::WhiteOut)
            transition->animParams[i].color = RecolorHSVRed(transition->animParams[i].color);
        }
      }
    }
  }
  return system;
}
