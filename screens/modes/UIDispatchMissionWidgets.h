#pragma once
// The widgets every dispatch screen draws a mission with: the condition strip (shared conditions
// on the left, one per card place on the right) and its items with their ticks, the card places,
// and the mission type's banner.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_DispatchMissionConditionData.h"
#include "net/messages/Enums.h"
#include "ui/UIBase.h"
#include "ui/UI_CardSmall.h"

class UIDispatchMissionConditionItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIDispatchMissionConditionItem, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_objRoot;
  engine::Ref<UISprite> m_sprCondition;
  engine::Ref<UISprite> m_sprArrowUp;
  engine::Ref<engine::GameObject> m_levelRoot;
  engine::Ref<UISpriteMulti> m_sprLevel_ten;
  engine::Ref<UISpriteMulti> m_sprLevel_one;
  engine::Ref<UISprite> m_sprCheck;
  engine::Ref<UIWidget> m_widgetTooltip;
  ENGINE_REFS(m_objRoot, m_sprCondition, m_levelRoot, m_widgetTooltip)
  ENGINE_OPTIONAL_REFS(m_sprArrowUp, m_sprLevel_ten, m_sprLevel_one, m_sprCheck)
  ENGINE_METHODS(OnClickTooltip)

  void Setup(int index, const CS_DispatchMissionConditionData* condition);
  void SetupEmpty(int index);
  void SetupConditionNone();
  // index < 0: a shared condition, met by any card; else the card in that place must meet it.
  void SetCheckCondition(const std::vector<int32_t>& cards, int index);
  void SetCheck(bool check);
  void OnClickTooltip();

  const std::optional<CS_DispatchMissionConditionData>& ConditionData() const {
    return m_ConditionData;
  }
  bool IsChecked() const { return mChecked; }

 private:
  std::optional<CS_DispatchMissionConditionData> m_ConditionData;
  bool mChecked = false;
};

class UIDispatchMissionCondition : public engine::Behaviour {
  ENGINE_COMPONENT(UIDispatchMissionCondition, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_widget;
  engine::Ref<UITable> m_tableLeft;
  engine::Ref<UITable> m_tableRight;
  std::vector<engine::Ref<UIDispatchMissionConditionItem>> m_itemList_L;
  std::vector<engine::Ref<UIDispatchMissionConditionItem>> m_itemList_R;
  ENGINE_REFS(m_widget, m_tableLeft, m_tableRight)
  ENGINE_OPTIONAL_REFS(m_itemList_L, m_itemList_R)

  void Show() { m_widget->set_alpha(1.0f); }
  void Hide() { m_widget->set_alpha(0.0f); }
  // Conditions past the layout's items are left out.
  void Setup(const std::optional<std::vector<CS_DispatchMissionConditionData>>& conditions);
  void SetCardList(const std::vector<int32_t>& cards);

 private:
  std::vector<CS_DispatchMissionConditionData> m_contditionDataList;
  std::vector<int32_t> m_cardIdnList;
};

class UIDispatchMissionDeck : public engine::Behaviour {
  ENGINE_COMPONENT(UIDispatchMissionDeck, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_widget;
  engine::Ref<UITable> m_table;
  std::vector<engine::Ref<engine::GameObject>> m_CardParentList;
  std::vector<engine::Ref<UISprite>> m_CardConditionBg;
  ENGINE_REFS(m_widget, m_table)
  ENGINE_OPTIONAL_REFS(m_CardParentList, m_CardConditionBg, mCardSmallList)

  void Init(bool clickEnabled, UIBase::ClickCallback callback);
  void UnInit();
  void SetUp(int count);
  void SetUp(const std::vector<CS_DispatchMissionConditionData>& slotConditions);
  void SetCardList(const std::vector<int32_t>& cards);
  void Show() { m_widget->set_alpha(1.0f); }
  void Hide() { m_widget->set_alpha(0.0f); }

  int DeckCount() const { return m_deckCount; }
  const std::vector<engine::Ref<UI_CardSmall>>& CardSmallList() const { return mCardSmallList; }

 private:
  std::vector<engine::Ref<UI_CardSmall>> mCardSmallList;
  int m_deckCount = 0;
};

class UIDispatchMissionType : public engine::Behaviour {
  ENGINE_COMPONENT(UIDispatchMissionType, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_Root;
  engine::Ref<UISprite> m_sprBG_L;
  engine::Ref<UISprite> m_sprBG_R;
  engine::Ref<UILabel> m_lblText;
  ENGINE_REFS(m_Root, m_sprBG_L, m_sprBG_R, m_lblText)

  void Setup(eDISPATCH_MISSION_TYPE type);
};

struct CS_RewardData;

namespace dispatch {

// The rewards a take answered with: several in the multi-reward popup, one in the reward popup
// with its effect, none in nothing.
void ShowTakenRewards(const std::optional<std::vector<CS_RewardData>>& rewards);

// "{0:00}:{1:00}:{2:00}" of the seconds' hours, minutes and seconds.
std::string Clock(double seconds);
// The slot conditions of the mission's list (those not shared), in order.
std::vector<CS_DispatchMissionConditionData> SlotConditions(
    const std::optional<std::vector<CS_DispatchMissionConditionData>>& conditions);

}  // namespace dispatch
