#pragma once
// UIBattleCardDetail: the card info window's slide-in stat panel: the four basic rows (maximum
// HP, attack, defence, gauge speed) and one row per status function the battle display lists.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "screens/battle_hud/UIBattleCardInfoStatus.h"

class FlitterMiniContainer;
class UIBattle_Card;

class UIBattleCardDetail : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleCardDetail, engine::Behaviour)

 public:
  static constexpr float kSlideTime = 0.2f;

  engine::Ref<UIWidget> m_DetailWidget;
  engine::Vector3 m_ClosePosition{};
  engine::Vector3 m_OpenPosition{};
  std::vector<engine::Ref<UIBattleCardInfoStatus>> m_BasicStatus;  // four rows
  engine::Ref<UIGrid> m_ExtendGrid;
  engine::Ref<UIBattleCardInfoStatus> m_ExtendSrc;
  // The panel's "Show" and "Hide" sequences.
  engine::Ref<FlitterMiniContainer> m_AniConatainer;
  // The function rows scroll under the basic ones; the collider they are dragged by spans them.
  engine::Ref<UIScrollView> m_Scroll;
  engine::Ref<UIWidget> m_ScrollCollider;
  ENGINE_OPTIONAL_REFS(m_DetailWidget, m_BasicStatus, m_ExtendGrid, m_ExtendSrc, m_AniConatainer,
                       m_Scroll, m_ScrollCollider)
  ENGINE_METHODS(OnBackgroundClicked)

  void Init();
  void UnInit();
  void Setup(UIBattle_Card* card);
  void SetShow(bool show, bool immediate);
  void UpdateState(bool forced);
  void OnBackgroundClicked() { SetShow(false, false); }

  bool IsShow() const { return mIsShow; }
  const std::vector<UIBattleCardInfoStatus*>& StatusList() const { return mStatusList; }

 private:
  bool mIsShow = false;
  UIBattle_Card* mBattleCard = nullptr;
  bool mStatusFuncMinMaxLegacy = false;
  std::vector<UIBattleCardInfoStatus*> mStatusList;
  std::vector<engine::GameObject*> mOptionStatusObjList;  // made copies
  int mFrameHeight = 0;  // the panel's height as the template made it
};
