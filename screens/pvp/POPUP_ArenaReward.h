/*
 * Declares the popup, its two kinds of reward row and the bottom button that chooses a tier and
 * division. A button keeps a reference to the popup beside its own tier and division, and
 * OnBottomButton takes that same pair, which is how a choice travels back. The three reward tables
 * are optionals, so a table that has not arrived stays distinct from one that is empty.
 * Highlighted is static and works from its arguments alone, so the marking rule can be checked
 * without opening the popup.
 */
#pragma once
// POPUP_ArenaReward: the arena rewards of the player's league: per tier and division (round
// rewards, by ranking inside a division or by division inside a tier) and, outside the Rookie
// league, the season ranking reward. Reward tables come from the arena model's cache, else from
// the game server once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_ArenaRewardInfo.h"
#include "net/messages/CS_RankRewardData.h"
#include "net/messages/Enums.h"
#include "screens/modes/UISimpleRankingRewardList.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIGridItem.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"
#include "ui/UITabManager.h"

// Declared early because the bottom button refers to the popup before the class is defined.
class POPUP_ArenaReward;

// One reward tier, the shared tier row, with the highlight of the player's own tier.
class UIPopupArenaRewardRankingRewardContent : public UISimpleRankingRewardList {
  ENGINE_COMPONENT(UIPopupArenaRewardRankingRewardContent, UISimpleRankingRewardList)

 public:
  // Shown and hidden through alpha, so the object stays active either way; SetHighlight uses it
  // without a null test, so it must be wired first.
  engine::Ref<UISprite> m_HighLight;
  ENGINE_REFS(m_HighLight)

  void SetHighlight(bool on) { m_HighLight->set_alpha(on ? 1.0f : 0.0f); }
};

// Inherits the reward list and the highlight, adding only the icons that tell one division's row
// from another's.
class UIPopupArenaRewardTierRewardContent : public UIPopupArenaRewardRankingRewardContent {
  ENGINE_COMPONENT(UIPopupArenaRewardTierRewardContent, UIPopupArenaRewardRankingRewardContent)

 public:
  engine::Ref<UIIcon> m_TierIcon;
  engine::Ref<UIIcon> m_DivisionIcon;
  ENGINE_REFS(m_TierIcon, m_DivisionIcon)

  void SetupTier(eARENA_LEAGUE_TIER tier, uint8_t division);
};

class UIPopupArenaRewardBottomTierButtonContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupArenaRewardBottomTierButtonContent, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_TierIcon;
  engine::Ref<UIIcon> m_DivisionIcon;
  engine::Ref<UISprite> m_Select;
  ENGINE_REFS(m_TierIcon, m_DivisionIcon, m_Select)
  ENGINE_OPTIONAL_REFS(mPopup)
  ENGINE_METHODS(OnClicked)

  void Setup(POPUP_ArenaReward& popup, eARENA_LEAGUE_TIER tier, uint8_t division, bool selected);
  void OnClicked();

 private:
  // Null in the template, hence listed as optional; the popup arrives as an argument of Setup.
  engine::Ref<POPUP_ArenaReward> mPopup;
  eARENA_LEAGUE_TIER mTier = eARENA_LEAGUE_TIER::None;
  uint8_t mDivision = 0;
};

class POPUP_ArenaReward : public PopupBase {
  ENGINE_COMPONENT(POPUP_ArenaReward, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ArenaReward";

  // A plain struct rather than a component, so VisitRefs has to name each field by hand; a new
  // reference added here needs its own line there.
  struct ArenaRewardScroll {
    engine::Ref<UIWidget> m_Root;
    engine::Ref<UIDraggablePanel2> m_Scroll;
    engine::Ref<UIProgressBar> m_ScrollBar;
    void VisitRefs(engine::RefVisitor& visitor) {
      engine::VisitField(visitor, "m_Root", m_Root);
      engine::VisitField(visitor, "m_Scroll", m_Scroll);
      engine::VisitField(visitor, "m_ScrollBar", m_ScrollBar);
    }
  };
  // What one bottom button stands for. The Rookie league yields three entries, divisions 3, 2 and
  // 1, so the button at index 0 is division 3.
  struct _C_TierButtonData {
    eARENA_LEAGUE_TIER m_Tier = eARENA_LEAGUE_TIER::None;
    uint8_t m_Division = 0;
  };

  engine::Ref<UILabel> m_Title;
  engine::Ref<engine::Transform> m_BigScrollPosition;
  engine::Ref<engine::Transform> m_SmallScrollPosition;
  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UIWidget> m_BackGround;
  ArenaRewardScroll m_RankingRewardScroll;
  ArenaRewardScroll m_TierRewardScroll;
  engine::Ref<UIWidget> m_BottomRoot;
  engine::Ref<UIGridItem> m_BottomTierButtons;
  engine::Ref<UIWidget> m_BottomDescription;
  ENGINE_REFS(m_Title, m_TabManager, m_BackGround, m_RankingRewardScroll, m_TierRewardScroll,
              m_BottomRoot, m_BottomTierButtons, m_BottomDescription)
  ENGINE_OPTIONAL_REFS(m_BigScrollPosition, m_SmallScrollPosition)

  static void OpenPopup();

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void Refresh();
  void SetupRoundView(eARENA_LEAGUE_TIER tier, uint8_t division);
  void OnBottomButton(eARENA_LEAGUE_TIER tier, uint8_t division);

  bool IsRookieReward() const { return mIsRookieReward; }
  bool IsBigScroll() const { return mIsBigScroll; }
  bool SeasonView() const { return mCurrentSeasonReward; }
  const std::vector<_C_TierButtonData>& TierButtons() const { return mTierButtons; }
  // The ranking rows' highlight: the item holds the player's ranking.
  static bool Highlighted(int32_t ranking, const CS_RankRewardItemData& item,
                          const CS_RankRewardItemData* previous);

 private:
  void OnTabChanged(UITabButton* tab, bool begin);
  void UseScroll(ArenaRewardScroll& scroll);
  void SetupRankingRow(UIPopupArenaRewardRankingRewardContent& row, int index);
  void SetupTierRow(UIPopupArenaRewardTierRewardContent& row, int index);
  bool LookUpRoundView();
  const std::vector<CS_RankRewardItemData>* RankingItems() const;

  std::vector<_C_TierButtonData> mTierButtons;
  eARENA_LEAGUE_TYPE mCurrentLeague = eARENA_LEAGUE_TYPE::Rookie;
  eARENA_LEAGUE_TIER mCurrentTier = static_cast<eARENA_LEAGUE_TIER>(0);
  uint8_t mCurrentDivision = 3;
  // The player's own place, kept apart from the current pair, which follows the division being
  // viewed.
  eARENA_LEAGUE_TIER mMyTier = static_cast<eARENA_LEAGUE_TIER>(0);
  uint8_t mMyDivision = 3;
  // Zero means no ranking and marks no row. With rows for ranks 1, 10 and 100, ranking 11 marks
  // the third, 10 the second and 101 none.
  int32_t mMyRanking = 0;
  std::optional<CS_ArenaRewardInfo> mRankingRewardInfo;
  std::optional<CS_RankRewardData> mSeasonRewardInfo;
  // Entries carry a division each, so going from division 2 to 3 of one tier needs no further
  // request.
  std::optional<std::vector<CS_ArenaRewardInfo>> mTierRewardInfo;
  eARENA_LEAGUE_TIER mTierRewardTier = eARENA_LEAGUE_TIER::None;
  bool mIsAlreadyGetServer = false;
  bool mIsBigScroll = false;
  bool mIsRookieReward = true;
  bool mCurrentSeasonReward = false;
  int32_t mSeasonRewardIDN = 0;
  // Owns nothing, and is null until a scroll has been chosen.
  ArenaRewardScroll* mCurrentScroll = nullptr;
};

void RegisterPOPUP_ArenaRewardTemplate();
