/*
 * Declares a component that keeps a map from custom id to cache entry and answers play, stop and
 * query calls by looking up that id. A load has to come first, since it creates the particle
 * system and the entry that owns it. A property play leaves the caller's options and callback in
 * the entry, where the timed events of the emitters find them later. Because those events and the
 * delayed plays run after the call has returned, systems, emitters and targets are held as engine
 * references, which read null once their object is destroyed.
 */
#pragma once
// CLParticleCamera: the effect player every screen uses. An effect is loaded once under a custom
// id into the effect cache (parked under an effect layer root, flattened, scaled for the camera
// set-up, its layers' render queues renumbered to draw between given panels, its play time
// measured), then played whole or emitter by emitter (options, clones, fixed-name copies, event
// callbacks, delays), stopped, halted and finally destroyed by the same id.
//
// Missing effects and emitters raise nothing: loads answer false, plays 0; one warning line per
// failure, beginning with the operation's name.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLEvent.h"
#include "fx/particles/CLParticleSystem.h"
#include "startup/QVREffectAsset.h"

// A forward declaration is enough here because the header names the type only through pointers and
// Ref; code that uses its members includes its header.
class JQAnimate;

// The emitter names effect templates use.
struct CLEmitterNameConst {
  static constexpr std::string_view SKILL_ACT = "Act", SKILL_EXPLOSION = "Explosion",
                                    SKILL_HIT = "Hit";
  static constexpr std::string_view UI_IDLE = "Idle", UI_ACT = "Act", UI_FINISH = "Finish";
  static constexpr std::string_view BUFF_HIT = "Hit", BUFF_EXEC = "Exec", BUFF_FINISH = "Finish";
  static constexpr std::string_view SC_ACT = "Act", SC_IDLE = "Idle";
};

// Play options of one emitter play.
class CLEffectCallbackProperty {
 public:
  struct EmitterInfo {
    bool m_Reverse = false;
    float m_EmitterScale = 1.0f;
    // An empty list is not the same as no list: with an empty one the emitter is not played and
    // the play returns 0. With three objects the emitter itself goes to the first and copies go to
    // the other two.
    std::optional<std::vector<engine::Ref<engine::GameObject>>> m_PositionObjects;
    bool m_UpdatePosition = false;
  };
  engine::Ref<engine::GameObject> m_Self;
  bool m_UpdatePosition = false;
  float m_Scale = 1.0f;
  // The transparent comparator lets GetEmitterInfo search by string_view without building a
  // string.
  std::map<std::string, EmitterInfo, std::less<>> mEmitterInfos;

  void AddEmitterInfo(const std::string& name, bool reverse, float scale,
                      std::optional<std::vector<engine::Ref<engine::GameObject>>> positionObjects,
                      bool updatePosition) {
    // A second call with the same name replaces the earlier options instead of merging them.
    mEmitterInfos[name] = EmitterInfo{reverse, scale, std::move(positionObjects), updatePosition};
  }
  // The result points into the map, so it must not be kept across Clear; null means that the
  // emitter has no options of its own.
  const EmitterInfo* GetEmitterInfo(std::string_view name) const {
    auto it = mEmitterInfos.find(name);
    return it != mEmitterInfos.end() ? &it->second : nullptr;
  }
  void Clear() { mEmitterInfos.clear(); }
};

class CLParticleCamera : public engine::Behaviour {
  ENGINE_COMPONENT(CLParticleCamera, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_MainCamera, m_Root, m_EffectLayer)

  using delCLEvnetCallback = std::function<void(eCLEventCallbackActionType)>;

  class EffectCache {
   public:
    struct EmitterCache {
      std::string m_EmitterName;
      float m_EndTime = 0.0f;
    };
    EffectCache(std::string id, std::array<int, 4> bands);
    EffectCache(std::string id, int baseRenderQueue,
                std::function<void(const std::string&)> complete = nullptr);
    // Destroying the entry has to destroy its system too: the system may be parked under a root
    // outside the player's own hierarchy, where it would otherwise outlive the player.
    ~EffectCache();

    std::string m_ID;
    std::string m_ASSET_KEY;
    engine::Vector3 m_ParticleOrgPosition;
    // Follows the chain from "Act" when that emitter plays others: 1 s long and playing a 2 s
    // "Hit" at 0.5 s gives 0.5 + 2 = 2.5. With no such chain the end times of the emitters are
    // added up, 1 + 2 = 3, and an emitter with only a Duration adds nothing.
    float m_ParticleEndTime = 0.0f;
    int m_BaseRenderQueue = 0;
    std::optional<std::array<int, 4>> m_BaseMultipleRenderQueue;
    std::function<void(const std::string&)> mCompleteHandler;
    std::map<std::string, engine::Vector3, std::less<>> mEmitterOrgPosition;
    std::vector<EmitterCache> mEmitterCacheList;
    delCLEvnetCallback mEventCallback;
    // Not owned. Timed entries read it long after the play call has returned, so the caller must
    // keep the options alive for as long as a chain can still fire.
    CLEffectCallbackProperty* mCallbackProperty = nullptr;

    CLParticleSystem* Particle() const { return mParticle.get(); }
    void Destroy();
    void LoadedParticle(const std::string& assetKey, CLParticleSystem* particle,
                        bool useScreenScale);
    static bool IsExistPlayEmitterCallback(CLEmitter* emitter);
    // Takes the larger of the authored end time and the longest animation record, and 0 for null.
    // A record of -0.25 s repeated 4 times after a 0.5 s delay counts 0.25 * 4 + 0.5 = 1.5, which
    // beats 0.75 + 0.5 = 1.25. A record of zero duration is ignored even if it has a delay.
    static float GetMaxEmitterEndTime(CLEmitter* emitter);
    void ResetEmitterPosition(CLEmitter& emitter);
    // Can be false for an emitter the system does have: where "Act" plays "Hit", both are
    // contained, but an "Other" outside that chain is not.
    bool ContainEmitter(std::string_view name) const;
    float GetEmitterEndTime(std::string_view name) const;
    void SetCallbackProperty(CLEffectCallbackProperty* property, delCLEvnetCallback callback);
    void SetEmitterCallback(CLEmitter& emitter);
    // Also empties the emitter options in the caller's own property object, so the caller must add
    // them again before reusing it.
    void ClearCallback();
    // The action callback may destroy the effect that is calling it, in the middle of the system's
    // step. Nothing of this entry or its emitter may be touched after the callback returns, and
    // events of other emitters due in the same step must not reach the entry.
    void OnEffectCallback(CLEmitter& emitter, eCLEventCallbackType type,
                          eCLEventCallbackActionType action, const std::string& param);

    // The options of the latest play that made its own (PlayEffectEmitterAll): kept for the
    // emitters its timed entries play.
    std::unique_ptr<CLEffectCallbackProperty> mOwnProperty;

   private:
    engine::Ref<CLParticleSystem> mParticle;
  };

  engine::Ref<engine::Camera> m_MainCamera;
  engine::Ref<engine::GameObject> m_Root;
  std::vector<engine::Ref<engine::Transform>> m_EffectLayer;
  // Recorded at start, so ResetLayer goes back to that value and not to a later one: a root that
  // starts on layer 0 and is moved to 5 and then 21 returns to 0.
  std::vector<int> mEffectLayerDefaultLayer;

  static inline float PARTICLE_MCBASE_FOV = 30.0f;
  // Like the other mutable statics here, shared by all players and zero until assigned.
  static inline float MCBASE_FOV_HEIGHT = 0.0f;
  static inline float MCO_BASE_FOV_HEIGHT = 0.0f;
  static inline float CAM_FOV_HEIGHT = 0.0f;
  static inline engine::Vector3 MAIN_CAMERA_POSITION;
  // A number follows the suffix. In a system of three emitters the first new clone of "Hit" is
  // "Hit_CLONE_4" and the next "Hit_CLONE_5", while copies made for position objects count 1, 2
  // and so on.
  static constexpr std::string_view EMITTER_CLONE_SUFFIX = "_CLONE_";

  std::string tmpEmitterCloneName;
  engine::Ref<CLEmitter> tmpEmitterCloneReturn;

  CLParticleCamera() = default;
  // The cache is left out because its entries are uniquely owned, so a copy starts with no loaded
  // effects; the recorded root layers are not copied either.
  CLParticleCamera(const CLParticleCamera& other)
      : engine::Behaviour(other),
        m_MainCamera(other.m_MainCamera),
        m_Root(other.m_Root),
        m_EffectLayer(other.m_EffectLayer) {}
  ~CLParticleCamera() override;

  static CLParticleCamera* Instance();
  // The registered instance, or null without a warning.
  static CLParticleCamera* Registered() { return _instance.get(); }
  // The kind the custom id selects: "UI_" ui, "SC_" sc, anything else skill.
  static eBUNDLE_EFFECT_KIND KindOf(std::string_view customId);
  // The prefix stays in the key and counts only at the start of the id: "UI_GetItem" gives
  // "fx_ui_UI_GetItem", but "Fire_UI_x" gives "fx_skill_Fire_UI_x".
  static std::string AssetKey(eBUNDLE_EFFECT_KIND kind, std::string_view customId);

  // Despite its name, layer_mask is a plain layer number: 21 puts the root and the emitters below
  // it on layer 21. An index with no root does nothing here, unlike in a load.
  void SetLayer(int layer_idx, int layer_mask);
  void ResetLayer(int layer_idx);
  int LoadedEffectCacheCount() const { return static_cast<int>(mEffectCacheList.size()); }
  EffectCache* GetEffect(std::string_view particle_name);

  // An empty custom_id makes id the key. Loading again under a key already in the cache answers
  // true and changes nothing, not even the render queue.
  bool LoadEffectImmediate(const std::string& id, int baseRenderQueue, bool useScreenScale = false,
                           int layer_idx = 0, const std::string& custom_id = {},
                           engine::AssetBundle* assetBundle = nullptr);
  void LoadEffectImmediateMultiRenderQueue(const std::string& id, int rq_1000, int rq_2000,
                                           int rq_3000, int rq_4000, bool useScreenScale = false,
                                           int layer_idx = 0, const std::string& custom_id = {},
                                           bool check_has_multi_mat_under_4000 = false,
                                           int base_render_queue = 0,
                                           engine::AssetBundle* assetBundle = nullptr);
  // May be called while a delayed play is waiting or from within the effect's own callback.
  void DestroyEffect(std::string_view id);
  void DestroyEffectAll();

  void StopEffect();
  void StopEffect(std::string_view id);
  void StopEffect(std::string_view id, std::string_view emitterName);
  void HaltEffect();
  // Frees the emitters at once, so the next clone play can take the base emitter again.
  void HaltEffect(std::string_view id);
  void HaltEffect(std::string_view id, std::string_view emitterName);
  bool ContainEmitter(std::string_view id, std::string_view emName);
  float GetEffectEndTime(std::string_view id, std::string_view emitterName);

  static engine::Vector3 UpdateParticleScale(CLParticleSystem* particle, float org_distance,
                                             float curr_distance, bool useSceeenScale);
  // Reverse negates x alone: scale 3 reversed gives (-3, 3, 3).
  static engine::Vector3 UpdateEmitterScale(CLEmitter* emitter, float emitterScale, bool reverse);
  static engine::Vector3 UpdateParticleRender(CLParticleSystem* particle,
                                              const engine::Vector3& orgPosition,
                                              int startingRenderQueue, bool useScreenScale);
  static engine::Vector3 UpdateParticleRenderMulti(CLParticleSystem* particle,
                                                   const engine::Vector3& orgPosition,
                                                   const std::array<int, 4>& multipleRenderQueue,
                                                   bool useScreenScale);
  // Layers that share an authored queue share the new one, and numbering starts one above the
  // base: 3000, 3000, 3100 with base 2995 become 2996, 2996, 2997.
  static void UpdateRenderQueue(CLParticleSystem* particle, int startingRenderQueue);
  // A negative queue leaves the layers as they are. After a play the new numbers reach the
  // materials as well.
  void UpdateRenderQueue(std::string_view particle_name, int update_render_queue);
  // The thousand of the authored queue selects the band and the rest is added to it: with bands
  // 100, 200, 300, 400, queue 1500 becomes 600 and 3999 becomes 1299. Below 1000 nothing changes,
  // and from 5000 up the last band still applies, so 5000 becomes 1400.
  static void UpdateRenderQueueMulti(CLParticleSystem* particle,
                                     const std::array<int, 4>& multipleRenderQueue);

  // ---- plays
  float PlayEffectAll(std::string_view id, bool update_position = false,
                      engine::Transform* relative_transform = nullptr, float emitter_scale = 0.0f);
  // Returns the play time of the whole effect, not of the named emitter: playing a 2 s "Hit" in a
  // 3 s effect returns 3.
  float PlayEffectEmitterProperty(std::string_view id, std::string_view emitterName,
                                  CLEffectCallbackProperty* property, delCLEvnetCallback callback,
                                  float delay = 0.0f);
  // Keeps its options in the entry, so a chain started on a target at scale 2 plays its later
  // emitters on that target at scale 2.
  float PlayEffectEmitterAll(std::string_view id, std::string_view emitterName,
                             bool update_position = false,
                             engine::GameObject* relative_object = nullptr, float scale = 1.0f);
  // Takes the base emitter if it is free, then a free clone, and makes a new clone only when both
  // are busy. A delayed play marks its emitter as used right away, so no other play can take it
  // during the wait.
  float PlayEffectEmitterClone(std::string_view id, std::string_view emitterName, float scale,
                               bool reverse, engine::GameObject* target, bool updatePosition,
                               std::string& refEmitterName, engine::Ref<CLEmitter>& return_emitter,
                               float delay = 0.0f);
  float PlayEffectEmitterClone(std::string_view id, std::string_view emitterName,
                               float scale = 1.0f, bool reverse = false,
                               engine::GameObject* target = nullptr, bool updatePosition = false,
                               float delay = 0.0f) {
    // The name and emitter land in shared members that the next call of this overload overwrites,
    // so read them straight after the call.
    return PlayEffectEmitterClone(id, emitterName, scale, reverse, target, updatePosition,
                                  tmpEmitterCloneName, tmpEmitterCloneReturn, delay);
  }
  // Creates the named copy on first use; later calls restart that same emitter, even if it is
  // still playing.
  float PlayEffectEmitterStaticName(std::string_view id, std::string_view baseEmitterName,
                                    std::string_view staticName, float scale = 1.0f,
                                    bool reverse = false, engine::GameObject* target = nullptr,
                                    bool updatePosition = false,
                                    engine::Vector3 plus_position = engine::Vector3::zero);
  float PlayEffectEmitterStaticName(std::string_view id, std::string_view baseEmitterName) {
    return PlayEffectEmitterStaticName(id, baseEmitterName, baseEmitterName);
  }
  void CreateAllEmitterClones(std::string_view id, int count);
  CLEmitter* CreateEmitterClone(std::string_view id, std::string_view emitterName);
  JQAnimate* PlayEffectAnimaton(CLEmitter* emitter, engine::GameObject* self,
                                engine::GameObject* enemy, bool is_play);
  void ClearEffectCallback(std::string_view id);
  static engine::Vector3 ConvertEmitterPosition(const engine::Vector3& em_pos,
                                                const engine::Vector3& target_pos,
                                                const engine::Vector3& scale);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool Load(const std::string& id, bool useScreenScale, int layer_idx, const std::string& custom_id,
            engine::AssetBundle* assetBundle, bool multi,
            const std::function<std::unique_ptr<EffectCache>(const std::string& key,
                                                             CLParticleSystem* system)>& entry,
            bool warn);
  // An index outside the roots, such as -1, falls back to root 0.
  engine::Transform* LayerRoot(int layer_idx) const;
  // Divides the target position by the emitter scale, which would otherwise multiply it: a target
  // at x = 100 puts the emitter at 50 for scale 2 and at -50 when mirrored.
  void Place(CLEmitter& emitter, engine::GameObject* target, bool follow,
             const engine::Vector3& scale, const engine::Vector3& plus = engine::Vector3::zero);
  // Can run while the system is stepping its emitters, when a timed entry plays onto several
  // objects; that step must go on over the emitters it began with.
  CLEmitter* NewCopy(CLParticleSystem& system, CLEmitter& base, const std::string& name);
  // Takes references by value because the effect may be destroyed during the delay; each one has
  // to be checked again after the wait.
  engine::Task DelayedListPlay(engine::Ref<CLEmitter> base,
                               std::vector<engine::Ref<CLEmitter>> plays,
                               std::vector<engine::Ref<JQAnimate>> animations, float delay);
  engine::Task DelayedSinglePlay(engine::Ref<CLEmitter> emitter, engine::Ref<JQAnimate> animation,
                                 float delay);

  // Entries are held by pointer, so one returned by GetEffect keeps its address while others are
  // added or removed.
  std::map<std::string, std::unique_ptr<EffectCache>, std::less<>> mEffectCacheList;
  static inline engine::Ref<CLParticleCamera> _instance;
};
