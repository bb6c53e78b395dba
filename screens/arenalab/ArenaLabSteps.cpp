/*
 * Runs the arena lab page's panels through its three steps: entering a round, preparing a deck and
 * fighting battles. A step's Init shows its root and hands the page to its panels, and its UnInit
 * closes those panels again before hiding the root. Season, round and play state live in
 * PlayerArenaData and are read again when a panel draws, while the time state is polled from
 * PAGE_ArenaLab. Control returns to the page through MoveToStep, ProcessRoundFinished,
 * ProcessRoundReward and SetScroll. Derived classes call the base Init first, because it stores
 * the page pointer the rest relies on, and the base UnInit last.
 */
#include "screens/arenalab/ArenaLabSteps.h"

#include <algorithm>
#include <map>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "data/TalkInfo.h"
#include "data/TalkSequenceInfo.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/arenalab/ArenaLabTabBodies.h"
#include "screens/arenalab/POPUP_ArenaLabPlayNote.h"
#include "screens/arenalab/UIPageArenaLabElementDeck.h"
#include "screens/cards/CardLinkTooltips.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/pvp/PvpShell.h"
#include "ui/POPUP_Message.h"
#include "ui/TooltipManager.h"
#include "ui/UIRewardListItem.h"
#include "ui/UITabButton.h"

namespace {

using pvp_shell::Lock;
using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Toast;
using pvp_shell::Unlock;
using Result = PAGE_ArenaLab::eTimeCheckResult;
using Type = PAGE_ArenaLab::eTimeCheckType;

// Decides whether the RoundOpen countdown is offered beside the Round one. Missing round data, a
// missing list and an empty list all count as having no daily windows.
bool HasDailyWindows() {
  const auto& round = PlayerArenaData::Instance().ArenaLab_round_data();
  return round && round->daily_open_time_list && !round->daily_open_time_list->empty();
}

void SetText(UILabel* label, const std::string& text) {
  if (label != nullptr) label->set_text(text);
}

// Hides by alpha instead of deactivating, so the widget's object stays active and its scripts can
// go on running while it cannot be seen.
void Show(UIWidget* widget, bool show) {
  if (widget != nullptr) widget->set_alpha(show ? 1.0f : 0.0f);
}

// The paid entry's cost: the priority list of the round at the paid entry number.
std::optional<CS_RewardData> EnterCost() {
  // FindRequireItem takes a paid entry number that starts at 1. With max_free_enter 2 and
  // enter_count 2 the next entry is paid entry 1; with enter_count 3 it is paid entry 2. Call this
  // after FreeEnter has returned false, otherwise the number is zero or negative.
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& round = arena.ArenaLab_round_data();
  const auto& play = arena.ArenaLab_play_data();
  if (!round) return std::nullopt;
  const int32_t count = play ? play->enter_count : 0;
  return PlayerData::Instance().FindRequireItem(round->enter_require_item_list,
                                                count - round->max_free_enter + 1);
}

// enter_count holds entries already made, so the test is strict: with max_free_enter 3, a count of
// 2 still leaves one free entry and a count of 3 leaves none. No play data counts as zero entries,
// but no round data means not free. A true result therefore also guarantees that the round data
// exists, which UpdateEnterCost relies on.
bool FreeEnter() {
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& round = arena.ArenaLab_round_data();
  const int32_t count = arena.ArenaLab_play_data() ? arena.ArenaLab_play_data()->enter_count : 0;
  return round && count < round->max_free_enter;
}

// "PAGE_ArenaLab_TimeCheck_{0}" for a state other than Normal.
std::string TimeCheckText(Result state) {
  return Text(std::string("PAGE_ArenaLab_TimeCheck_") + PAGE_ArenaLab::TimeCheckResultName(state));
}

// One tick of a panel's countdown: the page fills its bar and label; a time state other than
// Normal that differs from the last one shown is named on the start button.
Result TickCountdown(PAGE_ArenaLab& page, UIProgressBar* bar, UILabel* text, UILabel* start_text,
                     Result& last_shown) {
  page.SetupTimeInfoProgressBar(bar, text);
  const Result state = page.GetRoundTimeState();
  if (state != Result::Normal && state != last_shown) SetText(start_text, TimeCheckText(state));
  // Stored for Normal as well, so a state that comes back after a spell of Normal is written to
  // the button again.
  last_shown = state;
  return state;
}

}  // namespace

// ---- element base
// --------------------------------------------------------------------------------

void UIPageArenaLabElement::Init(PAGE_ArenaLab& page) {
  mPageArenaLab = &page;
  SetAlpha(1.0f);
}

// The page pointer is kept, so derived classes can still reach the page during their own UnInit.
void UIPageArenaLabElement::UnInit() {
  SetAlpha(0.0f);
}

void UIPageArenaLabElement::SetAlpha(float alpha) {
  if (UIWidget* root = m_Root.get()) root->set_alpha(alpha);
}

// ---- grade-point row
// ------------------------------------------------------------------------------

std::string UIPageArenaLabGradePoint::Text(const CS_ArenaLabMode_PointCard_Data& entry) {
  // Only the grade name sits inside the colour tag; "[-]" closes it, so the points after the colon
  // keep the label's own colour.
  return "[" + UIColor::GetCardGradeColorText(entry.value) + "]" +
         GlobalData::GetLocalizeText("COMMON_CardGrade_" + std::to_string(entry.value)) +
         "[-] : " + std::to_string(entry.point);
}

// Builds one row per card-grade entry. Entry 0 is written into the template row itself and later
// entries into clones of it; only the clones go into copies, so DestroyGradePoints can remove them
// and leave the template for the next Init.
void FillGradePoints(const CS_ArenaLabModeData_PointCard& mode, UIPageArenaLabGradePoint& first,
                     UITable& table, std::vector<engine::Ref<UIPageArenaLabGradePoint>>& copies) {
  for (size_t i = 0; i < mode.data_list.size(); ++i) {
    const CS_ArenaLabMode_PointCard_Data& entry = mode.data_list[i];
    // The list can hold other kinds of entry, and Text can only name card grades.
    if (entry.card_type != eREWARD_TYPE::CardGrade) continue;
    UIPageArenaLabGradePoint* row = &first;
    if (i != 0) {
      row = engine::Instantiate(first, &table.gameObject().transform());
      if (row != nullptr) copies.emplace_back(row);
    }
    if (row != nullptr) row->Setup(entry);
  }
  // Laid out once at the end, when all rows exist and hold their text.
  table.Reposition();
}

// Must run between two fills with the same list, or the clones of the first fill stay in the table
// beside the new ones. A row that has already been destroyed is skipped, and calling this with an
// empty list does nothing.
void DestroyGradePoints(std::vector<engine::Ref<UIPageArenaLabGradePoint>>& copies) {
  for (auto& row : copies) {
    if (row) engine::Destroy(&row->gameObject());
  }
  copies.clear();
}

void UIPageArenaLabGradePoint::Setup(const CS_ArenaLabMode_PointCard_Data& entry) {
  SetText(m_Grade.get(), Text(entry));
  if (UITable* table = m_Table.get()) table->Reposition();
}

// ---- entry panel
// ----------------------------------------------------------------------------------

void UIPageArenaLabElementEnterInformation::EnterBtnBase::VisitRefs(engine::RefVisitor& visitor) {
  engine::VisitField(visitor, "m_BigEnterTxt", m_BigEnterTxt);
  engine::VisitField(visitor, "m_EnterTable", m_EnterTable);
  engine::VisitField(visitor, "m_SmallEnterTxt", m_SmallEnterTxt);
  engine::VisitField(visitor, "m_EnterCostReward", m_EnterCostReward);
  engine::VisitField(visitor, "m_EnterCostText", m_EnterCostText);
}

// Has two layouts. After the season it shows the closing message in the taller or shorter box
// given by m_DescriptionSize[1]; otherwise it shows the mode's rules and the theme skill with
// m_DescriptionSize[0]. The label, template row and table used by the running modes are
// dereferenced directly, so they must be assigned.
void UIPageArenaLabElementEnterInformation::Init(PAGE_ArenaLab& page) {
  UIPageArenaLabElement::Init(page);
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& season = arena.ArenaLab_season_data();
  if (page.GetRoundTimeState() == Result::SeasonFinished) {
    Show(m_TablePointsWidget.get(), false);
    SetText(m_InfoTxt.get(), Text("PAGE_ArenaLab_Result_SeasonClosed"));
    if (UIWidget* description = m_Description.get())
      description->set_height(static_cast<int>(m_DescriptionSize[1]));
    // Without season data the text is cleared, so nothing from an earlier showing remains.
    SetText(m_DescriptionText.get(), season ? season->season_over_message : std::string());
  } else {
    if (season && season->mode_pointcard_data) {
      const auto& mode = *season->mode_pointcard_data;
      if (UIWidget* description = m_Description.get())
        description->set_height(static_cast<int>(m_DescriptionSize[0]));
      // The one-line text gets height 34 and the two-line text of the duplicate mode gets 68, so
      // height and line count have to change together. Both are set on each Init because the other
      // mode may have changed them.
      m_InfoTxt->set_height(34);
      m_InfoTxt->set_maxLineCount(1);
      m_InfoTxt->set_text(Text("PAGE_ArenaLab_Info_PointCard", mode.max_point));
      Show(m_TablePointsWidget.get(), true);
      FillGradePoints(mode, *m_TemplateGradePoint, *m_TablePoints, mCopiedGradePointList);
    } else if (season && season->mode_dupcard_data) {
      Show(m_TablePointsWidget.get(), false);
      if (UIWidget* description = m_Description.get())
        description->set_height(static_cast<int>(m_DescriptionSize[0]));
      m_InfoTxt->set_height(68);
      m_InfoTxt->set_maxLineCount(2);
      m_InfoTxt->set_text(Text("PAGE_ArenaLab_Info_DupCard"));
    }
    // Only the first skill of the theme list is described. An empty list or an id that
    // SkillInfoManager does not find leaves this null, which selects the "theme empty" text below.
    const SkillInfo* theme = nullptr;
    if (season && season->theme_skill_list && !season->theme_skill_list->empty()) {
      theme = SkillInfoManager::Instance().GetInfoByIntKey(season->theme_skill_list->front());
    }
    SetText(m_DescriptionText.get(),
            theme != nullptr ? Text("PAGE_ArenaLab_EnterThemeDescriptionPrefix",
                                    Text(theme->NameKey), theme->GetDescription(true, nullptr))
                             : Text("PAGE_ArenaLab_ThemeEmpty"));
  }
  if (UIWidget* disabled = m_DisablePlayNoteButton.get()) {
    disabled->set_alpha(
        season && HasAnyFlag(season->flags, eArenaLabSeasonFlag::NotUsePlayNote) ? 1.0f : 0.0f);
  }
  // The cost item is initialised before UpdateEnterCost, which may call Setup on it straight away.
  if (UIRewardListItem* cost = m_EnterBtnBase.m_EnterCostReward.get()) cost->Init(nullptr);
  UpdateEnterCost(Result::Normal);
  page.SetupTimeInfoProgressBar(m_RoundTimeBar.get(), m_RoundTimeBarText.get());
  mCheckTime = true;
}

// Undoes Init: the cost item is closed and the cloned rows are destroyed, so that the next Init
// can fill the table from the template again.
void UIPageArenaLabElementEnterInformation::UnInit() {
  if (UIRewardListItem* cost = m_EnterBtnBase.m_EnterCostReward.get()) cost->UnInit();
  DestroyGradePoints(mCopiedGradePointList);
  mCheckTime = false;
  UIPageArenaLabElement::UnInit();
}

// Refreshes the bar on every call but rebuilds the button only when a state other than Normal
// differs from the last one handled. This avoids redoing the texts and the cost on each tick.
void UIPageArenaLabElementEnterInformation::UpdateRoundTime() {
  if (!mCheckTime || !mPageArenaLab) return;
  mPageArenaLab->SetupTimeInfoProgressBar(m_RoundTimeBar.get(), m_RoundTimeBarText.get());
  const Result state = mPageArenaLab->GetRoundTimeState();
  if (state != Result::Normal && state != tmpLastResult) {
    UpdateEnterCost(state);
    tmpLastResult = state;
  }
}

// Gives the button one of three faces: the name of a time state, the free entries left, or the
// price of a paid entry. Both captions are hidden first, so each branch has to show just the one
// it uses.
void UIPageArenaLabElementEnterInformation::UpdateEnterCost(Result state) {
  EnterBtnBase& button = m_EnterBtnBase;
  Show(button.m_BigEnterTxt.get(), false);
  Show(button.m_SmallEnterTxt.get(), false);
  const auto showCost = [&](bool show) {
    if (UIRewardListItem* cost = button.m_EnterCostReward.get()) cost->gameObject().SetActive(show);
    Show(button.m_EnterCostText.get(), show);
  };
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& round = arena.ArenaLab_round_data();
  // The time state is tested before the cost, because neither a free count nor a price means
  // anything while entry is closed.
  if (state != Result::Normal) {
    Show(button.m_BigEnterTxt.get(), true);
    SetText(button.m_BigEnterTxt.get(), TimeCheckText(state));
    showCost(false);
    return;
  }
  if (FreeEnter()) {
    const int32_t count = arena.ArenaLab_play_data() ? arena.ArenaLab_play_data()->enter_count : 0;
    Show(button.m_BigEnterTxt.get(), true);
    // Shows what is left, not what was used: with max_free_enter 3 and one entry made, the numbers
    // read (2/3).
    SetText(button.m_BigEnterTxt.get(),
            KVL::Format("{0}({1}/{2})", Text("PAGE_ArenaLab_EnterBtn"),
                        round->max_free_enter - count, round->max_free_enter));
    showCost(false);
    return;
  }
  Show(button.m_SmallEnterTxt.get(), true);
  SetText(button.m_SmallEnterTxt.get(), Text("PAGE_ArenaLab_EnterBtn"));
  const std::optional<CS_RewardData> cost = EnterCost();
  // With no price found for this entry number, the button keeps its caption and the cost icon and
  // text are hidden.
  showCost(cost.has_value());
  if (cost) {
    if (UIRewardListItem* item = button.m_EnterCostReward.get()) item->Setup(*cost);
    std::string text = "-" + std::to_string(cost->reward_count);
    // A shortage only colours the amount: a cost of 100 with 40 owned shows "-100" in red. The
    // button stays clickable, and OnClickedEnter deals with the shortage.
    if (PlayerData::Instance().GetHaveItemCount(*cost) < cost->reward_count) {
      text = UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::Red);
    }
    SetText(button.m_EnterCostText.get(), text);
  }
  // The table is laid out after the cost has been shown or hidden and its text set, since both
  // change the widths.
  if (UITable* table = button.m_EnterTable.get()) table->Reposition();
}

// Leads to RequestEnter by one of two ways: directly for a free entry, or through a confirmation
// and a balance check for a paid one. Time, free entries and price are all evaluated again here,
// as they may have changed since the button was drawn.
void UIPageArenaLabElementEnterInformation::OnClickedEnter() {
  Sound("UI_Button_A");
  if (!mPageArenaLab) return;
  const Result state = mPageArenaLab->TimeCheckResult();
  if (state != Result::Normal) {
    Toast(std::string("PAGE_ArenaLab_TimeCheck_") + PAGE_ArenaLab::TimeCheckResultName(state));
    return;
  }
  if (FreeEnter()) {
    // Reset for a free entry, because the field could still hold the item type of an earlier paid
    // attempt and RequestEnter sends whatever it finds there.
    mTmpReqItemType = eREWARD_TYPE::None;
    RequestEnter();
    return;
  }
  const std::optional<CS_RewardData> cost = EnterCost();
  if (!cost) {
    Toast("PAGE_ArenaLab_NotEnoughEnterAlarm");
    return;
  }
  // Has to be set before the popup opens, since RequestEnter reads it later, after this function
  // has returned.
  mTmpReqItemType = cost->reward_type;
  // The popup can outlive the panel. The callbacks hold this reference and test it before use
  // instead of capturing the bare pointer.
  engine::Ref<UIPageArenaLabElementEnterInformation> self(this);
  const CS_RewardData& paid = *cost;  // the answer keeps a copy
  POPUP_Message::OpenNoYesPopup(true, "PAGE_ArenaLab_NotEnoughRequireConfirm", &paid,
                                [self, paid](int button, const ValueArray&) {
                                  if (button != 1 || !self) return;
                                  // Confirming does not send the request yet. CheckEnoughReward
                                  // gets a second callback, and only an answer of 1 there leads to
                                  // RequestEnter; a false return ends the attempt with a toast.
                                  const bool payable = PlayerData::Instance().CheckEnoughReward(
                                      paid,
                                      [self](int ok) {
                                        if (ok == 1 && self) self->RequestEnter();
                                      },
                                      ePointMixDisableContents::ArenaLabEnter, false);
                                  if (!payable) Toast("PAGE_ArenaLab_NotEnoughEnterAlarm");
                                });
}

// Sends the entry request with the item type left in mTmpReqItemType and moves the page to the
// Ready step on success. Without play data, season and round go out as 0.
void UIPageArenaLabElementEnterInformation::RequestEnter() {
  const auto& play = PlayerArenaData::Instance().ArenaLab_play_data();
  C2G_ArenaLabEnter request;
  request.season_idx = play ? play->season_idx : 0;
  request.round_idx = play ? play->round_idx : 0;
  request.selected_req_item = mTmpReqItemType;
  // Each way out needs an Unlock to match this: the answer handler does it for success and
  // refusal, and the code after the send does it when no request went out.
  Lock(false);
  engine::Ref<UIPageArenaLabElementEnterInformation> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_ArenaLabEnter, G2C_ArenaLabEnterAck>(
          request, [self](const G2C_ArenaLabEnterAck& ack) {
            // Unlocked before any check of self or of the result, so input comes back even when
            // the server refuses or the panel has gone in the meantime.
            Unlock();
            if (ack.result != eArenaLabResultType::Success) {
              PlayerArenaData::ArenaLabResultMessage(ack.result);
              return;
            }
            if (self && self->mPageArenaLab)
              self->mPageArenaLab->MoveToStep(PlayerArenaData::eArenaLabStep::Ready, false);
          })) {
    // Reached when SendAwaited returns false, in which case the lock taken above is released here.
    Unlock();
  }
}

void UIPageArenaLabElementEnterInformation::OnClicekdVoteBanCard() {
  Sound("UI_Button_A");
  PlayerArenaData::Instance().OpenPopupVoteBanCard();
}

void UIPageArenaLabElementEnterInformation::OnArenaLabPlayNoteClick() {
  Sound("UI_Button_A");
  POPUP_ArenaLabPlayNote::Open(nullptr);
}

// Turns the click position into the link text under it. An empty result means that no link was
// hit, and then no tooltip opens.
void UIPageArenaLabElementEnterInformation::OnThemeDescriptionClicked() {
  UILabel* label = m_DescriptionText.get();
  if (label == nullptr) return;
  const engine::Vector3 at = UICamera::lastWorldPosition;
  const std::string url = label->GetUrlAtPosition(at);
  if (url.empty()) return;
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->OpenFromText(url, label, at, true, false);
}

// ---- mode panels' clock
// ---------------------------------------------------------------------------

void UIPageArenaLabModeBase::Init(PAGE_ArenaLab& page) {
  UIPageArenaLabElement::Init(page);
  mCheckTime = true;
  // Makes the first LateUpdate after Init tick at once, so the bar and label do not show old
  // values for the first second.
  mForceCheckTimeUpdate = true;
  tmpCheckSeconds = 0;
}

// The panel is hidden only by alpha, so LateUpdate may still be called afterwards; clearing
// mCheckTime is what stops the clock.
void UIPageArenaLabModeBase::UnInit() {
  mCheckTime = false;
  UIPageArenaLabElement::UnInit();
}

// Limits UpdateTime to about one call a second by adding up frame times. It uses unscaled time, so
// pausing or slowing the game's time scale does not hold the countdown back.
void UIPageArenaLabModeBase::LateUpdate() {
  if (!mCheckTime) return;
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds <= 1.0f && !mForceCheckTimeUpdate) return;
  mForceCheckTimeUpdate = false;
  // The part above one second is dropped, not carried over: a sum of 1.02 restarts at 0. Ticks can
  // therefore drift, which does no harm because the remaining time comes from the page and not
  // from counting ticks.
  tmpCheckSeconds = 0;
  UpdateTime();
}

void UIPageArenaLabModeBase::UpdateTime() {
  if (!mPageArenaLab) return;
  const Result state = TickCountdown(*mPageArenaLab, m_RoundTimeBar.get(), m_RoundTimeBarText.get(),
                                     m_StartBtnText.get(), tmpLastResult);
  if (state == Result::RoundFinished) {
    // Switched off before the call, so later frames do not report the same finished round again,
    // and nothing that ProcessRoundFinished does can be overwritten afterwards.
    mCheckTime = false;
    mPageArenaLab->ProcessRoundFinished();
  }
}

// ---- point-card panel
// -----------------------------------------------------------------------------

std::string UIPageArenaLabElementPointCard::LeftPointText(int32_t max_point, int32_t used) {
  // The result may go below zero and is shown that way: with max_point 30 and 34 points used the
  // text shows -4, marked with the red preset. It is not clamped, so the player can see by how
  // much the deck is over.
  const int32_t left = max_point - used;
  std::string number = std::to_string(left);
  if (left < 0) number = UIColor::GetColorizePreSetString(number, UIColor::eCOLOR_PRE_SET::RedGra);
  return Text("PAGE_ArenaLab_Desc_PointCard",
              UIColor::GetColorizePreSetString(number, UIColor::eCOLOR_PRE_SET::White));
}

void UIPageArenaLabElementPointCard::Init(PAGE_ArenaLab& page) {
  UIPageArenaLabModeBase::Init(page);
  mCurrentGroupIDX = page.CurrentDeckGroupIDX();
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  if (season && season->mode_pointcard_data && m_TemplateGradePoint && m_PointTable) {
    FillGradePoints(*season->mode_pointcard_data, *m_TemplateGradePoint, *m_PointTable,
                    mCopiedGradePointList);
  }
  // Starts from the full allowance; Refresh then puts in the points really used, taken from
  // mode_point.
  UpdateLeftPoint(0);
}

void UIPageArenaLabElementPointCard::UnInit() {
  DestroyGradePoints(mCopiedGradePointList);
  UIPageArenaLabModeBase::UnInit();
}

// Updates only the remembered group index. The points text stays as it is until the next Refresh.
void UIPageArenaLabElementPointCard::OnChagneDeckGroupIDX() {
  if (mPageArenaLab) mCurrentGroupIDX = mPageArenaLab->CurrentDeckGroupIDX();
}

void UIPageArenaLabElementPointCard::Refresh() {
  const auto& play = PlayerArenaData::Instance().ArenaLab_play_data();
  UpdateLeftPoint(play ? play->mode_point : 0);
}

// Does nothing unless the season has point-card data, so the label keeps its text in other modes.
void UIPageArenaLabElementPointCard::UpdateLeftPoint(int32_t used) {
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  if (!season || !season->mode_pointcard_data) return;
  SetText(m_LeftPointText.get(), LeftPointText(season->mode_pointcard_data->max_point, used));
  if (UITable* table = m_LeftPoitTable.get()) table->Reposition();
}

// ---- duplicate-card panel
// -------------------------------------------------------------------------

void UIPageArenaLabElementDupCard::Init(PAGE_ArenaLab& page) {
  UIPageArenaLabModeBase::Init(page);
  UpdateDupCardCount(0);
}

void UIPageArenaLabElementDupCard::Refresh() {
  UpdateDupCardCount(MostCopies());
}

// Finds the highest number of equal cards in the play deck: ids 7, 7, 9, 7 give 3. A deck of
// different cards gives 1, and a missing list or an empty deck gives 0.
int32_t UIPageArenaLabElementDupCard::MostCopies() {
  const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
  if (cards == nullptr || !*cards) return 0;
  std::map<int32_t, int32_t> counts;
  int32_t most = 0;
  // A card id seen for the first time starts at 0 in the map, so the increment yields 1 and a
  // single pass is enough.
  for (const CS_ArenaLabPlayCardData& card : **cards)
    most = std::max(most, ++counts[card.card_idn]);
  return most;
}

// Looks up the penalty skill whose card_count equals the given count exactly. Counts of 0 and 1
// have no duplicates and skip the search; a count without its own entry, or with an unknown skill
// id, also ends in the "no penalty" text.
std::string UIPageArenaLabElementDupCard::PenaltyText(int32_t count) {
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  if (season && season->mode_dupcard_data && season->mode_dupcard_data->penalty_once && count > 1) {
    for (const CS_ArenaLabMode_DupCard_Data& entry : season->mode_dupcard_data->data_list) {
      if (entry.card_count != count) continue;
      if (const SkillInfo* skill =
              SkillInfoManager::Instance().GetInfoByIntKey(entry.penalty_skill_idn)) {
        return skill->GetDescription(true, nullptr);
      }
    }
  }
  return Text("PAGE_ArenaLab_NoPanelty");
}

void UIPageArenaLabElementDupCard::UpdateDupCardCount(int32_t count) {
  SetText(m_InfoText.get(), Text("PAGE_ArenaLab_Desc_DupCard",
                                 UIColor::GetColorizePreSetString(std::to_string(count),
                                                                  UIColor::eCOLOR_PRE_SET::Green)));
  SetText(m_DupCardDescription.get(), PenaltyText(count));
  // Called after the text is set, since the penalty description may contain card links; UnInit
  // makes the matching call before the panel is hidden.
  CardLinkTooltips::Watch(m_DupCardDescription.get());
}

void UIPageArenaLabElementDupCard::UnInit() {
  CardLinkTooltips::Watch(m_DupCardDescription.get(), true);
  UIPageArenaLabModeBase::UnInit();
}

// ---- big tab buttons
// ------------------------------------------------------------------------------

void UIPageArenaLabElementBigTabButtons::Init(PAGE_ArenaLab& page) {
  UIPageArenaLabElement::Init(page);
  engine::Ref<UIPageArenaLabElementBigTabButtons> self(this);
  // The callback is registered before Begin, so a tab change raised while Begin runs already
  // reaches the page.
  m_TabManager->Init([self](UITabButton* button, bool is_first) {
    if (self) self->OnChangedTabCallback(button, is_first);
  });
  m_TabManager->Begin(nullptr);
}

void UIPageArenaLabElementBigTabButtons::UnInit() {
  m_TabManager->UnInit();
  // Takes the scroll body away from the page, which would otherwise keep using one that belongs to
  // a closed panel.
  if (mPageArenaLab) mPageArenaLab->SetScroll(nullptr, false);
  UIPageArenaLabElement::UnInit();
}

void UIPageArenaLabElementBigTabButtons::OnChangedTabCallback(UITabButton* button,
                                                              bool /*is_first*/) {
  if (!mPageArenaLab) return;
  // A null button, or a tab whose body is not a scroll body, gives null, and SetScroll then
  // receives null for it. The second argument is false here and true for the tabs of the season
  // picture.
  auto* body = button != nullptr ? dynamic_cast<UIPageArenaLabTabBodyScroll*>(button->m_Body.get())
                                 : nullptr;
  mPageArenaLab->SetScroll(body, false);
}

// ---- season picture
// ---------------------------------------------------------------------------------

void UIPageArenaLabElementBigPicture::Init(PAGE_ArenaLab& page) {
  UIPageArenaLabElement::Init(page);
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  if (season && !season->enter_image.empty()) {
    const URLData::ImageURL image = URLData::GetUIImage(season->enter_image);
    // Loads the picture only if none is set or its tag differs, which avoids a needless reload
    // when Init runs again for the same season.
    if (!m_Picture->IsSetup() || m_Picture->ImageTag() != image.tag) {
      m_Picture->UnSet();
      m_Picture->Setup(image.tag, image.url, image.path);
    }
  }
  // Has to come before the tabs begin: OnChangedTabCallback raises this cover for an open tab, and
  // clearing it later would undo that.
  m_BlockPicture->set_alpha(0.0f);
  engine::Ref<UIPageArenaLabElementBigPicture> self(this);
  m_TabManager->Init([self](UITabButton* button, bool is_first) {
    if (self) self->OnChangedTabCallback(button, is_first);
  });
  m_TabManager->Begin(nullptr);
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // Before the start all three covers are on, during the season none, and after the finish only
  // those of mission and ranking, so rewards stay open. Missing season data is treated as not
  // started.
  const bool notStarted = !season || now < season->start_time;
  const bool finished = season && season->finish_time < now;
  const auto grey = [](const engine::Ref<UIWidget>& cover, bool on) {
    if (cover) cover->set_alpha(on ? 1.0f : 0.0f);
  };
  grey(m_RewardDisable, notStarted);
  grey(m_MissionDisable, notStarted || finished);
  grey(m_RankingDisable, notStarted || finished);
}

void UIPageArenaLabElementBigPicture::UnInit() {
  m_Picture->UnSet();
  m_BlockPicture->set_alpha(0.0f);
  m_TabManager->SetHideAll();
  m_TabManager->UnInit();
  if (mPageArenaLab) mPageArenaLab->SetScroll(nullptr, true);
  UIPageArenaLabElement::UnInit();
}

void UIPageArenaLabElementBigPicture::OnChangedTabCallback(UITabButton* button, bool /*is_first*/) {
  if (!mPageArenaLab) return;
  auto* body = button != nullptr ? dynamic_cast<UIPageArenaLabTabBodyScroll*>(button->m_Body.get())
                                 : nullptr;
  // The cover lies over the picture only while a tab with a scroll body is open.
  m_BlockPicture->set_alpha(body != nullptr ? 1.0f : 0.0f);
  mPageArenaLab->SetScroll(body, true);
}

// ---- step panels
// ----------------------------------------------------------------------------------

void UIPageArenaLabStep::Init(PAGE_ArenaLab& page) {
  mPageArenaLab = &page;
  if (UIWidget* root = m_Root.get()) root->set_alpha(1.0f);
}

void UIPageArenaLabStep::UnInit() {
  // With the list empty, the previous and next buttons have no effect until the step is opened
  // again.
  mShowTimeInfoList.clear();
  SetHide();
}

void UIPageArenaLabStep::SetHide() {
  if (UIWidget* root = m_Root.get()) root->set_alpha(0.0f);
}

void UIPageArenaLabStep::OnPrevTimeInfo() {
  StepTimeInfo(-1);
}

void UIPageArenaLabStep::OnNextTimeInfo() {
  StepTimeInfo(1);
}

// Moves through the countdowns in a circle. With two entries, stepping back from index 0 gives -1,
// which wraps to 1, and stepping forward from 1 wraps to 0.
void UIPageArenaLabStep::StepTimeInfo(int delta) {
  if (mShowTimeInfoList.empty()) return;
  const auto at =
      std::find(mShowTimeInfoList.begin(), mShowTimeInfoList.end(), mCurrentShowTimeInfo);
  const int n = static_cast<int>(mShowTimeInfoList.size());
  // A countdown not in the list counts as standing just before its first entry.
  const int index =
      at == mShowTimeInfoList.end() ? -1 : static_cast<int>(at - mShowTimeInfoList.begin());
  // In C++ the remainder of a negative number is negative or zero, so n is added and the remainder
  // taken again before the value is used as an index.
  mCurrentShowTimeInfo = mShowTimeInfoList[static_cast<size_t>(((index + delta) % n + n) % n)];
}

// The daily window comes first when there is one, which makes it the countdown shown at the start.
// Round is always added, so front() has an entry to return.
void UIPageArenaLabStep::ShowRoundTimes() {
  mShowTimeInfoList.clear();
  if (HasDailyWindows()) mShowTimeInfoList.push_back(Type::RoundOpen);
  mShowTimeInfoList.push_back(Type::Round);
  mCurrentShowTimeInfo = mShowTimeInfoList.front();
}

void UIPageArenaLabStepEnter::Init(PAGE_ArenaLab& page) {
  UIPageArenaLabStep::Init(page);
  if (UIPageArenaLabElementBigPicture* picture = m_BigPcitrue.get()) picture->Init(page);
  m_EnterInformation->Init(page);
  if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CustomEvent("EnterEnterStep");
  SetupTimeList(page.GetRoundTimeState());
}

// Chooses the countdowns that make sense for a state and selects the first. Every state passed in
// has to add at least one entry, because front() must not be called on an empty list.
void UIPageArenaLabStepEnter::SetupTimeList(Result state) {
  mShowTimeInfoList.clear();
  switch (state) {
    case Result::Normal:
    case Result::RoundOpenWait:
      if (HasDailyWindows()) mShowTimeInfoList.push_back(Type::RoundOpen);
      mShowTimeInfoList.push_back(Type::Round);
      break;
    case Result::RoundFinished:
      mShowTimeInfoList.push_back(Type::Round);
      break;
    case Result::SeasonFinished:
      mShowTimeInfoList.push_back(Type::Season);
      break;
  }
  mCurrentShowTimeInfo = mShowTimeInfoList.front();
  // Remembers which state the list was built for, so UpdateTime can tell when it is out of date.
  mCurrentTimeSaveListType = state;
}

void UIPageArenaLabStepEnter::UpdateTime() {
  if (!mPageArenaLab) return;
  const Result state = mPageArenaLab->GetRoundTimeState();
  // Rebuilding selects the first countdown again. Doing it only on a change of state keeps the one
  // the player picked with the previous and next buttons.
  if (state != mCurrentTimeSaveListType) SetupTimeList(state);
  m_EnterInformation->UpdateTime();
}

void UIPageArenaLabStepEnter::UnInit() {
  if (UIPageArenaLabElementBigPicture* picture = m_BigPcitrue.get()) picture->UnInit();
  m_EnterInformation->UnInit();
  UIPageArenaLabStep::UnInit();
}

void UIPageArenaLabStepReady::Init(PAGE_ArenaLab& page) {
  UIPageArenaLabStep::Init(page);
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  // Opens just the panel of the season's mode, and point-card wins if both sets of data are
  // present. Refresh uses the same order, so it updates the panel that was opened here.
  if (season && season->mode_pointcard_data) {
    if (UIPageArenaLabElementPointCard* points = m_PointCard.get()) points->Init(page);
  } else if (season && season->mode_dupcard_data) {
    if (UIPageArenaLabElementDupCard* copies = m_DupCard.get()) copies->Init(page);
  }
  if (UIPageArenaLabElementDeck* deck = m_Deck.get())
    deck->Init(page, true, season && season->IsDeckTypeDual());
  if (UIPageArenaLabElementBigTabButtons* tabs = m_TabButtons.get()) tabs->Init(page);
  ShowRoundTimes();
  DialogueManager* dialogue = DialogueManager::Find();
  if (dialogue != nullptr) dialogue->CustomEvent("EnterReadyStep");
  // Read after the event above, so that a guide started by it is taken into account. While a
  // forced dialogue runs the ban popup is held back, and no bans are recorded as shown.
  const bool forced = dialogue != nullptr && !dialogue->RunGuide().empty() &&
                      DialogueManager::GetConvertForcedDialogue(dialogue->RunGuide()) !=
                          eFORCED_DIALOGUE_TYPE::None;
  if (!forced) AnnounceBanCards();
}

// Shows the banned cards the player has not seen yet, on the first entry into a round. For
// example, system bans 1 and 2 plus voted ban 5, with 1 and 2 already shown, open a popup with
// card 5 alone.
void UIPageArenaLabStepReady::AnnounceBanCards() {
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& season = arena.ArenaLab_season_data();
  const auto& round = arena.ArenaLab_round_data();
  if (!season || !round) return;
  SaveUserData& save = SaveData::Instance();
  if (!save.IsFirstEnterIntoArenaLabAtNewRound(season->season_idx, round->round_idx)) return;
  std::vector<int32_t> bans;
  std::string title;
  if (season->system_ban_card_list && !season->system_ban_card_list->empty()) {
    bans = *season->system_ban_card_list;
    title = Text("PAGE_ArenaLab_Title_BanCard");
  }
  if (round->voted_ban_card_list && !round->voted_ban_card_list->empty()) {
    bans.insert(bans.end(), round->voted_ban_card_list->begin(), round->voted_ban_card_list->end());
    // Voted bans replace the title set by the system bans, so a mixed list appears as added bans.
    title = Text("PAGE_ArenaLab_Title_AddedBanCardList");
  }
  // This is a reference into the save data, so the filtering has to be finished before the new ids
  // are added to that list below.
  const std::vector<int32_t>& shown = save.mArenaLabLastShowedBanCardList();
  std::erase_if(
      bans, [&](int32_t idn) { return std::find(shown.begin(), shown.end(), idn) != shown.end(); });
  if (bans.empty()) return;
  save.AddArenaLabShowedBanCardList(bans);
  std::vector<CardPairDataInfo> cards;
  for (int32_t idn : bans) {
    // The popup needs full card data, so an id without an offer entry is left out, and the popup
    // is skipped if nothing remains.
    if (const CardPairDataInfo* offer = arena.GetArenaLabOfferCardPairData(idn))
      cards.push_back(*offer);
  }
  if (cards.empty()) return;
  POPUP_QuickSelection::OpenPopupMiddle(
      false, title, "", "", std::move(cards), POPUP_QuickSelection::eShowTabButtonType::OnlyALL,
      [](POPUP_QuickSelection&, UICardQuickSelectionItem&) { Toast("PAGE_ArenaLab_IsBanAlarm"); },
      [](UICardQuickSelectionItem& item) {
        item.SetBanMark(true, "img_tag_red", "PAGE_ArenaLab_Banned");
      },
      nullptr);
}

// Closes both mode panels although Init opened at most one, so their UnInit has to cope with never
// having been initialised.
void UIPageArenaLabStepReady::UnInit() {
  if (UIPageArenaLabElementDeck* deck = m_Deck.get()) deck->UnInit();
  if (UIPageArenaLabElementPointCard* points = m_PointCard.get()) points->UnInit();
  if (UIPageArenaLabElementDupCard* copies = m_DupCard.get()) copies->UnInit();
  if (UIPageArenaLabElementBigTabButtons* tabs = m_TabButtons.get()) tabs->UnInit();
  UIPageArenaLabStep::UnInit();
}

void UIPageArenaLabStepReady::Refresh() {
  if (UIPageArenaLabElementDeck* deck = m_Deck.get()) deck->Refresh();
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  if (season && season->mode_pointcard_data) {
    if (UIPageArenaLabElementPointCard* points = m_PointCard.get()) points->Refresh();
  } else if (season && season->mode_dupcard_data) {
    if (UIPageArenaLabElementDupCard* copies = m_DupCard.get()) copies->Refresh();
  }
}

// The countdown is the mode panel's; the step only ends the run with the season or the round.
void UIPageArenaLabStepReady::UpdateTime() {
  if (!mPageArenaLab) return;
  const Result state = mPageArenaLab->GetRoundTimeState();
  // Both endings go to the same page call, which covers a season that finishes while a deck is
  // still being prepared.
  if (state == Result::SeasonFinished || state == Result::RoundFinished)
    mPageArenaLab->ProcessRoundFinished();
}

void UIPageArenaLabStepInBattle::Init(PAGE_ArenaLab& page) {
  UIPageArenaLabStep::Init(page);
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  // The deck gets false where the Ready step passes true; the dual-deck argument is worked out in
  // the same way in both.
  if (UIPageArenaLabElementDeck* deck = m_Deck.get())
    deck->Init(page, false, season && season->IsDeckTypeDual());
  if (UIPageArenaLabElementBigTabButtons* tabs = m_TabButtons.get()) tabs->Init(page);
  m_InBattle->Init(page);
  if (DialogueManager* dialogue = DialogueManager::Find())
    dialogue->CustomEvent("EnterInbattleStep");
  ShowRoundTimes();
}

void UIPageArenaLabStepInBattle::UnInit() {
  if (UIPageArenaLabElementDeck* deck = m_Deck.get()) deck->UnInit();
  if (UIPageArenaLabElementBigTabButtons* tabs = m_TabButtons.get()) tabs->UnInit();
  m_InBattle->UnInit();
  UIPageArenaLabStep::UnInit();
}

void UIPageArenaLabStepInBattle::Refresh() {
  if (UIPageArenaLabElementDeck* deck = m_Deck.get()) deck->Refresh();
  m_InBattle->Refresh();
}

void UIPageArenaLabStepInBattle::UpdateTime() {
  m_InBattle->UpdateTime();
}

// ---- run panel
// ------------------------------------------------------------------------------------

void UIPageArenaLabElementInBattle::Init(PAGE_ArenaLab& page) {
  UIPageArenaLabElement::Init(page);
  // Cleared first because Init runs each time the step opens, and the marks would otherwise be
  // listed twice.
  mDefeats.clear();
  if (engine::GameObject* grid = m_GridDefeats.get()) {
    std::vector<UISpriteMulti*> marks;
    grid->GetComponentsInChildren(marks, true);
    for (UISpriteMulti* mark : marks) mDefeats.emplace_back(mark);
  }
  ShowRun();
  page.SetupTimeInfoProgressBar(m_RoundTimeBar.get(), m_RoundTimeBarText.get());
  mCheckTime = true;
}

void UIPageArenaLabElementInBattle::UnInit() {
  mCheckTime = false;
  UIPageArenaLabElement::UnInit();
}

// Lights the defeat marks in list order: with three marks and a defeat_count of 2, their indexes
// become 1, 1 and 0. Without a run, the win count shows 0 and all marks are off.
void UIPageArenaLabElementInBattle::ShowRun() {
  const auto& run = PlayerArenaData::Instance().ArenaLab_play_round_data();
  SetText(m_WinCount.get(), Text("PAGE_ArenaLab_WinCount", run ? run->win_count : 0));
  for (size_t i = 0; i < mDefeats.size(); ++i) {
    if (mDefeats[i])
      mDefeats[i]->set_activeIndex(run && static_cast<int32_t>(i) < run->defeat_count ? 1 : 0);
  }
}

// Redraws the run and then checks whether it has reached its limit of wins or defeats. If so, it
// blocks further battles, lets a character speak the closing line and hands the run to
// ProcessRoundReward; otherwise it stops after redrawing.
void UIPageArenaLabElementInBattle::Refresh() {
  ShowRun();
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& run = arena.ArenaLab_play_round_data();
  const auto& round = arena.ArenaLab_round_data();
  if (!run || !round || !mPageArenaLab) return;
  std::string line;
  // Wins are tested first, so a run that meets both limits ends with the win line.
  if (run->win_count >= round->max_win) {
    line = Text("PAGE_ArenaLab_AutoStopBattleWinConfirm", run->win_count);
  } else if (run->defeat_count >= round->max_defeat) {
    line = Text("PAGE_ArenaLab_AutoStopBattleDefeatConfirm", run->defeat_count);
  } else {
    return;
  }
  // The run has reached its limit: no more battles until the round reward is handled.
  mPageArenaLab->set_BattleStartDisable(true);
  // Stops the countdown, so a round that ends during the talk does not start ProcessRoundFinished
  // on top of the reward.
  mCheckTime = false;
  TalkInfo talk;
  talk.Scene = 0;
  TalkSequenceInfo sequence(0, 1);
  sequence.ActorPosition = eTALK_ACTOR_POSITION::Left;
  sequence.ActorImage = "DoctorG";
  sequence.ActorNameKey = "PAGE_ArenaLab_DoctorG_Name";
  sequence.ActorDialogueKey = line;
  talk.AddSequence(std::move(sequence));
  engine::Ref<PAGE_ArenaLab> page = mPageArenaLab;
  // Copied by value because the talk ends later, and by then the player's run data may have
  // changed or been cleared.
  const CS_ArenaLabPlayRoundData finished = *run;
  DialogueManager* dialogue = DialogueManager::Find();
  // Without a dialogue manager there is nobody to speak the line, but the reward still has to be
  // handled, so it follows at once.
  if (dialogue == nullptr) {
    page->ProcessRoundReward(finished);
    return;
  }
  dialogue->Talk(talk, nullptr, [page, finished](int) {
    // The callback holds the page and not this panel, so the reward does not depend on the panel
    // still being there when the talk ends.
    if (page) page->ProcessRoundReward(finished);
  });
}

void UIPageArenaLabElementInBattle::UpdateTime() {
  if (!mCheckTime || !mPageArenaLab) return;
  const Result state = TickCountdown(*mPageArenaLab, m_RoundTimeBar.get(), m_RoundTimeBarText.get(),
                                     m_StartBtnText.get(), tmpLastResult);
  if (state == Result::SeasonFinished || state == Result::RoundFinished) {
    // Cleared before the call so that the next tick returns early and the end of the round is
    // passed on once.
    mCheckTime = false;
    mPageArenaLab->ProcessRoundFinished();
  }
}

// Asks before ending the run early. The countdown is paused while the question is open, so the end
// of the round is not processed underneath the popup.
void UIPageArenaLabElementInBattle::OnClickedStopBattle() {
  Sound("UI_Button_C");
  mCheckTime = false;
  engine::Ref<UIPageArenaLabElementInBattle> self(this);
  POPUP_Message::OpenNoYesPopup(
      false, Text("PAGE_ArenaLab_StopBattleConfirm"), [self](int button, const ValueArray&) {
        if (!self) return;
        // Read when the answer arrives and not at the click, so the reward works with the run as
        // it stands then.
        const auto& run = PlayerArenaData::Instance().ArenaLab_play_round_data();
        if (button == 1 && run && self->mPageArenaLab) {
          self->mPageArenaLab->ProcessRoundReward(*run);
        } else {
          // Any answer that does not end the run starts the countdown again; after a confirmed
          // stop it stays off.
          self->mCheckTime = true;
        }
      });
}

void UIPageArenaLabElementInBattle::OnClickedTakeReward() {
  Sound("UI_Button_A");
}

void UIPageArenaLabElementInBattle::OnClickedRightRewardBox() {
  Sound("UI_Button_A");
}

// Passes a change of deck group to the panels that follow it. Both mode panels are told, whichever
// one the season uses.
void UIPageArenaLabStepReady::OnChagneDeckGroupIDXCallback() {
  if (UIPageArenaLabElementDeck* deck = m_Deck.get()) deck->OnChagneDeckGroupIDX();
  if (UIPageArenaLabElementPointCard* points = m_PointCard.get()) points->OnChagneDeckGroupIDX();
  if (UIPageArenaLabElementDupCard* copies = m_DupCard.get()) copies->OnChagneDeckGroupIDX();
}

// During battles only the deck panel follows the group, as this step has no mode panels.
void UIPageArenaLabStepInBattle::OnChagneDeckGroupIDXCallback() {
  if (UIPageArenaLabElementDeck* deck = m_Deck.get()) deck->OnChagneDeckGroupIDX();
}
