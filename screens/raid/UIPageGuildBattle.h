#pragma once
// UIPageGuildBattle: the guild page's battle tab: the guild's battles as the server lists them (one
// UIPageGuildBattleListContent row each), the chosen battle's details, and the enter button that
// fetches that raid's information and opens its raid lobby. The guild page reaches it through
// UIPageGuildBattleHost, so this library needs nothing of the guild screens.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_GuildBattleData.h"
#include "net/messages/Enums.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UITabButton.h"
#include "ui/UITabButtonBodyBase.h"

class FlitterMiniContainer;
class WQYarrow_ImageLoader;
namespace engine {
class TemplateNode;
}

// What the tab asks of the guild page that holds it.
class UIPageGuildBattleHost {
 public:
  virtual ~UIPageGuildBattleHost() = default;
  // Fetches the guild information again (after a failed guild request).
  virtual void GetForceGuildInfo() = 0;
  // Leaves to the guild's main page (the player is no longer a member).
  virtual void GotoMainPage() = 0;
  // The guild-information widget the tab shows beside itself; null when the page has none.
  virtual UIWidget* GuildInfoWidget() = 0;
  // The page memory's last tab.
  virtual void SetLastTabType(eGuildUITab tab) = 0;
  // The tab a return to the guild page opens (its third page parameter, when it has one).
  virtual void SetReturnTab(eGuildUITab tab) = 0;
};

class UIPageGuildBattle;

class UIPageGuildBattleListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGuildBattleListContent, engine::Behaviour)

 public:
  engine::Ref<WQYarrow_ImageLoader> m_BGLoader;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UILabel> m_WatchingDescription;
  engine::Ref<FlitterMiniContainer> m_WatchingAnimation;
  engine::Ref<UIWidget> m_SelectedFrame;
  ENGINE_REFS(m_BGLoader, m_Title, m_Description, m_WatchingDescription, m_WatchingAnimation,
              m_SelectedFrame)
  ENGINE_OPTIONAL_REFS(mGuildBattle)
  ENGINE_METHODS(OnSelectClicked)

  static constexpr const char* kWatchingAnim = "Watching";

  void Init(UIPageGuildBattle& tab);
  void UnInit();
  void Setup(const CS_GuildBattleData& battle);
  void SetSelect(bool selected);
  eGuildBattleType BattleType() const { return mBattleType; }
  void OnSelectClicked();

  bool BeginCheckArmed() const { return mCheckBeginTime; }
  bool EndCheckArmed() const { return mCheckEndTime; }

 protected:
  void Update() override;

 private:
  void UpdateBattleInfo();

  engine::Ref<UIPageGuildBattle> mGuildBattle;
  eGuildBattleType mBattleType = eGuildBattleType::None;
  bool mCheckBeginTime = false;
  KVL::DateTime mBattleBeginTime = KVL::DateTime::MinValue();
  bool mCheckEndTime = false;
  KVL::DateTime mBattleEndTime = KVL::DateTime::MinValue();
  CS_GuildBattleData mBattleData;
  float tmp_one_sec = 0.0f;
};

class UIPageGuildBattle : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPageGuildBattle, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_GuildMemberCount;
  engine::Ref<UIDraggablePanel2> m_ScrollView;
  engine::Ref<UILabel> m_NotGuildBattleMessage;
  engine::Ref<UILabel> m_BattleDetailText;
  engine::Ref<UILabel> m_BattleValueText;
  engine::Ref<UIDisable> m_BattleEnterButtonDisable;
  engine::Ref<engine::GameObject> m_ForCrackBossRoot;
  ENGINE_REFS(m_Root, m_GuildMemberCount, m_ScrollView, m_NotGuildBattleMessage, m_BattleDetailText,
              m_BattleValueText, m_BattleEnterButtonDisable, m_ForCrackBossRoot)
  ENGINE_METHODS(OnEnterClicked, OnCrackBossHelpClicked)

  // The raid content each battle opens; None for none.
  static eRAID_CONTENT_TYPE ContentTypeOf(eGuildBattleType type);
  // Guild boss 2's window on the day of `day`: that date plus the time of day of its open or
  // close time.
  static KVL::DateTime GetOpenTime(const CS_GuildBattle_GuildBoss2Data& data, KVL::DateTime day);
  static KVL::DateTime GetCloseTime(const CS_GuildBattle_GuildBoss2Data& data, KVL::DateTime day);
  static bool IsGuildBoss2Open(const CS_GuildBattle_GuildBoss2Data& data, KVL::DateTime now);
  // When a list holding guild boss 2 asks for itself again: today's closing while open, else the
  // next day's opening.
  static KVL::DateTime NextRefreshTime(const CS_GuildBattle_GuildBoss2Data& data,
                                       KVL::DateTime now);

  void Init(UIPageGuildBattleHost* guildPage);
  void Refresh();
  void UnInit();
  void Begin() override;
  void Show() override;
  void Hide() override;

  void OnSelectRow(UIPageGuildBattleListContent& row);
  void OnEnterClicked();
  void OnCrackBossHelpClicked();

  eGuildBattleType SelectedBattleType() const { return mSelectedBattleType; }
  eGameRankingType SelectedRankType() const { return mSelectedRankType; }
  bool TimePaused() const { return mTimePause; }
  KVL::DateTime NextRefresh() const { return mNextRefreshTime; }

 protected:
  void Update() override;

 private:
  void RequestBattleList();
  void UpdateDetailText(eGuildBattleType type);
  void SelectType(eGuildBattleType type);
  // Judges an entry answer of `content`: true when the lobby may open.
  void OnRaidInfoAnswer(eGuildResult result, eGuildUserType last_user_type,
                        eRAID_CONTENT_TYPE content);

  UIPageGuildBattleHost* mPAGE_Guild = nullptr;  // the guild page, which owns this tab
  eGuildBattleType mSelectedBattleType = eGuildBattleType::None;
  eGameRankingType mSelectedRankType = eGameRankingType::None;
  bool mRankGetting = false;
  bool mTimePause = false;
  KVL::DateTime mNextRefreshTime = KVL::DateTime::MaxValue();
  KVL::DateTime mLastRequestTime = KVL::DateTime::MinValue();
  float tmp_one_sec = 0.0f;
};

// Builds the tab's body under `parent` (the guild page's tab area) and returns it.
UIPageGuildBattle& BuildGuildBattleTab(const engine::TemplateNode& parent);
