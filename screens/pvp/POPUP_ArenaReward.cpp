/*
 * Shows the arena rewards of the player's league: ranking or division rewards for a chosen tier
 * and, outside the Rookie league, season rewards on a second tab. Init reads the player's standing
 * and builds the list of bottom buttons. A button or tab then leads to SetupRoundView or Refresh.
 * SetupRoundView takes rewards from PlayerArenaData, or requests them and looks again when the
 * answer comes. Refresh picks one of two scrolls, and their row callbacks read the stored reward
 * data. Init must run before Begin, and the tab manager is used only when the league is not
 * Rookie.
 */
#include "screens/pvp/POPUP_ArenaReward.h"

#include <algorithm>
#include <climits>
#include <type_traits>

#include "base/UIColor.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/pvp/PvpShell.h"
#include "screens/pvp/PvpTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/SpriteStates.h"
#include "ui/UITabButton.h"

using pvp_shell::Sound;
using pvp_shell::Text;
using Preset = UIColor::eCOLOR_PRE_SET;

namespace {

// Without the tab strip the list gains the height the frame gains: 694 - 624 = 70 for the
// background and 530 - 460 = 70 for the scroll. Change these in pairs.
constexpr int kBigBackground = 694;
constexpr int kSmallBackground = 624;
constexpr float kBigScroll = 530;
constexpr float kSmallScroll = 460;

}  // namespace

// ---- rows
// ----------------------------------------------------------------------------------------

void UIPopupArenaRewardTierRewardContent::SetupTier(eARENA_LEAGUE_TIER tier, uint8_t division) {
  m_TierIcon->SetupArenaTierDivision(tier, division, m_DivisionIcon.get());
  m_RankText->set_text(PlayerArenaData::GetArenaTierName(tier, division));
}

void UIPopupArenaRewardBottomTierButtonContent::Setup(POPUP_ArenaReward& popup,
                                                      eARENA_LEAGUE_TIER tier, uint8_t division,
                                                      bool selected) {
  // The button keeps its own tier and division, so a click needs no index into mTierButtons. The
  // grid callback calls this again on a refresh, which keeps the selection mark current.
  mPopup = &popup;
  mTier = tier;
  mDivision = division;
  m_TierIcon->SetupArenaTierDivision(tier, division, m_DivisionIcon.get());
  m_Select->set_alpha(selected ? 1.0f : 0.0f);
}

void UIPopupArenaRewardBottomTierButtonContent::OnClicked() {
  Sound("UI_Button_A");
  if (mPopup) mPopup->OnBottomButton(mTier, mDivision);
}

// ---- the popup
// -----------------------------------------------------------------------------------

void POPUP_ArenaReward::OpenPopup() {
  auto property = std::make_unique<PopupProperty>();
  property->m_PopupName = kPopupName;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

// An item covers the ranks above the previous item's rank_value up to and including its own. With
// values 1, 3 and 10, rank 3 lights the second row (1 < 3 and 3 >= 3) and rank 4 the third. This
// relies on ascending items; a ranking below 1 matches none.
bool POPUP_ArenaReward::Highlighted(int32_t ranking, const CS_RankRewardItemData& item,
                                    const CS_RankRewardItemData* previous) {
  return ranking >= 1 && (previous == nullptr || previous->rank_value < ranking) &&
         item.rank_value >= ranking;
}

void POPUP_ArenaReward::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  m_Title->set_text("");
  PlayerArenaData& arena = PlayerArenaData::Instance();
  // Current player info takes precedence. When there is none, the season finish info supplies the
  // same four values, so the popup can still show the player's standing.
  if (const auto& info = arena.ArenaPlayerInfo()) {
    mCurrentLeague = info->league;
    mMyTier = info->tier;
    mMyDivision = info->division;
    mMyRanking = info->ranking;
  } else if (const auto& finish = arena.ArenaSeasonFinishInfo()) {
    mCurrentLeague = finish->league;
    mMyTier = finish->tier;
    mMyDivision = finish->division;
    mMyRanking = finish->ranking;
  }
  // The Rookie league has no season tab, so the tabs are hidden and the freed space goes to the
  // frame and the list. Begin and UnInit test the same league, so mCurrentLeague must not change
  // while the popup lives.
  const bool rookie = mCurrentLeague == eARENA_LEAGUE_TYPE::Rookie;
  mIsBigScroll = rookie;
  m_TabManager->gameObject().SetActive(!rookie);
  m_BackGround->set_height(rookie ? kBigBackground : kSmallBackground);
  if (!rookie) {
    engine::Ref<POPUP_ArenaReward> self(this);
    m_TabManager->Init([self](UITabButton* tab, bool begin) {
      if (self) self->OnTabChanged(tab, begin);
    });
  }
  mTierButtons.clear();
  if (const CS_ArenaLeagueConfig* config = arena.GetArenaLeagueConfig(mCurrentLeague)) {
    // The number of tiers, not the league, decides what the bottom buttons stand for. A single
    // tier gives one button per division; several tiers give one button per tier.
    if (config->tier_list.size() == 1) {
      for (const CS_ArenaDivisionConfig& division : config->tier_list.front().division_list)
        mTierButtons.push_back({config->tier_list.front().tier, division.division});
      mIsRookieReward = true;
    } else {
      for (const CS_ArenaTierConfig& tier : config->tier_list) {
        // Here 0 means that no division has been seen yet. For divisions 3, 1, 2 the value goes 3,
        // 1, 1, so the button carries division 1; a tier without divisions keeps 0.
        uint8_t lowest = 0;
        for (const CS_ArenaDivisionConfig& division : tier.division_list) {
          if (lowest == 0 || division.division < lowest) lowest = division.division;
        }
        mTierButtons.push_back({tier.tier, lowest});
      }
      mIsRookieReward = false;
    }
  }
  engine::Ref<POPUP_ArenaReward> self(this);
  for (ArenaRewardScroll* scroll : {&m_RankingRewardScroll, &m_TierRewardScroll}) {
    // Both scrolls share this setup code. The flag is captured by value, so the refresh callback
    // knows which kind of row its own scroll holds.
    const bool tier = scroll == &m_TierRewardScroll;
    scroll->m_Scroll->Init<UIPopupArenaRewardRankingRewardContent>(
        0,
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<UIPopupArenaRewardRankingRewardContent>())
              content->Init();
          }
        },
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<UIPopupArenaRewardRankingRewardContent>())
              content->UnInit();
          }
        },
        [self, tier](UIDraggablePanel2::Rows rows) {
          if (!self) return;
          for (DP2ListItemBase* row : rows) {
            if (!row->NeedRefresh) continue;
            if (tier) {
              if (auto* content = row->ItemComponent<UIPopupArenaRewardTierRewardContent>())
                self->SetupTierRow(*content, row->Index());
            } else if (auto* content =
                           row->ItemComponent<UIPopupArenaRewardRankingRewardContent>()) {
              self->SetupRankingRow(*content, row->Index());
            }
          }
        });
    // Both scrolls start out transparent, and UseScroll reveals the one that is needed.
    scroll->m_Root->set_alpha(0.0f);
  }
  m_BottomTierButtons->Init(
      0, [](const UIGridItem::Items&) {}, nullptr,
      [self](const UIGridItem::Items& items) {
        if (!self) return;
        for (UIGridItemBase* item : items) {
          auto* button = item->ItemComponent<UIPopupArenaRewardBottomTierButtonContent>();
          // The grid can hold more items than there are buttons to fill, so indexes outside
          // mTierButtons are skipped.
          if (button == nullptr || item->Index < 0 ||
              item->Index >= static_cast<int>(self->mTierButtons.size()))
            continue;
          const _C_TierButtonData& data = self->mTierButtons[static_cast<size_t>(item->Index)];
          // In single-tier mode the buttons share one tier, so the division must match as well.
          // With several tiers it is ignored: a player in division 3 still sees the tier's button
          // selected although that button carries division 1.
          const bool selected =
              data.m_Tier == self->mCurrentTier &&
              (!self->mIsRookieReward || data.m_Division == self->mCurrentDivision);
          item->m_Target->set_name("Tier_" + std::to_string(item->Index));
          button->Setup(*self, data.m_Tier, data.m_Division, selected);
        }
      });
  // The button row and the season description share one spot, so exactly one of them is made
  // visible. This is the state for the round tab, which is also the only view in the Rookie
  // league.
  m_BottomRoot->set_alpha(1.0f);
  m_BottomDescription->set_alpha(0.0f);
}

void POPUP_ArenaReward::Begin() {
  PopupBase::Begin();
  // With tabs, the first round view is started from OnTabChanged when its begin flag is set.
  // Without them it is started here directly, for the player's own tier and division.
  if (mCurrentLeague != eARENA_LEAGUE_TYPE::Rookie) {
    m_TabManager->Begin(0);
  } else {
    SetupRoundView(mMyTier, mMyDivision);
  }
}

void POPUP_ArenaReward::UnInit() {
  m_RankingRewardScroll.m_Scroll->ItemDestroy();
  m_TierRewardScroll.m_Scroll->ItemDestroy();
  m_BottomTierButtons->UnInit();
  // Matches the condition in Init, so the tab manager is only torn down if it was set up.
  if (mCurrentLeague != eARENA_LEAGUE_TYPE::Rookie) m_TabManager->UnInit();
  PopupBase::UnInit();
}

void POPUP_ArenaReward::OnTabChanged(UITabButton* tab, bool begin) {
  // The second tab is the season tab, by the order in which BuildArenaReward adds them. A null tab
  // or a manager with fewer than two buttons counts as the round tab.
  const bool season = tab != nullptr && m_TabManager->m_TabButtons.size() > 1 &&
                      tab == m_TabManager->m_TabButtons[1].get();
  mCurrentSeasonReward = season;
  if (!season) {
    m_BottomRoot->set_alpha(1.0f);
    m_BottomDescription->set_alpha(0.0f);
  } else {
    m_BottomRoot->set_alpha(0.0f);
    m_BottomDescription->set_alpha(1.0f);
    if (!mIsAlreadyGetServer) {
      // Set before the request goes out, so switching between tabs while waiting, or afterwards,
      // does not ask again.
      mIsAlreadyGetServer = true;
      PlayerArenaData& arena = PlayerArenaData::Instance();
      if (const auto& info = arena.ArenaPlayerInfo()) {
        mSeasonRewardIDN = info->season_reward_idn;
      } else if (const auto& finish = arena.ArenaSeasonFinishInfo()) {
        mSeasonRewardIDN = finish->season_reward_idn;
      }
      // An id of 0 means there is no season reward to ask for. The season list then has no items
      // and Refresh shows zero rows.
      if (mSeasonRewardIDN != 0) {
        C2G_RankRewardGet request;
        request.get_type = eRankRewardKindType::ArenaLeague;
        request.cached_rank_reward_idns =
            PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::ArenaLeague);
        request.req_idn_list = std::vector<int32_t>{mSeasonRewardIDN};
        pvp_shell::Lock();
        engine::Ref<POPUP_ArenaReward> self(this);
        if (!PlayerNetwork::SendAwaited<C2G_RankRewardGet, G2C_RankRewardGetAck>(
                request, [self](const G2C_RankRewardGetAck&) {
                  pvp_shell::Unlock();
                  if (!self) return;
                  // The answer itself is not read here. The reward is looked up in PlayerData,
                  // which must already hold it, and copied so that the rows do not depend on that
                  // store.
                  if (const CS_RankRewardData* found = PlayerData::Instance().FindRankRewardData(
                          eRankRewardKindType::ArenaLeague, self->mSeasonRewardIDN)) {
                    self->mSeasonRewardInfo = *found;
                  }
                  // If the player has gone back to the round tab meanwhile, this redraws the round
                  // view, because Refresh goes by mCurrentSeasonReward.
                  self->Refresh();
                })) {
          pvp_shell::Unlock();
        }
      }
    }
  }
  // Only the first call loads the player's own tier. Later tab changes just redraw, so a tier
  // picked with the bottom buttons is still selected on returning to the round tab.
  if (begin) {
    SetupRoundView(mMyTier, mMyDivision);
  } else {
    Refresh();
  }
}

// Tries to fill the round view from the model and returns false if the model has no entry for it.
// It sends nothing itself, which lets the answer handler call it without starting another request.
bool POPUP_ArenaReward::LookUpRoundView() {
  PlayerArenaData& arena = PlayerArenaData::Instance();
  if (mIsRookieReward) {
    if (const CS_ArenaRewardInfo* info =
            arena.GetRewardInfo(mCurrentLeague, mCurrentTier, mCurrentDivision)) {
      mRankingRewardInfo = *info;
      return true;
    }
    return false;
  }
  const PlayerArenaData::ArenaRewardContainer* container =
      arena.GetRewardInfo(mCurrentLeague, mCurrentTier);
  if (container == nullptr) return false;
  // Several divisions give a list with one row per division, and a single division gives that
  // division's ranking list. An empty list sets neither and still returns true, so no request
  // follows.
  if (container->division_reward_list.size() > 1) {
    // The sort works on a copy, so the order in the model is left alone. Divisions 3, 1, 2 are
    // shown as 1, 2, 3.
    std::vector<CS_ArenaRewardInfo> sorted = container->division_reward_list;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CS_ArenaRewardInfo& a, const CS_ArenaRewardInfo& b) {
                       return a.division < b.division;
                     });
    mTierRewardInfo = std::move(sorted);
    mTierRewardTier = container->tier;
  } else if (container->division_reward_list.size() == 1) {
    mRankingRewardInfo = container->division_reward_list.front();
  }
  return true;
}

void POPUP_ArenaReward::SetupRoundView(eARENA_LEAGUE_TIER tier, uint8_t division) {
  // Both results are cleared first because Refresh prefers mTierRewardInfo. Left over from the
  // previous tier, it would hide the ranking list of a tier with a single division.
  mRankingRewardInfo.reset();
  mTierRewardInfo.reset();
  mCurrentTier = tier;
  mCurrentDivision = division;
  if (LookUpRoundView()) {
    Refresh();
    return;
  }
  // The request names no division: one answer serves the whole tier, and LookUpRoundView picks out
  // the division in view.
  C2G_ArenaRewardInfoGet request;
  request.league = mCurrentLeague;
  request.tier = tier;
  pvp_shell::Lock();
  engine::Ref<POPUP_ArenaReward> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_ArenaRewardInfoGet, G2C_ArenaRewardInfoGetAck>(
          request, [self](const G2C_ArenaRewardInfoGetAck& ack) {
            // Unlocking comes before the other tests, so the screen is freed even when the popup
            // is gone or the answer has no list. In those two cases nothing is redrawn.
            pvp_shell::Unlock();
            if (!self || !ack.reward_info_list) return;
            // This looks up the tier that is current when the answer arrives. The result is
            // ignored on purpose of control flow: a miss ends here and does not send a second
            // request.
            self->LookUpRoundView();
            self->Refresh();
          })) {
    pvp_shell::Unlock();
  }
}

void POPUP_ArenaReward::OnBottomButton(eARENA_LEAGUE_TIER tier, uint8_t division) {
  // Pressing the selected button again is ignored, which avoids a needless lookup or request. The
  // test matches the one that marks a button as selected.
  const bool same = tier == mCurrentTier && (!mIsRookieReward || division == mCurrentDivision);
  if (!same) SetupRoundView(tier, division);
}

// Returns the items behind the ranking scroll for the current tab, or null when they have not been
// loaded. The pointer leads into a member of the popup, so it must not be kept past the next
// change of the reward data.
const std::vector<CS_RankRewardItemData>* POPUP_ArenaReward::RankingItems() const {
  if (mCurrentSeasonReward)
    return mSeasonRewardInfo && mSeasonRewardInfo->item_list ? &*mSeasonRewardInfo->item_list
                                                             : nullptr;
  return mRankingRewardInfo && mRankingRewardInfo->rank_reward.item_list
             ? &*mRankingRewardInfo->rank_reward.item_list
             : nullptr;
}

void POPUP_ArenaReward::Refresh() {
  if (mCurrentSeasonReward) {
    m_Title->set_text(Text("POPUP_ArenaReward_Title_Season"));
    UseScroll(m_RankingRewardScroll);
    const auto* items = RankingItems();
    // Null items become a count of 0, which clears rows left from the round view while the season
    // answer is still awaited.
    m_RankingRewardScroll.m_Scroll->Refresh(items != nullptr ? static_cast<int>(items->size()) : 0);
  } else {
    m_Title->set_text(
        Text("POPUP_ArenaReward_Title_" + std::string(KVL::EnumText::ToString(mCurrentLeague))));
    // If neither kind of reward is loaded, the scroll stays as it was and only the title and the
    // buttons are updated.
    if (mTierRewardInfo) {
      UseScroll(m_TierRewardScroll);
      m_TierRewardScroll.m_Scroll->Refresh(static_cast<int>(mTierRewardInfo->size()));
    } else if (mRankingRewardInfo) {
      UseScroll(m_RankingRewardScroll);
      const auto* items = RankingItems();
      m_RankingRewardScroll.m_Scroll->Refresh(items != nullptr ? static_cast<int>(items->size())
                                                               : 0);
    }
  }
  // The buttons are redrawn on every refresh because their selection mark depends on mCurrentTier
  // and mCurrentDivision.
  m_BottomTierButtons->Refresh(static_cast<int>(mTierButtons.size()));
}

void POPUP_ArenaReward::UseScroll(ArenaRewardScroll& scroll) {
  // The two scrolls overlap, so the previous one is made transparent before the other appears. The
  // pointer is null until the first call and otherwise points at one of the two scroll members.
  if (mCurrentScroll != nullptr && mCurrentScroll != &scroll)
    mCurrentScroll->m_Root->set_alpha(0.0f);
  const float height = mIsBigScroll ? kBigScroll : kSmallScroll;
  UIPanel* panel = scroll.m_Scroll->gameObject().GetComponent<UIPanel>();
  // The w part of the clip region is its height. The template builds both scrolls at 460, so in
  // the big layout a scroll is moved and stretched to 530 on first use; once the height matches,
  // the scroll position is left alone.
  if (panel != nullptr && panel->baseClipRegion().w != height) {
    scroll.m_Scroll->ResetPosition();
    if (engine::Transform* anchor =
            mIsBigScroll ? m_BigScrollPosition.get() : m_SmallScrollPosition.get()) {
      scroll.m_Root->transform().set_localPosition(anchor->localPosition());
    }
    scroll.m_Scroll->SetHeight(height);
    if (UIProgressBar* bar = scroll.m_ScrollBar.get()) {
      // The bar's two widgets are resized by hand so that the bar stays as tall as the list beside
      // it.
      if (UIWidget* back = bar->backgroundWidget.get()) back->set_height(static_cast<int>(height));
      if (UIWidget* fill = bar->foregroundWidget.get()) fill->set_height(static_cast<int>(height));
    }
  }
  scroll.m_Root->set_alpha(1.0f);
  mCurrentScroll = &scroll;
}

void POPUP_ArenaReward::SetupRankingRow(UIPopupArenaRewardRankingRewardContent& row, int index) {
  const auto* items = RankingItems();
  // The data may have changed since the row count was set, so a missing list or an index outside
  // it leaves the row untouched.
  if (items == nullptr || index < 0 || index >= static_cast<int>(items->size())) return;
  const CS_RankRewardItemData& item = (*items)[static_cast<size_t>(index)];
  // The previous item marks where this row's rank range begins. The first row has none, so its
  // range starts at rank 1.
  const CS_RankRewardItemData* previous =
      index > 0 ? &(*items)[static_cast<size_t>(index - 1)] : nullptr;
  row.gameObject().set_name("Reward_" + std::to_string(index));
  row.SetupRank(index + 1, item, previous);
  bool highlight = false;
  if (mCurrentSeasonReward) {
    const auto& info = PlayerArenaData::Instance().ArenaPlayerInfo();
    // The season tab compares with the best season ranking and ignores which tier is selected.
    // Without player info the ranking is 0, which highlights nothing.
    highlight = Highlighted(info ? info->top_season_ranking : 0, item, previous);
  } else {
    // A ranking only means something inside the player's own tier and division, so the same rank
    // number in another view must not light up.
    highlight = mCurrentTier == mMyTier && mCurrentDivision == mMyDivision &&
                Highlighted(mMyRanking, item, previous);
  }
  row.SetHighlight(highlight);
}

void POPUP_ArenaReward::SetupTierRow(UIPopupArenaRewardTierRewardContent& row, int index) {
  if (!mTierRewardInfo || index < 0 || index >= static_cast<int>(mTierRewardInfo->size())) return;
  const CS_ArenaRewardInfo& info = (*mTierRewardInfo)[static_cast<size_t>(index)];
  row.gameObject().set_name("Division_" + std::to_string(index));
  row.SetupTier(mTierRewardTier, info.division);
  const auto& items = info.rank_reward.item_list;
  // A division without reward items gets this empty list, so SetupReward is still called and can
  // replace what a reused row showed.
  static const std::vector<CS_RewardData> kNone;
  row.SetupReward(items && !items->empty() ? items->front().reward_data_list : kNone);
  // A row here stands for a whole division, so the player's own division is marked whatever the
  // ranking is.
  row.SetHighlight(mTierRewardTier == mMyTier && info.division == mMyDivision);
}

// ---- template
// ------------------------------------------------------------------------------------

namespace {

using namespace pvp_parts;

// Builds the row for either scroll. The tier and division icons are added in a compile-time
// branch, so a row type without those fields still compiles.
template <class Row>
Row& RewardRow(const engine::TemplateNode& row) {
  Row& content = row.Add<Row>();
  // The collider below dereferences the row's UISprite, so that sprite has to exist by then.
  modes_parts::SimpleRankingRewardList(row, content, 3, 4);
  // The row's box takes the touches that drag the list.
  Collider(*row.object().GetComponent<UISprite>());
  content.m_HighLight = &Sprite(row, "HighLight", {}, 630, 96, 4);
  if constexpr (std::is_same_v<Row, UIPopupArenaRewardTierRewardContent>) {
    content.m_TierIcon = &Icon(row, "TierIcon", {-250, 0, 0}, 60, 6);
    content.m_DivisionIcon = &Icon(row, "DivisionIcon", {-225, -15, 0}, 30, 7);
  }
  return content;
}

POPUP_ArenaReward::ArenaRewardScroll Scroll(const engine::TemplateNode& frame, const char* name,
                                            bool tier) {
  POPUP_ArenaReward::ArenaRewardScroll scroll;
  engine::TemplateNode root = Child(frame, name, {0, -20, 0});
  // This widget wraps the list and the bar, so Init and UseScroll can show or hide both through
  // its alpha alone.
  scroll.m_Root = &Widget<UIWidget>(root, 640, 460, 2);
  engine::TemplateNode list = Child(root, "List");
  ListParts parts = List(list, 640, kSmallScroll, 640, 100, false, 1, 3);
  if (tier) {
    RewardRow<UIPopupArenaRewardTierRewardContent>(parts.row);
  } else {
    RewardRow<UIPopupArenaRewardRankingRewardContent>(parts.row);
  }
  scroll.m_Scroll = &parts.list;
  scroll.m_ScrollBar = &Bar(root, "ScrollBar", {330, 0, 0}, 8, 460, 3);
  return scroll;
}

void BuildArenaReward(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_ArenaReward>(b, POPUP_ArenaReward::kPopupName, 700, kSmallBackground);
  // The background is the frame itself, so the height set in Init resizes the whole frame. It is
  // built at the small size, 624.
  popup.m_BackGround = popup.m_FrameRoot;
  popup.m_Title = &Label(frame, "Title", {0, 290, 0}, 600, 40, 5);
  // The anchors are empty objects whose only use is their position: UseScroll copies it when it
  // resizes a scroll.
  popup.m_BigScrollPosition = &Child(frame, "BigAnchor", {0, -10, 0}).object().transform();
  popup.m_SmallScrollPosition = &Child(frame, "SmallAnchor", {0, -40, 0}).object().transform();
  engine::TemplateNode tabs = Child(frame, "Tabs", {0, 240, 0});
  UITabManager& manager = tabs.Add<UITabManager>();
  // The order matters, since OnTabChanged takes index 1 as the season tab. The character at index
  // 4 is R in Tab_Round, giving x = -120, and S in Tab_Season, giving x = 120.
  for (const char* name : {"Tab_Round", "Tab_Season"}) {
    engine::TemplateNode tab = Child(tabs, name, {name[4] == 'R' ? -120.0f : 120.0f, 0, 0});
    Collider(Widget<UISprite>(tab, 220, 56, 4));
    UITabButton& button = tab.Add<UITabButton>();
    // The off sprite comes first and the on sprite second.
    button.m_OnOffFrames.emplace_back(
        &template_parts::SpriteStates(tab, {"btn_tab_off", "btn_tab_on"}));
    button.m_TabName = &Label(tab, "Name", {}, 200, 36, 5);
    manager.m_TabButtons.emplace_back(&button);
  }
  popup.m_TabManager = &manager;
  popup.m_RankingRewardScroll = Scroll(frame, "RankingScroll", false);
  popup.m_TierRewardScroll = Scroll(frame, "TierScroll", true);
  engine::TemplateNode bottom = Child(frame, "Bottom", {0, -290, 0});
  popup.m_BottomRoot = &Widget<UIWidget>(bottom, 640, 80, 3);
  engine::TemplateNode grid = Child(bottom, "Grid");
  UIGrid& layout = grid.Add<UIGrid>();
  layout.cellWidth = 90;
  layout.cellHeight = 80;
  UIGridItem& buttons = grid.Add<UIGridItem>();
  buttons.m_Grid = &layout;
  engine::TemplateNode button = Child(grid, "Template");
  Collider(Widget<UISprite>(button, 80, 70, 4));
  UIPopupArenaRewardBottomTierButtonContent& content =
      button.Add<UIPopupArenaRewardBottomTierButtonContent>();
  EventDelegate::Add(button.Add<UIButton>().onClick, EventDelegate(&content, "OnClicked"));
  content.m_TierIcon = &Icon(button, "TierIcon", {}, 50, 5);
  content.m_DivisionIcon = &Icon(button, "DivisionIcon", {20, -15, 0}, 26, 6);
  content.m_Select = &Sprite(button, "Select", {}, 84, 74, 7);
  // The grid makes its buttons from this object, so everything a button needs must hang below it.
  // Init's callback then gives each its tier and division.
  buttons.m_Template = &button.object();
  popup.m_BottomTierButtons = &buttons;
  // Placed at the same height as the button row above, which works because OnTabChanged shows only
  // one of the two.
  popup.m_BottomDescription = &Label(frame, "Description", {0, -290, 0}, 640, 60, 5);
  ClickButton(frame, "Btn_Close", {330, 300, 0}, 60, 60, 6, popup, "OnCloseClicked");
}

}  // namespace

void RegisterPOPUP_ArenaRewardTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_ArenaReward::kPopupName),
                                     BuildArenaReward);
}
