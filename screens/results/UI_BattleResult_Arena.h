#pragma once
// UI_BattleResult_Arena and UI_BattleDefeat_Arena: the panels of an arena battle. The result shows
// the tier, the ranking and the rating points counted up, the battle's point reward and the account
// experience the game server pushes a moment later (G2C_ArenaBattleRewardApply, shown only once the
// league step is over); on a promotion it opens the league update popup and then presents the
// promotion rewards. The defeat shows the tier, the ranking, the points lost and the reward, and
// on a league fall the league update popup. Both end with OK ("PAGE_Arena") and the main lobby.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/CS_ExpData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "screens/results/UIBattleResultPanel.h"
#include "ui/PopupProperty.h"
#include "ui/UIIcon.h"

// The reward line both arena panels show: the reward's name, count and icon.
struct ArenaRewardLine {
  engine::Ref<UITable> table;
  engine::Ref<UILabel> text;
  engine::Ref<UILabel> count;
  engine::Ref<UIIcon> icon;
  void Show(const CS_RewardData& reward, bool groupedCount) const;
};

class UI_BattleResult_Arena : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_Arena, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_Arena";

  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<UIWidget> m_BottomWidget;
  engine::Ref<UIIcon> m_Tier;
  engine::Ref<UIIcon> m_Division;
  engine::Ref<UILabel> m_gradeText;
  engine::Ref<LocalizeText> m_RankText;
  engine::Ref<LocalizeText> m_ArenaPlayer;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_Score;
  engine::Ref<UILabel> m_ScoreUp;
  engine::Ref<UITable> m_ScoreTable;
  engine::Ref<UIWidget> m_RewardParent;
  engine::Ref<UITable> m_RewardParentTable;
  engine::Ref<UITable> m_RewardTable;
  engine::Ref<UILabel> m_RewardText;
  engine::Ref<UILabel> m_RewardCount;
  engine::Ref<UIIcon> m_RewardIcon;
  engine::Ref<UITable> m_EXPTable;
  engine::Ref<UILabel> m_EXPCount;
  ENGINE_REFS(m_BottomWidget, m_Tier, m_gradeText, m_RankText, m_ArenaPlayer, m_Root, m_Score,
              m_ScoreUp, m_ScoreTable, m_RewardParent, m_RewardParentTable, m_RewardTable,
              m_RewardText, m_RewardCount, m_RewardIcon, m_EXPTable, m_EXPCount)
  ENGINE_OPTIONAL_REFS(m_Animation, m_Division)
  ENGINE_METHODS(OnOkClick, OnMainLobbyClick)

  void Init() override;
  void Uninit() override;
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;

  void SetRankData(const std::string& nickname, eARENA_LEAGUE_TYPE league, eARENA_LEAGUE_TIER tier,
                   std::uint8_t division, int oldRanking, int newRanking, int oldPoint,
                   float battleTime, int newPoint, bool leagueUp);
  void SetReward(const std::vector<CS_RewardData>& rewards);

  void OnOkClick();
  void OnMainLobbyClick();
  void OnLeagueUpdatePopupClick(int button, const ValueArray& parameters);
  void OnCloseUnlockPopup(int button, const ValueArray& parameters);
  void G2C_ArenaBattleRewardApplyHandler(const G2C_ArenaBattleRewardApply& push);

  bool ExpShown() const { return mRewardExpEffected; }

 private:
  engine::Task PlayAnimation();
  engine::Task ShowPromoteReward();
  bool DoRewardExp();

  eARENA_LEAGUE_TYPE mLeague = eARENA_LEAGUE_TYPE::None;
  eARENA_LEAGUE_TIER mTier = eARENA_LEAGUE_TIER::None;
  std::uint8_t mDivision = 0;
  int mOldPoint = 0;
  int mNewPoint = 0;
  bool mIsLeagueUp = false;
  std::vector<CS_RewardData> promotion_real_reward_list;
  std::optional<CS_RewardApplyData> promotion_apply_data;
  bool mIsWatingPromotionReward = true;
  std::optional<CS_ExpData> mRewardExpData;
  bool mRewardExpEffetWait = true;
  bool mRewardExpEffected = false;
  NetworkHandler::delegateOnReceivedPacket<G2C_ArenaBattleRewardApply> mPushListener;
};

class UI_BattleDefeat_Arena : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleDefeat_Arena, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleDefeat_Arena";

  engine::Ref<UIIcon> m_Tier;
  engine::Ref<UIIcon> m_Division;
  engine::Ref<UILabel> m_gradeText;
  engine::Ref<LocalizeText> m_LeagueRankText;
  engine::Ref<UILabel> m_scoreNum;
  engine::Ref<UILabel> m_downScoreNum;
  engine::Ref<LocalizeText> m_arenaUser;
  engine::Ref<UITable> m_ScoreTable;
  engine::Ref<UITable> m_RewardTable;
  engine::Ref<UIWidget> m_RewardParent;
  engine::Ref<UILabel> m_RewardText;
  engine::Ref<UILabel> m_RewardCount;
  engine::Ref<UIIcon> m_RewardIcon;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_ButtonWidget;
  ENGINE_REFS(m_Tier, m_gradeText, m_LeagueRankText, m_scoreNum, m_downScoreNum, m_arenaUser,
              m_ScoreTable, m_RewardTable, m_RewardParent, m_RewardText, m_RewardCount,
              m_RewardIcon, m_Root, m_ButtonWidget)
  ENGINE_OPTIONAL_REFS(m_Division)
  ENGINE_METHODS(OnOKClick, OnMainLobbyClick)

  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;

  void UpdateRankData(const std::string& nickname, eARENA_LEAGUE_TIER tier, std::uint8_t division,
                      int ranking, float battleTime, int oldPoint, int newPoint, bool leagueDown);
  void SetReward(const std::vector<CS_RewardData>& rewards);

  void OnOKClick();
  void OnMainLobbyClick();
  void OnLeagueUpdatePopupClick(int button, const ValueArray& parameters);
  void OnCloseUnlockPopup(int button, const ValueArray& parameters);

 private:
  void ShowButtons();

  bool mLeagueDown = false;
  eARENA_LEAGUE_TIER mTier = eARENA_LEAGUE_TIER::None;
  std::uint8_t mDivision = 0;
};
