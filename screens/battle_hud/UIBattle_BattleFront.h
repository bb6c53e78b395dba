#pragma once
// UIBattle_BattleFront: the layer in front of the decks where the large card views of a skill
// scene are placed, with its blackout and the pool of large views. UIBattle_Top: the second text
// layer above everything. UIBattle_BattleEventAlarm: the notice of a battle event, with an optional
// countdown that answers "not accepted" when it runs out.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/WQX_ComponentPool.h"

class BattleHudHost;
class UIBattle_Card;
class UIBattle_CardLarge;
class UIBattle_TextContainer;
struct CS_BattleEventData;

class UIBattle_BattleFront : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_BattleFront, engine::Behaviour)

 public:
  static constexpr int kLargePoolCount = 6;

  engine::Ref<UISprite> m_LargeCardBackBlackout;
  engine::Ref<UIBattle_CardLarge> m_BattleCardLargeSource;
  engine::Ref<engine::GameObject> m_FrontPoolParent;
  engine::Ref<engine::GameObject> m_BattleCardParent;
  ENGINE_REFS(m_LargeCardBackBlackout, m_BattleCardLargeSource, m_FrontPoolParent,
              m_BattleCardParent)
  // Where the battle camera's blur draws.
  engine::Ref<UIWidget> m_BackgroundRenderUI;
  // The two places of a scene with an owner and a target (slot 1 left, slot 2 right).
  std::vector<engine::Ref<engine::GameObject>> m_BattleCardDualParents;
  ENGINE_OPTIONAL_REFS(m_BackgroundRenderUI, m_BattleCardDualParents)

  void Init(BattleHudHost& page);
  UIBattle_CardLarge* PopBattleCardLarge();
  void PushBattleCardLarge(UIBattle_CardLarge* view);
  // Front slots of a skill scene, local to m_BattleCardParent: one card in the middle, or two
  // apart with the enemy side's card on the right.
  static constexpr float kDualSlotX = 320.0f;
  void SetSingleParent(UIBattle_Card& card);
  void SetDualParent(UIBattle_Card& owner, UIBattle_Card& target);
  void ActiveFrontBlackout(bool active, float seconds);
  void UnInit();
  int IdleLargeCount() const { return mPool ? mPool->GetQueueSize() : 0; }

 private:
  BattleHudHost* mPage = nullptr;
  std::shared_ptr<WQX_ComponentPool<UIBattle_CardLarge>> mPool;
};

class UIBattle_Top : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_Top, engine::Behaviour)

 public:
  engine::Ref<UIBattle_TextContainer> m_TextContainer;
  ENGINE_REFS(m_TextContainer)

  void Init(BattleHudHost& page);
  void UnInit();
};

class UIBattle_BattleEventAlarm : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_BattleEventAlarm, engine::Behaviour)

 public:
  static constexpr const char* kOpenClip = "Anim_BattleEventAlarmOpen";

  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIProgressBar> m_ProgressBar;
  // Played forward as the alarm opens and backwards as it closes.
  engine::Ref<engine::Animation> m_OpenAnim;
  ENGINE_REFS(m_Root, m_Description, m_ProgressBar)
  ENGINE_OPTIONAL_REFS(m_OpenAnim)
  ENGINE_METHODS(OnClickedOk)

  void Init();
  // Shows the event's message; a timeout of a second or more counts down to "not accepted".
  void Open(const CS_BattleEventData& event, std::function<void(bool accepted)> callback);
  void OnClickedOk();
  void Update() override;
  bool IsCounting() const { return mCounting; }

 private:
  void Close(bool accepted);

  void PlayOpenAnim(bool forward);

  std::function<void(bool)> mCallback;
  float mElapsed = 0;
  float mTimeout = 0;
  bool mCounting = false;
  std::uint32_t mOpenCount = 0;  // a close's hiding is for the alarm it closed only
};
