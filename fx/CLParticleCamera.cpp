#include "fx/CLParticleCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/GameMain.h"
#include "app/SetResolution.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIRoot.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/media/widgets/JQAnimate.h"
#include "fx/particles/CLLayer.h"
#include "kvl/data/Format.h"
#include "startup/QVRBundleManager.h"

using engine::Vector3;

namespace {
float FovHeight(float degrees) {
  return 2.0f * std::tan(degrees * std::numbers::pi_v<float> / 180.0f / 2.0f);
}

void SetLayerRecursively(engine::GameObject& object, int layer) {
  object.set_layer(layer);
  for (int i = 0; i < object.childCount(); ++i) SetLayerRecursively(object.GetChild(i), layer);
}

// The shell's battle-test flag, asked without the shell's warning when there is no shell (tools).
bool BattleTest() {
  engine::Scene* scene = engine::Scene::TryActive();
  for (int i = 0; scene != nullptr && i < scene->rootCount(); ++i) {
    if (auto* shell = scene->GetRoot(i).GetComponentInChildren<GameMain>(true))
      return shell->IsBattleTest();
  }
  return false;
}

std::vector<engine::Ref<CLEmitter>> Snapshot(CLParticleSystem& system) {
  return system.Emitter();
}
}  // namespace

// ---- the cache entry

CLParticleCamera::EffectCache::EffectCache(std::string id, std::array<int, 4> bands)
    : m_ID(std::move(id)), m_BaseRenderQueue(0), m_BaseMultipleRenderQueue(bands) {}

CLParticleCamera::EffectCache::EffectCache(std::string id, int baseRenderQueue,
                                           std::function<void(const std::string&)> complete)
    : m_ID(std::move(id)),
      m_BaseRenderQueue(baseRenderQueue),
      mCompleteHandler(std::move(complete)) {}

// The entry owns its effect: whatever ends the entry (the player's own end too) ends the effect.
CLParticleCamera::EffectCache::~EffectCache() {
  Destroy();
}

void CLParticleCamera::EffectCache::Destroy() {
  if (CLParticleSystem* system = mParticle.get()) {
    // The emitters go at the end of the frame; their timed entries must not reach this entry
    // meanwhile (a destroy from inside one of its own callbacks, in the middle of its step).
    for (const auto& emitter : system->Emitter()) {
      if (emitter.get() != nullptr && emitter->EmitterEventCallback.has_value())
        emitter->EmitterEventCallback->UnSetHandler();
    }
    system->Halt();
    engine::Destroy(&system->gameObject());
  }
  mParticle = nullptr;
}

bool CLParticleCamera::EffectCache::IsExistPlayEmitterCallback(CLEmitter* emitter) {
  return emitter != nullptr && emitter->EmitterEventCallback.has_value() &&
         !emitter->EmitterEventCallback->CallbackDataArray.empty() &&
         emitter->EmitterEventCallback->CallbackDataArray.front().CallbackType ==
             eCLEventCallbackType::PlayEmitter;
}

float CLParticleCamera::EffectCache::GetMaxEmitterEndTime(CLEmitter* emitter) {
  if (emitter == nullptr) return 0.0f;
  float end = 0.0f;
  if (auto* time = emitter->gameObject().GetComponent<ParticleTime>()) end = time->endTime;
  if (auto* animate = emitter->gameObject().GetComponent<JQAnimate>()) {
    for (const auto& transition : animate->transitions) {
      if (transition == nullptr) continue;
      for (const AnimParams& p : transition->animParams) {
        if (p.duration > 0.0f) {
          end = std::max(end, p.duration + p.delay);
        } else if (p.duration < 0.0f && p.repeatCount > 0) {
          end = std::max(end, std::fabs(p.duration) * static_cast<float>(p.repeatCount) + p.delay);
        }
      }
    }
  }
  return end;
}

void CLParticleCamera::EffectCache::LoadedParticle(const std::string& assetKey,
                                                   CLParticleSystem* particle,
                                                   bool useScreenScale) {
  m_ASSET_KEY = assetKey;
  m_ParticleEndTime = 0.0f;
  if (particle != nullptr) {
    mParticle = particle;
    m_ParticleOrgPosition = particle->transform().position();
    if (m_BaseMultipleRenderQueue.has_value()) {
      UpdateParticleRenderMulti(particle, m_ParticleOrgPosition, *m_BaseMultipleRenderQueue,
                                useScreenScale);
    } else {
      UpdateParticleRender(particle, m_ParticleOrgPosition, m_BaseRenderQueue, useScreenScale);
    }
    mEmitterCacheList.clear();
    CLEmitter* act = particle->GetEmitter(CLEmitterNameConst::UI_ACT);
    if (act != nullptr && IsExistPlayEmitterCallback(act)) {
      float offset = 0.0f, end = 0.0f;
      CLEmitter* current = act;
      const size_t limit = particle->Emitter().size();
      for (size_t i = 0; i < limit && current != nullptr; ++i) {
        const float t = GetMaxEmitterEndTime(current);
        end = std::max(end, offset + t);
        mEmitterCacheList.push_back({current->name(), t});
        if (!IsExistPlayEmitterCallback(current)) break;
        const CLEventCallbackData& first = current->EmitterEventCallback->CallbackDataArray.front();
        offset += first.CallbackTime;
        current = particle->GetEmitter(first.StringParam);
      }
      m_ParticleEndTime = end;
    } else {
      for (const auto& emitter : particle->Emitter()) {
        if (emitter.get() == nullptr) continue;
        const float t = GetMaxEmitterEndTime(emitter.get());
        mEmitterCacheList.push_back({emitter->name(), t});
        m_ParticleEndTime += t;
      }
    }
  }
  if (mCompleteHandler) mCompleteHandler(m_ID);
}

void CLParticleCamera::EffectCache::ResetEmitterPosition(CLEmitter& emitter) {
  auto it = mEmitterOrgPosition.find(emitter.name());
  if (it == mEmitterOrgPosition.end()) {
    mEmitterOrgPosition.emplace(emitter.name(), emitter.transform().position());
    return;
  }
  const Vector3 now = emitter.transform().position();
  emitter.transform().set_position(Vector3(it->second.x, it->second.y, now.z));
}

bool CLParticleCamera::EffectCache::ContainEmitter(std::string_view name) const {
  return std::any_of(mEmitterCacheList.begin(), mEmitterCacheList.end(),
                     [&](const EmitterCache& e) { return e.m_EmitterName == name; });
}

float CLParticleCamera::EffectCache::GetEmitterEndTime(std::string_view name) const {
  for (const EmitterCache& e : mEmitterCacheList) {
    if (e.m_EmitterName == name) return e.m_EndTime;
  }
  return 0.0f;
}

void CLParticleCamera::EffectCache::SetCallbackProperty(CLEffectCallbackProperty* property,
                                                        delCLEvnetCallback callback) {
  mCallbackProperty = property;
  mEventCallback = std::move(callback);
}

void CLParticleCamera::EffectCache::SetEmitterCallback(CLEmitter& emitter) {
  if (!emitter.EmitterEventCallback.has_value() ||
      emitter.EmitterEventCallback->CallbackDataArray.empty())
    return;
  emitter.EmitterEventCallback->SetHandler(
      [this](CLEmitter& e, eCLEventCallbackType type, eCLEventCallbackActionType action,
             const std::string& param) { OnEffectCallback(e, type, action, param); });
}

void CLParticleCamera::EffectCache::ClearCallback() {
  mEventCallback = nullptr;
  if (mCallbackProperty != nullptr) mCallbackProperty->Clear();
  mCallbackProperty = nullptr;
  if (CLParticleSystem* system = mParticle.get()) {
    for (const auto& emitter : system->Emitter()) {
      if (emitter.get() != nullptr && emitter->EmitterEventCallback.has_value())
        emitter->EmitterEventCallback->UnSetHandler();
    }
  }
}

void CLParticleCamera::EffectCache::OnEffectCallback(CLEmitter&, eCLEventCallbackType type,
                                                     eCLEventCallbackActionType action,
                                                     const std::string& param) {
  if (type == eCLEventCallbackType::PlayEmitter) {
    if (CLParticleCamera* player = Instance())
      player->PlayEffectEmitterProperty(m_ID, param, mCallbackProperty, mEventCallback);
  } else if (type == eCLEventCallbackType::DoAction) {
    // A copy: the caller's action may destroy this entry, and the callback with it.
    if (const delCLEvnetCallback callback = mEventCallback) callback(action);
  }
}

// ---- the player

CLParticleCamera::~CLParticleCamera() = default;

CLParticleCamera* CLParticleCamera::Instance() {
  if (CLParticleCamera* registered = _instance.get()) return registered;
  if (engine::Scene* scene = engine::Scene::TryActive()) {
    for (int i = 0; i < scene->rootCount(); ++i) {
      if (auto* player = scene->GetRoot(i).GetComponentInChildren<CLParticleCamera>(true)) {
        _instance = player;
        return player;
      }
    }
  }
  engine::Log::Warning("CLParticleCamera instance not yet!");
  return nullptr;
}

void CLParticleCamera::Awake() {
  _instance = this;
}

void CLParticleCamera::Start() {
  if (transform().parent() == nullptr) gameObject().DontDestroyOnLoad();
  if (engine::Camera* camera = m_MainCamera.get()) {
    const Vector3 p = camera->transform().position();
    const Vector3 s = UIRoot::ROOT_SCALE;
    MAIN_CAMERA_POSITION =
        Vector3(s.x != 0 ? p.x / s.x : p.x, s.y != 0 ? p.y / s.y : p.y, s.z != 0 ? p.z / s.z : p.z);
    CAM_FOV_HEIGHT = FovHeight(camera->fieldOfView());
  }
  MCBASE_FOV_HEIGHT = FovHeight(PARTICLE_MCBASE_FOV);
  MCO_BASE_FOV_HEIGHT = FovHeight(SetResolution::BASE_FOV);
  mEffectLayerDefaultLayer.clear();
  for (const auto& root : m_EffectLayer)
    mEffectLayerDefaultLayer.push_back(root.get() != nullptr ? root->gameObject().layer() : 0);
}

void CLParticleCamera::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

eBUNDLE_EFFECT_KIND CLParticleCamera::KindOf(std::string_view customId) {
  if (customId.starts_with("UI_")) return eBUNDLE_EFFECT_KIND::ui;
  if (customId.starts_with("SC_")) return eBUNDLE_EFFECT_KIND::sc;
  return eBUNDLE_EFFECT_KIND::skill;
}

std::string CLParticleCamera::AssetKey(eBUNDLE_EFFECT_KIND kind, std::string_view customId) {
  const char* name =
      kind == eBUNDLE_EFFECT_KIND::ui ? "ui" : (kind == eBUNDLE_EFFECT_KIND::sc ? "sc" : "skill");
  return KVL::Format("fx_{0}_{1}", name, std::string(customId));
}

void CLParticleCamera::SetLayer(int layer_idx, int layer_mask) {
  if (layer_idx < 0 || layer_idx >= static_cast<int>(m_EffectLayer.size())) return;
  if (engine::Transform* root = m_EffectLayer[layer_idx].get())
    SetLayerRecursively(root->gameObject(), layer_mask);
}

void CLParticleCamera::ResetLayer(int layer_idx) {
  if (layer_idx < 0 || layer_idx >= static_cast<int>(m_EffectLayer.size()) ||
      layer_idx >= static_cast<int>(mEffectLayerDefaultLayer.size()))
    return;
  if (engine::Transform* root = m_EffectLayer[layer_idx].get())
    SetLayerRecursively(root->gameObject(), mEffectLayerDefaultLayer[layer_idx]);
}

CLParticleCamera::EffectCache* CLParticleCamera::GetEffect(std::string_view particle_name) {
  auto it = mEffectCacheList.find(particle_name);
  return it != mEffectCacheList.end() ? it->second.get() : nullptr;
}

engine::Transform* CLParticleCamera::LayerRoot(int layer_idx) const {
  if (layer_idx >= 0 && layer_idx < static_cast<int>(m_EffectLayer.size()) &&
      m_EffectLayer[layer_idx].get() != nullptr)
    return m_EffectLayer[layer_idx].get();
  if (!m_EffectLayer.empty() && m_EffectLayer[0].get() != nullptr) return m_EffectLayer[0].get();
  return &transform();
}

bool CLParticleCamera::Load(
    const std::string& id, bool useScreenScale, int layer_idx, const std::string& custom_id,
    engine::AssetBundle* assetBundle, bool multi,
    const std::function<std::unique_ptr<EffectCache>(const std::string&, CLParticleSystem*)>& entry,
    bool warn) {
  if (id.empty()) return false;
  const std::string key = custom_id.empty() ? id : custom_id;
  if (mEffectCacheList.contains(key)) return true;
  engine::Transform* root = LayerRoot(layer_idx);
  const eBUNDLE_EFFECT_KIND kind = KindOf(key);
  engine::Component* made = nullptr;
  auto* maker = QVRBundleManager::GetAsset<QVREffectAsset>(eBUNDLE_ASSET_TYPE::Effect);
  if (assetBundle == nullptr) {
    made = maker != nullptr ? maker->MakeParticle(root, kind, id) : nullptr;
  } else {
    made = maker != nullptr
               ? maker->MakeParticleFromBundle(assetBundle, root, id, kind, nullptr, nullptr)
               : nullptr;
    auto* system = dynamic_cast<CLParticleSystem*>(made);
    if (system != nullptr && BattleTest()) {
      if (const auto* bytes =
              assetBundle->LoadAsset<engine::TextAsset>("ParticleSystemImage.bytes")) {
        if (auto texture = WQX_Bytes::ImageLoad(*bytes, false)) {
          system->SetOwnedTextureAtlas(std::move(texture));
          for (const auto& layer : system->Layer()) {
            if (layer.get() == nullptr) continue;
            if (!multi) layer->UpdateMaterial();
            if (engine::Material* material = layer->Material();
                material != nullptr && material->shader() != nullptr)
              material->set_shader(engine::Shader::Find(material->shader()->name()));
          }
        }
      }
    }
  }
  auto* system = dynamic_cast<CLParticleSystem*>(made);
  const std::string assetKey = AssetKey(kind, key);
  if (system == nullptr) {
    if (warn) engine::Log::Warning(KVL::Format("LoadEffectImmediate:Particle Not Loaded:{0}", id));
    return false;
  }
  std::unique_ptr<EffectCache> cache = entry(key, system);
  EffectCache& added = *cache;
  mEffectCacheList.emplace(key, std::move(cache));
  added.LoadedParticle(assetKey, system, useScreenScale);
  SetLayerRecursively(system->gameObject(), root->gameObject().layer());
  return true;
}

bool CLParticleCamera::LoadEffectImmediate(const std::string& id, int baseRenderQueue,
                                           bool useScreenScale, int layer_idx,
                                           const std::string& custom_id,
                                           engine::AssetBundle* assetBundle) {
  return Load(
      id, useScreenScale, layer_idx, custom_id, assetBundle, false,
      [&](const std::string& key, CLParticleSystem*) {
        return std::make_unique<EffectCache>(key, baseRenderQueue);
      },
      true);
}

void CLParticleCamera::LoadEffectImmediateMultiRenderQueue(
    const std::string& id, int rq_1000, int rq_2000, int rq_3000, int rq_4000, bool useScreenScale,
    int layer_idx, const std::string& custom_id, bool check_has_multi_mat_under_4000,
    int base_render_queue, engine::AssetBundle* assetBundle) {
  Load(
      id, useScreenScale, layer_idx, custom_id, assetBundle, true,
      [&](const std::string& key, CLParticleSystem* system) -> std::unique_ptr<EffectCache> {
        const std::array<int, 4> bands = {rq_1000, rq_2000, rq_3000, rq_4000};
        if (check_has_multi_mat_under_4000 && !system->Layer().empty()) {
          const auto& layers = system->Layer();
          const bool under =
              std::any_of(layers.begin(), layers.end(), [](const engine::Ref<CLLayer>& l) {
                return l.get() != nullptr && l->OriginalRenderQueue < 4000;
              });
          if (under) return std::make_unique<EffectCache>(key, bands);
          return std::make_unique<EffectCache>(key, base_render_queue);
        }
        return std::make_unique<EffectCache>(key, bands);
      },
      false);
}

void CLParticleCamera::DestroyEffect(std::string_view id) {
  if (id.empty()) return;
  auto it = mEffectCacheList.find(id);
  if (it == mEffectCacheList.end()) return;
  std::unique_ptr<EffectCache> entry = std::move(it->second);
  mEffectCacheList.erase(it);
  entry->Destroy();
}

void CLParticleCamera::DestroyEffectAll() {
  auto entries = std::move(mEffectCacheList);
  mEffectCacheList.clear();
  for (auto& [id, entry] : entries) entry->Destroy();
}

void CLParticleCamera::StopEffect() {
  for (auto& [id, entry] : mEffectCacheList) {
    if (CLParticleSystem* system = entry->Particle()) system->Stop();
  }
}

void CLParticleCamera::StopEffect(std::string_view id) {
  if (EffectCache* entry = GetEffect(id); entry != nullptr && entry->Particle() != nullptr)
    entry->Particle()->Stop();
}

void CLParticleCamera::StopEffect(std::string_view id, std::string_view emitterName) {
  EffectCache* entry = GetEffect(id);
  if (entry == nullptr || entry->Particle() == nullptr) return;
  if (CLEmitter* emitter = entry->Particle()->GetEmitter(emitterName)) emitter->Stop(true);
}

void CLParticleCamera::HaltEffect() {
  for (auto& [id, entry] : mEffectCacheList) {
    if (CLParticleSystem* system = entry->Particle()) system->Halt();
  }
}

void CLParticleCamera::HaltEffect(std::string_view id) {
  if (id.empty()) return;
  if (EffectCache* entry = GetEffect(id); entry != nullptr && entry->Particle() != nullptr)
    entry->Particle()->Halt();
}

void CLParticleCamera::HaltEffect(std::string_view id, std::string_view emitterName) {
  EffectCache* entry = GetEffect(id);
  if (entry == nullptr || entry->Particle() == nullptr) return;
  CLEmitter* emitter = entry->Particle()->GetEmitter(emitterName);
  if (emitter == nullptr || !emitter->Playing()) return;
  emitter->Halt(true);
  if (auto* animate = emitter->gameObject().GetComponent<JQAnimate>()) animate->StopAnim();
}

bool CLParticleCamera::ContainEmitter(std::string_view id, std::string_view emName) {
  EffectCache* entry = GetEffect(id);
  return entry != nullptr && entry->ContainEmitter(emName);
}

float CLParticleCamera::GetEffectEndTime(std::string_view id, std::string_view emitterName) {
  EffectCache* entry = GetEffect(id);
  return entry != nullptr ? entry->GetEmitterEndTime(emitterName) : 0.0f;
}

// ---- scale and render queues

Vector3 CLParticleCamera::UpdateParticleScale(CLParticleSystem* particle, float org_distance,
                                              float curr_distance, bool useSceeenScale) {
  const float h = useSceeenScale ? CAM_FOV_HEIGHT : MCO_BASE_FOV_HEIGHT;
  const float divisor = MCBASE_FOV_HEIGHT * org_distance;
  // An effect made at the origin, or before the player started, has no reference distance: it
  // keeps its authored size.
  const float s = divisor != 0.0f ? h * curr_distance / divisor * UIRoot::ROOT_SCALE.y : 1.0f;
  const Vector3 scale(s, s, s);
  if (particle != nullptr) {
    particle->set_RenderMatrix(engine::Matrix4x4::Scale(scale));
    particle->set_ParticleScale(scale);
  }
  return scale;
}

Vector3 CLParticleCamera::UpdateEmitterScale(CLEmitter* emitter, float emitterScale, bool reverse) {
  if (emitter == nullptr) return Vector3::one;
  CLParticleSystem* system = emitter->ParticleSystem();
  const float y = (system != nullptr ? system->ParticleScale().y : 1.0f) * emitterScale;
  const float x = reverse ? -y : y;
  const Vector3 scale(x, y, y);
  emitter->set_RenderMatrix(engine::Matrix4x4::Scale(scale));
  emitter->set_EmitterScale(scale);
  return scale;
}

namespace {
Vector3 Flatten(CLParticleSystem& particle, const Vector3& orgPosition, bool useScreenScale) {
  const Vector3 p = particle.transform().position();
  const Vector3 flat(p.x, p.y, 0);
  particle.transform().set_position(flat);
  return CLParticleCamera::UpdateParticleScale(
      &particle, orgPosition.magnitude(),
      Vector3::Distance(CLParticleCamera::MAIN_CAMERA_POSITION, flat), useScreenScale);
}
}  // namespace

Vector3 CLParticleCamera::UpdateParticleRender(CLParticleSystem* particle,
                                               const Vector3& orgPosition, int startingRenderQueue,
                                               bool useScreenScale) {
  if (particle == nullptr) return Vector3::one;
  const Vector3 scale = Flatten(*particle, orgPosition, useScreenScale);
  UpdateRenderQueue(particle, startingRenderQueue);
  return scale;
}

Vector3 CLParticleCamera::UpdateParticleRenderMulti(CLParticleSystem* particle,
                                                    const Vector3& orgPosition,
                                                    const std::array<int, 4>& multipleRenderQueue,
                                                    bool useScreenScale) {
  if (particle == nullptr) return Vector3::one;
  const Vector3 scale = Flatten(*particle, orgPosition, useScreenScale);
  UpdateRenderQueueMulti(particle, multipleRenderQueue);
  return scale;
}

void CLParticleCamera::UpdateRenderQueue(CLParticleSystem* particle, int startingRenderQueue) {
  if (particle == nullptr || startingRenderQueue < 0) return;
  std::vector<CLLayer*> layers;
  for (const auto& layer : particle->Layer()) {
    if (layer.get() != nullptr) layers.push_back(layer.get());
  }
  std::stable_sort(layers.begin(), layers.end(), [](CLLayer* a, CLLayer* b) {
    return a->OriginalRenderQueue < b->OriginalRenderQueue;
  });
  int running = startingRenderQueue, remembered = -1;
  for (CLLayer* layer : layers) {
    if (layer->OriginalRenderQueue != remembered) ++running;
    layer->RenderQueue = running;
    remembered = layer->OriginalRenderQueue;
  }
}

void CLParticleCamera::UpdateRenderQueue(std::string_view particle_name, int update_render_queue) {
  if (update_render_queue < 0) return;
  EffectCache* entry = GetEffect(particle_name);
  if (entry == nullptr || entry->Particle() == nullptr) return;
  UpdateRenderQueue(entry->Particle(), update_render_queue);
  for (const auto& layer : entry->Particle()->Layer()) {
    if (layer.get() == nullptr) continue;
    if (engine::Material* material = layer->Material())
      material->set_renderQueue(layer->RenderQueue);
  }
}

void CLParticleCamera::UpdateRenderQueueMulti(CLParticleSystem* particle,
                                              const std::array<int, 4>& bands) {
  if (particle == nullptr) return;
  for (const auto& layerRef : particle->Layer()) {
    CLLayer* layer = layerRef.get();
    if (layer == nullptr) continue;
    const int q = layer->OriginalRenderQueue;
    if (q <= 999) continue;
    if (q < 2000)
      layer->RenderQueue = q - 1000 + bands[0];
    else if (q < 3000)
      layer->RenderQueue = q - 2000 + bands[1];
    else if (q < 4000)
      layer->RenderQueue = q - 3000 + bands[2];
    else
      layer->RenderQueue = q - 4000 + bands[3];
  }
}

// ---- plays

Vector3 CLParticleCamera::ConvertEmitterPosition(const Vector3& em_pos, const Vector3& target_pos,
                                                 const Vector3& scale) {
  // A zero scale has no placement to undo: that axis keeps the emitter's own value.
  return Vector3(scale.x != 0.0f ? target_pos.x / scale.x : em_pos.x,
                 scale.y != 0.0f ? target_pos.y / scale.y : em_pos.y, em_pos.z);
}

void CLParticleCamera::Place(CLEmitter& emitter, engine::GameObject* target, bool follow,
                             const Vector3& scale, const Vector3& plus) {
  if (target == nullptr) return;
  if (follow) {
    emitter.set_RelativeTransform(&target->transform());
    return;
  }
  const Vector3 at = target->transform().position() + plus;
  emitter.transform().set_position(
      ConvertEmitterPosition(emitter.transform().position(), at, scale));
}

CLEmitter* CLParticleCamera::NewCopy(CLParticleSystem& system, CLEmitter& base,
                                     const std::string& name) {
  CLObject* parent = base.Parent();
  CLEmitter* copy = system.AddEmitter(&base, parent != nullptr ? parent : &system);
  if (copy == nullptr) return nullptr;
  copy->gameObject().set_name(name);
  system.clReloadHierarchy();  // the lists are in tree order, which goes by name
  copy->clInitializeTextures();
  return copy;
}

JQAnimate* CLParticleCamera::PlayEffectAnimaton(CLEmitter* emitter, engine::GameObject* self,
                                                engine::GameObject* enemy, bool is_play) {
  if (emitter == nullptr) return nullptr;
  auto* animate = emitter->gameObject().GetComponent<JQAnimate>();
  if (animate == nullptr) return nullptr;
  for (const auto& transition : animate->transitions) {
    if (transition == nullptr || (transition->name != "self" && transition->name != "enemy"))
      continue;
    transition->donotStartPlayAll = false;
    engine::GameObject* subject = transition->name == "self" ? self : enemy;
    if (subject != nullptr)
      transition->mainSubject = subject;
    else
      transition->donotStartPlayAll = true;
  }
  if (is_play) animate->PlayAll();
  return animate;
}

float CLParticleCamera::PlayEffectAll(std::string_view id, bool update_position,
                                      engine::Transform* relative_transform, float emitter_scale) {
  if (id.empty()) return 0.0f;
  EffectCache* entry = GetEffect(id);
  if (entry == nullptr) {
    engine::Log::Warning("PlayEffectAll : Effect Cache not found:" + std::string(id));
    return 0.0f;
  }
  CLParticleSystem* system = entry->Particle();
  if (system == nullptr) {
    engine::Log::Warning("PlayEffectAll : invalid particle:" + std::string(id));
    return 0.0f;
  }
  if (emitter_scale != 0.0f) {
    for (const auto& emitter : Snapshot(*system))
      UpdateEmitterScale(emitter.get(), emitter_scale, false);
  }
  if (update_position && relative_transform != nullptr)
    system->set_RelativeTransform(relative_transform);
  system->Play();
  for (const auto& emitter : Snapshot(*system)) {
    if (emitter.get() == nullptr) continue;
    if (auto* animate = emitter->gameObject().GetComponent<JQAnimate>()) animate->PlayAll();
  }
  return entry->m_ParticleEndTime;
}

float CLParticleCamera::PlayEffectEmitterProperty(std::string_view id, std::string_view emitterName,
                                                  CLEffectCallbackProperty* property,
                                                  delCLEvnetCallback callback, float delay) {
  EffectCache* entry = GetEffect(id);
  if (entry == nullptr) {
    engine::Log::Warning("PlayEffectEmitter : Effect Cache not found:" + std::string(id));
    return 0.0f;
  }
  CLParticleSystem* system = entry->Particle();
  CLEmitter* emitter = system != nullptr ? system->GetEmitter(emitterName) : nullptr;
  if (emitter == nullptr) {
    engine::Log::Warning("PlayEffectEmitter : Invalid Emitter:" + std::string(emitterName));
    return 0.0f;
  }
  entry->SetCallbackProperty(property, std::move(callback));
  entry->SetEmitterCallback(*emitter);
  entry->ResetEmitterPosition(*emitter);

  bool reverse = false;
  float scale = 1.0f;
  const CLEffectCallbackProperty::EmitterInfo* info = nullptr;
  if (property != nullptr) {
    scale = property->m_Scale;
    info = property->GetEmitterInfo(emitterName);
  }
  if (info != nullptr) {
    reverse = info->m_Reverse;
    scale = info->m_EmitterScale;
  }
  const Vector3 v = UpdateEmitterScale(emitter, scale, reverse);
  std::vector<engine::Ref<CLEmitter>> plays;
  std::vector<engine::Ref<JQAnimate>> animations;
  if (info != nullptr && info->m_PositionObjects.has_value()) {
    const auto& objects = *info->m_PositionObjects;
    for (size_t i = 0; i < objects.size(); ++i) {
      const std::string name =
          i == 0 ? emitter->name()
                 : emitter->name() + std::string(EMITTER_CLONE_SUFFIX) + std::to_string(i);
      CLEmitter* instance = nullptr;
      for (const auto& candidate : system->Emitter()) {
        if (candidate.get() != nullptr && candidate->name() == name && !candidate->Used()) {
          instance = candidate.get();
          break;
        }
      }
      if (instance == nullptr) instance = NewCopy(*system, *emitter, name);
      if (instance == nullptr) continue;
      instance->set_RenderMatrix(emitter->RenderMatrix());
      instance->set_EmitterScale(v);
      Place(*instance, objects[i].get(), info->m_UpdatePosition, v);
      plays.push_back(instance);
      if (JQAnimate* animate =
              PlayEffectAnimaton(instance, property->m_Self.get(), objects[i].get(), false))
        animations.push_back(animate);
    }
  } else {
    if (info == nullptr && property != nullptr && property->m_Self.get() != nullptr)
      Place(*emitter, property->m_Self.get(), property->m_UpdatePosition, v);
    plays.push_back(emitter);
    if (JQAnimate* animate = PlayEffectAnimaton(emitter, nullptr, nullptr, false))
      animations.push_back(animate);
  }
  if (plays.empty()) return 0.0f;
  if (delay > 0.0f) {
    StartTask(DelayedListPlay(emitter, std::move(plays), std::move(animations), delay));
  } else {
    system->Play(false, false);
    for (const auto& play : plays) {
      if (play.get() != nullptr) play->Play(true);
    }
    for (const auto& animate : animations) {
      if (animate.get() != nullptr) animate->PlayAll();
    }
  }
  return entry->m_ParticleEndTime;
}

float CLParticleCamera::PlayEffectEmitterAll(std::string_view id, std::string_view emitterName,
                                             bool update_position,
                                             engine::GameObject* relative_object, float scale) {
  auto property = std::make_unique<CLEffectCallbackProperty>();
  property->m_Self = relative_object;
  property->m_UpdatePosition = update_position;
  property->m_Scale = scale;
  EffectCache* entry = GetEffect(id);
  if (entry == nullptr) return PlayEffectEmitterProperty(id, emitterName, property.get(), nullptr);
  // The entry keeps these options while its chain plays; the options of an earlier such play go
  // once the entry no longer refers to them.
  std::unique_ptr<CLEffectCallbackProperty> earlier = std::move(entry->mOwnProperty);
  entry->mOwnProperty = std::move(property);
  const float time = PlayEffectEmitterProperty(id, emitterName, entry->mOwnProperty.get(), nullptr);
  if (entry->mCallbackProperty == earlier.get()) entry->mCallbackProperty = nullptr;
  return time;
}

float CLParticleCamera::PlayEffectEmitterClone(std::string_view id, std::string_view emitterName,
                                               float scale, bool reverse,
                                               engine::GameObject* target, bool updatePosition,
                                               std::string& refEmitterName,
                                               engine::Ref<CLEmitter>& return_emitter,
                                               float delay) {
  if (id.empty()) return 0.0f;
  EffectCache* entry = GetEffect(id);
  if (entry == nullptr) {
    engine::Log::Warning("PlayEffectEmitterClone : Effect Cache not found:" + std::string(id));
    return 0.0f;
  }
  CLParticleSystem* system = entry->Particle();
  if (system == nullptr) {
    engine::Log::Warning("PlayEffectEmitterClone : invalid particle:" + std::string(id));
    return 0.0f;
  }
  CLEmitter* base = system->GetEmitter(emitterName);
  if (base == nullptr) {
    engine::Log::Warning("PlayEffectEmitterClone : invalid base Emitter:" +
                         std::string(emitterName));
    return 0.0f;
  }
  CLEmitter* clone = nullptr;
  for (const auto& candidate : system->Emitter()) {
    if (candidate.get() != nullptr && candidate->name().find(emitterName) != std::string::npos &&
        !candidate->Used()) {
      clone = candidate.get();
      break;
    }
  }
  if (clone == nullptr) {
    const size_t count = system->Emitter().size() + 1;
    clone = NewCopy(
        *system, *base,
        std::string(emitterName) + std::string(EMITTER_CLONE_SUFFIX) + std::to_string(count));
  }
  if (clone == nullptr) return 0.0f;
  const Vector3 v = UpdateEmitterScale(clone, scale, reverse);
  Place(*clone, target, updatePosition, v);
  if (delay > 0.0f) {
    JQAnimate* animate = PlayEffectAnimaton(clone, nullptr, target, false);
    StartTask(DelayedSinglePlay(clone, animate, delay));
  } else {
    system->Play(false, false);
    clone->Play(true);
    PlayEffectAnimaton(clone, nullptr, target, true);
  }
  refEmitterName = clone->name();
  return_emitter = clone;
  return entry->GetEmitterEndTime(emitterName);
}

float CLParticleCamera::PlayEffectEmitterStaticName(std::string_view id,
                                                    std::string_view baseEmitterName,
                                                    std::string_view staticName, float scale,
                                                    bool reverse, engine::GameObject* target,
                                                    bool updatePosition, Vector3 plus_position) {
  if (id.empty()) return 0.0f;
  EffectCache* entry = GetEffect(id);
  if (entry == nullptr) {
    engine::Log::Warning("PlayEffectEmitterStatic : Effect Cache not found:" + std::string(id));
    return 0.0f;
  }
  CLParticleSystem* system = entry->Particle();
  if (system == nullptr) {
    engine::Log::Warning("PlayEffectEmitterStatic : invalid particle:" + std::string(id));
    return 0.0f;
  }
  CLEmitter* base = system->GetEmitter(baseEmitterName);
  if (base == nullptr) {
    engine::Log::Warning("PlayEffectEmitterStatic : invalid base Emitter:" +
                         std::string(baseEmitterName));
    return 0.0f;
  }
  CLEmitter* copy = system->GetEmitter(staticName);
  if (copy == nullptr) copy = NewCopy(*system, *base, std::string(staticName));
  if (copy == nullptr) return 0.0f;
  const Vector3 v = UpdateEmitterScale(copy, scale, reverse);
  Place(*copy, target, updatePosition, v, plus_position);
  system->Play(false, false);
  copy->Play(true);
  PlayEffectAnimaton(copy, nullptr, target, true);
  return entry->GetEmitterEndTime(baseEmitterName);
}

CLEmitter* CLParticleCamera::CreateEmitterClone(std::string_view id, std::string_view emitterName) {
  EffectCache* entry = GetEffect(id);
  if (entry == nullptr) {
    engine::Log::Warning("PlayEffectEmitterClone : Effect Cache not found:" + std::string(id));
    return nullptr;
  }
  CLParticleSystem* system = entry->Particle();
  if (system == nullptr) {
    engine::Log::Warning("PlayEffectEmitterClone : invalid particle:" + std::string(id));
    return nullptr;
  }
  CLEmitter* base = system->GetEmitter(emitterName);
  if (base == nullptr) {
    engine::Log::Warning("PlayEffectEmitterClone : invalid base Emitter:" +
                         std::string(emitterName));
    return nullptr;
  }
  const size_t count = system->Emitter().size() + 1;
  CLEmitter* copy =
      NewCopy(*system, *base,
              std::string(emitterName) + std::string(EMITTER_CLONE_SUFFIX) + std::to_string(count));
  if (copy != nullptr) UpdateEmitterScale(copy, 1.0f, false);
  return copy;
}

void CLParticleCamera::CreateAllEmitterClones(std::string_view id, int count) {
  if (count <= 0) return;
  EffectCache* entry = GetEffect(id);
  if (entry == nullptr) {
    engine::Log::Warning("PlayEffectEmitterClone : Effect Cache not found:" + std::string(id));
    return;
  }
  if (entry->Particle() == nullptr) {
    engine::Log::Warning("PlayEffectEmitterClone : invalid particle:" + std::string(id));
    return;
  }
  std::vector<std::string> names;
  for (const auto& emitter : entry->Particle()->Emitter()) {
    if (emitter.get() != nullptr) names.push_back(emitter->name());
  }
  for (const std::string& name : names) {
    for (int i = 0; i < count; ++i) CreateEmitterClone(id, name);
  }
}

void CLParticleCamera::ClearEffectCallback(std::string_view id) {
  if (EffectCache* entry = GetEffect(id)) entry->ClearCallback();
}

// The emitters of a delayed play are held by Refs: one destroyed during the wait (its effect
// destroyed, the screen closed) is skipped instead of played.
engine::Task CLParticleCamera::DelayedListPlay(engine::Ref<CLEmitter> base,
                                               std::vector<engine::Ref<CLEmitter>> plays,
                                               std::vector<engine::Ref<JQAnimate>> animations,
                                               float delay) {
  if (CLEmitter* b = base.get()) b->set_Used(true);
  for (const auto& play : plays) {
    if (play.get() != nullptr) play->set_Used(true);
  }
  co_await engine::WaitSeconds{delay};
  CLEmitter* b = base.get();
  CLParticleSystem* system = b != nullptr ? b->ParticleSystem() : nullptr;
  if (system == nullptr) co_return;
  system->Play(false, false);
  for (const auto& play : plays) {
    if (play.get() != nullptr) play->Play(true);
  }
  for (const auto& animate : animations) {
    if (animate.get() != nullptr) animate->PlayAll();
  }
}

engine::Task CLParticleCamera::DelayedSinglePlay(engine::Ref<CLEmitter> emitter,
                                                 engine::Ref<JQAnimate> animation, float delay) {
  if (CLEmitter* e = emitter.get()) e->set_Used(true);
  co_await engine::WaitSeconds{delay};
  CLEmitter* e = emitter.get();
  CLParticleSystem* system = e != nullptr ? e->ParticleSystem() : nullptr;
  if (system == nullptr) co_return;
  system->Play(false, false);
  e->Play(true);
  if (JQAnimate* animate = animation.get()) animate->PlayAll();
}
