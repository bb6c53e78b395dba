#pragma once
// UIED_DungeonInfo: the detail view of the shown event dungeon: its title (with the difficulty's
// level where the difficulty has no name of its own), the server's description, win and entry
// texts, the monsters, rewards and paid items, the running battle event's description, the line
// counting down to the daily reset of the entries, and the entry cost.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_EventDungeonData.h"
#include "screens/dungeons/UIED_DetailBase.h"
#include "screens/dungeons/UIPageEventDungeonCost.h"

class UIED_DungeonInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIED_DungeonInfo, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_DungeonName;
  // The view's background picture: the image bytes of the layout's asset.
  engine::Ref<WQYarrow_ImageLoader> m_BGLoader;
  std::string m_BGAsset;
  engine::Ref<UIPageEventDungeonCost> m_EventDungeonCost;
  engine::Ref<engine::GameObject> m_TimeDescriptionParent;
  engine::Ref<UIProgressBar> m_TimeProgress;
  engine::Ref<UILabel> m_TimeProgressText;
  engine::Ref<engine::GameObject> m_ScrollView;
  // The texts and panels of the scroll view, one under another, and the widget behind them that
  // takes the drags over their whole height.
  engine::Ref<UITable> m_DetailTable;
  engine::Ref<UIWidget> m_DetailWidget;
  engine::Ref<engine::GameObject> m_InfoObj;
  engine::Ref<UILabel> m_Info;
  engine::Ref<UIED_Monsters> m_Monster;
  engine::Ref<engine::GameObject> m_WinConditionObj;
  engine::Ref<UILabel> m_WinCondition;
  engine::Ref<engine::GameObject> m_EnterConditionObj;
  engine::Ref<UILabel> m_EnterCondition;
  engine::Ref<UIED_Rewards> m_Reward;
  engine::Ref<UIED_PaidGameItem> m_PaidGameItem;
  engine::Ref<engine::GameObject> m_BattleEventObj;
  engine::Ref<UILabel> m_BattleEventDescription;
  ENGINE_REFS(m_DungeonName)
  ENGINE_OPTIONAL_REFS(m_BGLoader, m_EventDungeonCost, m_TimeDescriptionParent, m_TimeProgress,
                       m_TimeProgressText, m_ScrollView, m_DetailTable, m_DetailWidget, m_InfoObj,
                       m_Info, m_Monster, m_WinConditionObj, m_WinCondition, m_EnterConditionObj,
                       m_EnterCondition, m_Reward, m_PaidGameItem, m_BattleEventObj,
                       m_BattleEventDescription, mPage)

  void Init(PAGE_EventDungeon& page);
  void UnInit();
  // The key's text, a blank and the level in Roman numerals (the text alone for level 0).
  void SetTitle(const std::string& key, int level);
  // Null: a warning, and the view hides.
  void UpdateInfo(const CS_EventDungeonData* data);
  void SetVisible(bool visible);

  // The record's own text, else its main dungeon's, with the server's "//n" as line breaks.
  static std::string DetailText(const std::string& own, const std::string& main);
  // The running battle event's long description: the common event of the container's idn when it
  // has one, else the container's own current one; empty when none runs.
  static std::string BattleEventText(const CS_EventDungeonData& data, KVL::DateTime now);
  // That running battle event itself; null when none runs.
  static const CS_BattleEventDescriptionData* CurrentBattleEvent(const CS_EventDungeonData& data,
                                                                 KVL::DateTime now);
  // The daily entry reset around now: today's start and the next day's.
  struct ResetWindow {
    KVL::DateTime previous;
    KVL::DateTime next;
  };
  static ResetWindow DailyReset(KVL::DateTime now);
  bool HasResetTime() const { return mHasResetTime; }

 protected:
  void Update() override;

 private:
  void UpdateResetTime();
  // Lays the detail out and sizes the drag widget to it.
  void RepositionDetail();

  engine::Ref<PAGE_EventDungeon> mPage;
  bool mHasResetTime = false;
  KVL::DateTime mHasPrevResetTime = KVL::DateTime::MinValue();
  KVL::DateTime mHasNextResetTime = KVL::DateTime::MinValue();
  float tmpSeconds = 0.0f;
};
