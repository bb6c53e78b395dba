#pragma once
// POPUP_SeasonFinish: the end of an arena season, an arena round or a soul tower season with the
// player's final placement, when the next season starts, and (when the caller gives one) a button
// to the rewards. Its tweeners play forward from their start as it begins.
//
//   POPUP_SeasonFinish::Open(POPUP_SeasonFinish::eSeasonType::Soultower, onShowReward, onClosed);
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"
#include "ui/PopupBase.h"
#include "ui/UIIcon.h"

class POPUP_SeasonFinish : public PopupBase {
  ENGINE_COMPONENT(POPUP_SeasonFinish, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_SeasonFinish";
  enum class eSeasonType : int { None = 0, ArenaSeason = 1, ArenaRound = 2, Soultower = 3 };

  struct ArenaUI {
    engine::Ref<engine::GameObject> m_Root;
    engine::Ref<UIIcon> m_ArenaTier;
    engine::Ref<UIIcon> m_ArenaDivision;
    engine::Ref<UILabel> m_LeagueText;
    engine::Ref<UILabel> m_RankText;
    engine::Ref<UILabel> m_InfoText;
    engine::Ref<UILabel> m_NextSeasonText;
  };
  struct SolutowerUI {
    engine::Ref<engine::GameObject> m_Root;
    engine::Ref<UILabel> m_RankText;
    engine::Ref<UILabel> m_InfoText;
    engine::Ref<UILabel> m_NextSeasonText;
  };

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIGrid> m_GridButton;
  engine::Ref<engine::GameObject> m_BtnShowReward;
  std::vector<engine::Ref<UITweener>> m_TweenList;
  ArenaUI m_Arena;
  SolutowerUI m_Soultower;
  ENGINE_REFS(m_Title, m_GridButton, m_BtnShowReward, m_Arena.m_Root, m_Arena.m_ArenaTier,
              m_Arena.m_ArenaDivision, m_Arena.m_LeagueText, m_Arena.m_RankText, m_Arena.m_InfoText,
              m_Arena.m_NextSeasonText, m_Soultower.m_Root, m_Soultower.m_RankText,
              m_Soultower.m_InfoText, m_Soultower.m_NextSeasonText)
  ENGINE_OPTIONAL_REFS(m_TweenList)
  ENGINE_METHODS(OnClickedShowReward)

  // reward may be null (no show-reward button); closed is the popup's close callback.
  static void Open(eSeasonType type, std::function<void()> reward, delegatePopupCallback closed);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  // Runs the reward action; the popup stays open.
  void OnClickedShowReward();

 private:
  void SetupArena(bool round);
  void SetupSoultower();

  std::function<void()> mReward;
};

class PopupSeasonFinishProperty : public PopupProperty {
 public:
  PopupSeasonFinishProperty() { m_PopupName = POPUP_SeasonFinish::kPopupName; }
  POPUP_SeasonFinish::eSeasonType m_Type = POPUP_SeasonFinish::eSeasonType::None;
  std::function<void()> m_ClickedRewardCallback;
};
