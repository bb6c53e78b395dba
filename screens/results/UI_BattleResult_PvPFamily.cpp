/*
 * Fills, reveals and closes the win and loss panels for the arena lab, duel, second duel mode and
 * friend battles. A caller first hands over the battle data through the setup methods, then calls
 * SetShow(true); that order matters because the duel reveals read the ranks and reward entries
 * stored by setup. Outside the friend battle, the reveal is a chain of fades, animations or tasks
 * that ends up setting mBackKeyPossible, which lets the back key act as OK. Callbacks that can
 * fire later hold an engine::Ref and check it, since the panel may be gone by then.
 */
#include "screens/results/UI_BattleResult_PvPFamily.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/media/widgets/JQNumericLong.h"
#include "kvl/data/Format.h"
#include "player/PlayerDuelData.h"
#include "player/PlayerUiPort.h"
#include "screens/results/ResultAnimation.h"
#include "ui/DialoguePort.h"
#include "ui/SoundPort.h"
#include "ui/UIGameBuffTip.h"

namespace {

using Params = std::vector<LocalizeText::Param>;

// Tweens the widget from its present alpha up to 1, so callers lower the alpha beforehand to make
// the fade visible. Passing nullptr as finished is allowed and simply adds no callback.
void FadeIn(UIWidget& widget, float seconds, std::function<void()> finished) {
  TweenAlpha& fade = TweenAlpha::Begin(widget.gameObject(), seconds, 1.0f);
  // The last argument makes the callback one-shot. A tween component can be used again by a later
  // fade on the same object, and an old callback left on it would then run a second time.
  if (finished) EventDelegate::Add(fade.onFinished, std::move(finished), true);
}

}  // namespace

// ---- arena lab ----------------------------------------------------------------------------------

void UI_BattleResult_ArenaLab::Setup(int winCount, const std::string& enemyName) {
  m_WinCount->set_text(std::to_string(winCount));
  // The table is laid out again after the text changes, because going from 9 to 10 wins alters the
  // label's width and its neighbours have to move.
  m_WinCountTable->Reposition();
  WonBuyText->SetText("POPUP_BattleResult_ArenaLab_WonByUser", Params{enemyName});
}

void UI_BattleResult_ArenaLab::SetShow(bool show) {
  if (!show) {
    m_Root->set_alpha(0.01f);
    return;
  }
  m_Root->set_alpha(1);
  // Cleared before the animation starts, so the bottom part stays hidden until the animation is
  // over and its later fade really begins at 0.
  m_BottomWidget->set_alpha(0);
  result_animation::PlayOrFinish(m_Animation.get(),
                                 [self = engine::Ref<UI_BattleResult_ArenaLab>(*this)] {
                                   UI_BattleResult_ArenaLab* panel = self.get();
                                   if (panel == nullptr) return;
                                   // Input opens at the end of the second stage: the animation
                                   // finishes, the bottom part fades for half a second, and only
                                   // then is the back key accepted. Each stage looks the panel up
                                   // again, because it can disappear between them.
                                   FadeIn(*panel->m_BottomWidget, 0.5f, [self] {
                                     if (UI_BattleResult_ArenaLab* p = self.get())
                                       p->mBackKeyPossible = true;
                                   });
                                 });
}

void UI_BattleResult_ArenaLab::HandleBackKeyClicked() {
  // Back presses during the reveal are dropped, not queued. The flag guards only this path;
  // OnOkClick itself does not look at it.
  if (mBackKeyPossible) OnOkClick();
}
void UI_BattleResult_ArenaLab::OnOkClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_ArenaLab");
}
void UI_BattleResult_ArenaLab::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_Main");
}

void UI_BattleDefeat_ArenaLab::Setup(int defeatCount, const std::string& enemyName) {
  m_DefeatCountText->set_text(std::to_string(defeatCount));
  m_DefeatCountTable->Reposition();
  for (size_t i = 0; i < m_DefeatIcons.size(); ++i) {
    // Lights the first defeatCount icons: with 3 icons and 2 defeats the indexes become 1, 1, 0.
    // Empty slots are skipped but still count as a position, and a count above the number of icons
    // just lights them all.
    if (UISpriteMulti* icon = m_DefeatIcons[i].get())
      icon->set_activeIndex(static_cast<int>(i) < defeatCount ? 1 : 0);
  }
  m_DefeatByText->SetText("POPUP_BattleDefeat_ArenaLab_DefeatedByUser", Params{enemyName});
}

void UI_BattleDefeat_ArenaLab::SetShow(bool show) {
  if (!show) {
    m_Root->set_alpha(0);
    return;
  }
  m_ButtonWidget->set_alpha(0);
  // Here the whole panel fades in first and the buttons follow, so the back key starts to work
  // after about one second (0.5 + 0.5).
  FadeIn(*m_Root, 0.5f, [self = engine::Ref<UI_BattleDefeat_ArenaLab>(*this)] {
    UI_BattleDefeat_ArenaLab* panel = self.get();
    if (panel == nullptr) return;
    FadeIn(*panel->m_ButtonWidget, 0.5f, [self] {
      if (UI_BattleDefeat_ArenaLab* p = self.get()) p->mBackKeyPossible = true;
    });
  });
}

void UI_BattleDefeat_ArenaLab::HandleBackKeyClicked() {
  if (mBackKeyPossible) OnOKClick();
}
void UI_BattleDefeat_ArenaLab::OnOKClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_ArenaLab");
}
void UI_BattleDefeat_ArenaLab::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  Exit("PAGE_Main");
}

// ---- duel
// -----------------------------------------------------------------------------------------

std::string DuelRankerBand(std::int64_t ranking, const char* placeKey, const char* rateKey) {
  // Picks between two texts for a rank. A rate above 0 is shown through rateKey; a rate of 0 or
  // less falls back to the plain place number through placeKey. The totals come from the values
  // last stored in PlayerDuelData, so the result depends on those as well as on the ranking passed
  // in.
  const PlayerDuelData& duel = PlayerDuelData::Instance();
  const float rate = GameCalculator::CalcHighRankerRate(ranking, duel.LastSetTotalRanker,
                                                        duel.LastSetInRankerValue);
  if (rate <= 0) return GlobalData::GetLocalizeText(placeKey, ranking);
  return GlobalData::GetLocalizeText(rateKey, rate);
}

// Shows one reward only: the first of the list. Further entries are ignored, and an empty list
// hides the whole line through its parent's alpha, leaving the old texts in place underneath.
void DuelRewardLine::Show(const std::vector<CS_RewardData>& rewards, const char* key) const {
  if (rewards.empty()) {
    parent->set_alpha(0);
    return;
  }
  const CS_RewardData& reward = rewards.front();
  parent->set_alpha(1);
  text->set_text(GlobalData::GetLocalizeText(key, GlobalData::GetRewardNameText(&reward, false)));
  // Any buff tip from an earlier reward is removed first, because the check at the end adds one
  // only for BP rewards and would otherwise leave a stale tip next to another reward type.
  UIGameBuffTip::HideUI(count.get());
  count->set_text(std::to_string(reward.reward_count));
  icon->SetupRewardIcon(reward.reward_type, reward.reward_value);
  table->Reposition();
  // Static so that the pointer handed to the buff check stays valid after this method returns.
  static const std::vector<eGameBuffType> kBP = {eGameBuffType::DuelBPUp};
  if (reward.reward_type == eREWARD_TYPE::BP)
    UIGameBuffTip::CheckGameBuffTip(count.get(), 0, true, &kBP);
}

void UI_BattleResult_Duel::SetRankInfo(const std::string& nickname, std::int64_t oldRank,
                                       std::int64_t newRank, float) {
  mOldRank = oldRank;
  // A smaller number is a better rank, and a win is never shown as a drop. Going from 120 to 100
  // stores 100 and reports 20 places gained; going from 100 to 120 keeps 100 and reports 0.
  mNewRank = std::min(oldRank, newRank);
  // The label starts at the old rank on purpose; PlayAnimation later counts it to mNewRank. The
  // band text below is already worked out from the final rank.
  m_RankNum->set_text(KVL::Format("{0:N0}", oldRank));
  const std::int64_t gained = oldRank < newRank ? 0 : oldRank - newRank;
  m_RankGet->SetText("POPUP_BattleResult_Duel_Get", Params{std::to_string(gained)});
  m_RankText->SetText("", std::nullopt);
  m_RankText->UpdateText(DuelRankerBand(mNewRank, "POPUP_BattleResult_Duel_RankRanker",
                                        "POPUP_BattleResult_Duel_Rank"));
  m_DuelLostPlayerName->SetText("POPUP_BattleResult_Duel_Win", Params{nickname});
  m_RankTable->Reposition();
}

void UI_BattleResult_Duel::SetReward(const std::vector<CS_RewardData>& rewards) {
  DuelRewardLine{m_RewardParent, m_RewardTable, m_RewardText, m_RewardCount, m_RewardIcon}.Show(
      rewards, "POPUP_BattleResult_Duel_BattleReward");
}

void UI_BattleResult_Duel::SetShow(bool show) {
  if (!show) {
    m_Root->set_alpha(0.01f);
    return;
  }
  m_Root->set_alpha(1);
  m_ButtonWidget->set_alpha(0);
  m_BottomWidget->set_alpha(0);
  result_animation::PlayOrFinish(m_Animation.get(),
                                 [self = engine::Ref<UI_BattleResult_Duel>(*this)] {
                                   if (UI_BattleResult_Duel* panel = self.get())
                                     panel->StartTask(panel->PlayAnimation(), "PlayAnimation");
                                 });
}

// Counts the rank label from mOldRank to mNewRank, one step per frame, so SetRankInfo must have
// run before. The end test comes after the label is written, which puts the last value on screen
// before the loop is left.
engine::Task UI_BattleResult_Duel::PlayAnimation() {
  JQNumericLong rank(mOldRank, mNewRank, 0.5f);
  for (;;) {
    const bool ended = rank.Update();
    m_RankNum->set_text(KVL::Format("{0:N0}", rank.Value()));
    // Repeated on each step because the number's width changes while it counts, for example from
    // 1,000 to 999.
    m_RankTable->Reposition();
    if (ended) break;
    co_await engine::NextFrame{};
  }
  FadeIn(*m_BottomWidget, 0.5f, nullptr);
  // Both fades take the same time, so one callback is enough to open the back key.
  FadeIn(*m_ButtonWidget, 0.5f, [self = engine::Ref<UI_BattleResult_Duel>(*this)] {
    if (UI_BattleResult_Duel* p = self.get()) p->mBackKeyPossible = true;
  });
  // Requested right after the fades are started, without waiting for them to end.
  DialoguePort::Get().CheckAllUnlockedPopup(
      ScreenCallback(*this, &UI_BattleResult_Duel::OnCloseUnlockPopup));
}

void UI_BattleResult_Duel::HandleBackKeyClicked() {
  if (mBackKeyPossible) OnOkClick();
}
void UI_BattleResult_Duel::OnOkClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_Duel");
}
void UI_BattleResult_Duel::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_Main");
}
void UI_BattleResult_Duel::OnCloseUnlockPopup(int, const ValueArray&) {
  // Closing the unlock popup leads to the main page, unlike OK, which returns to the duel page.
  // Both popup arguments are ignored.
  Exit("PAGE_Main");
}

void UI_BattleDefeat_Duel::UpdateRankData(const std::string& nickname, std::int64_t ranking,
                                          float) {
  m_RankNum->set_text(KVL::Format("{0:N0}", ranking));
  m_RankText->SetText("", std::nullopt);
  m_RankText->UpdateText(DuelRankerBand(ranking, "POPUP_BattleDefeat_Duel_RankRanker",
                                        "POPUP_BattleDefeat_Duel_Rank"));
  m_DuelWinName->SetText("POPUP_BattleDefeat_Duel_Lost", Params{nickname});
}

void UI_BattleDefeat_Duel::SetReward(const std::vector<CS_RewardData>& rewards) {
  DuelRewardLine{m_RewardParent, m_RewardTable, m_RewardText, m_RewardCount, m_RewardIcon}.Show(
      rewards, "POPUP_BattleDefeat_Duel_BattleReward");
}

void UI_BattleDefeat_Duel::SetShow(bool show) {
  if (!show) {
    m_Widget->set_alpha(0);
    return;
  }
  // There is no rank count on the losing side, so a single fade of one second is the whole reveal,
  // and the popup check starts alongside it.
  FadeIn(*m_Widget, 1.0f, [self = engine::Ref<UI_BattleDefeat_Duel>(*this)] {
    if (UI_BattleDefeat_Duel* p = self.get()) p->mBackKeyPossible = true;
  });
  DialoguePort::Get().CheckAllUnlockedPopup(
      ScreenCallback(*this, &UI_BattleDefeat_Duel::OnCloseUnlockPopup));
}

void UI_BattleDefeat_Duel::HandleBackKeyClicked() {
  if (mBackKeyPossible) OnOKClick();
}
void UI_BattleDefeat_Duel::OnOKClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_Duel");
}
void UI_BattleDefeat_Duel::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_Main");
}
void UI_BattleDefeat_Duel::OnCloseUnlockPopup(int, const ValueArray&) {
  Exit("PAGE_Main");
}

// ---- duel 2
// ---------------------------------------------------------------------------------------

void UI_BattleResult_Duel2::Init() {
  // The reward area stays invisible until SetupReward turns it on, so a result for which
  // SetupReward is not called shows no empty list.
  if (UIScrollView* scroll = m_RewardScroll.get()) scroll->panel()->set_alpha(0);
  mRevealEnded = false;
  UIBattleResultPanel::Init();
}

void UI_BattleResult_Duel2::Uninit() {
  // Must come first: the reveal task keeps raw entry pointers across its waits, and the entries
  // are destroyed just below.
  StopAllTasks();
  // Mirrors SetupReward. More than one entry means they are copies created by this panel, which it
  // has to destroy; a single entry is the template itself, which is only uninitialised because it
  // belongs to the panel's own layout.
  if (mRewardList.size() > 1) {
    for (engine::Ref<UIPWDR_RewardResult>& entry : mRewardList) {
      if (UIPWDR_RewardResult* e = entry.get()) {
        e->UnInit();
        engine::Destroy(e->gameObject());
      }
    }
  } else if (!mRewardList.empty()) {
    if (UIPWDR_RewardResult* e = mRewardList.front().get()) e->UnInit();
  }
  mRewardList.clear();
  m_BattleDeck->UnInit();
  UIBattleResultPanel::Uninit();
}

void UI_BattleResult_Duel2::Setup(int round, const std::vector<const Card*>& cards,
                                  const std::string& nickname) {
  m_TitleRound->SetText("POPUP_BattleResult_Duel2_Round", Params{std::to_string(round)});
  m_BattleDeck->Setup(cards);
  // Kept apart from Setup because the win and loss panels each define their own SetupDescription
  // with a different text key.
  SetupDescription(nickname);
}

void UI_BattleResult_Duel2::SetupDescription(const std::string& nickname) {
  m_Description->SetText("POPUP_BattleResult_Duel2_Win", Params{nickname});
}

void UI_BattleDefeat_Duel2::SetupDescription(const std::string& nickname) {
  m_Description->SetText("POPUP_BattleDefeat_Duel2_Lost", Params{nickname});
}

void UI_BattleResult_Duel2::SetupReward(const std::vector<CS_RewardData>& rewards,
                                        const std::optional<CS_RewardApplyData>& applyData) {
  UIScrollView* scroll = m_RewardScroll.get();
  UIGrid* grid = m_RewardGrid.get();
  UIPWDR_RewardResult* source = m_RewardTemplate.get();
  // If a widget is missing the method leaves before storing anything, so mRewardDataList and
  // mApplyData also keep their earlier contents.
  if (scroll == nullptr || grid == nullptr || source == nullptr) return;
  scroll->panel()->set_alpha(1);
  mRewardList.clear();
  if (rewards.size() > 1) {
    for (const CS_RewardData& reward : rewards) {
      engine::GameObject& copy = engine::Instantiate(source->gameObject(), &grid->transform());
      copy.SetActive(true);
      copy.transform().set_localScale({1, 1, 1});
      auto* entry = copy.GetComponent<UIPWDR_RewardResult>();
      entry->Init(&reward);
      // Entries are created fully but hidden; PlayOpenAnimation reveals them one by one through
      // PlayActive.
      entry->m_RewardRoot->set_alpha(0);
      mRewardList.emplace_back(entry);
    }
    source->gameObject().SetActive(false);
  } else if (rewards.size() == 1) {
    // A lone reward uses the template directly, without a copy. Uninit relies on this when it
    // decides what to destroy.
    source->Init(&rewards.front());
    source->m_RewardRoot->set_alpha(0);
    mRewardList.emplace_back(source);
  }
  mRewardDataList = rewards;
  mApplyData = applyData;
}

void UI_BattleResult_Duel2::SetShow(bool show) {
  if (!show) {
    m_Root->set_alpha(0.01f);
    return;
  }
  StartTask(PlayOpenAnimation(), "PlayOpenAnimation");
}

engine::Task UI_BattleResult_Duel2::PlayOpenAnimation() {
  // Shared with the tween callback, which can still fire after this task has been stopped and must
  // then have a valid flag to write to.
  auto faded = std::make_shared<bool>(false);
  FadeIn(*m_Root, 1.0f, [faded] { *faded = true; });
  // The condition captures by reference: GCC 12 destroys a co_await temporary that owns a
  // shared pointer twice.
  co_await engine::WaitUntil{[&faded] { return *faded; }};
  // Set before the rewards are revealed, so the player can leave without waiting for the list to
  // finish.
  mBackKeyPossible = true;
  DialoguePort::Get().CheckAllUnlockedPopup(
      ScreenCallback(*this, &UI_BattleResult_Duel2::OnCloseUnlockPopup));
  if (!mRewardList.empty() && m_RewardGrid && m_RewardScroll) {
    const float step = m_RewardGrid->cellWidth * m_RewardGrid->transform().localScale().x;
    const float half = m_RewardScroll->panel()->finalClipRegion().z / 2;
    float total = 0;
    // A copy, because mRewardList can be cleared while this task is suspended. Entries that have
    // gone meanwhile read as null and are skipped.
    const std::vector<engine::Ref<UIPWDR_RewardResult>> entries = mRewardList;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i > 0) {
        // Scrolls half a cell per entry until the next full cell would reach half the view width,
        // then a full cell each time. With a step of 100 and a half width of 200, the moves are
        // 50, 100, 100 and so on: 0 + 100 and 50 + 100 stay below 200 only for the first two,
        // giving 50, 50, then 100 from a total of 100.
        const float move = total + step >= half ? step : step / 2;
        total += move;
        m_RewardScroll->MoveRelative({-move, 0, 0});
      }
      UIPWDR_RewardResult* entry = entries[i].get();
      if (entry == nullptr) continue;
      entry->PlayActive(0);
      co_await engine::WaitSeconds{0.2f};
      const std::optional<CS_RewardData>& reward = entry->RewardData();
      // Only card rewards with apply data open a popup; the others go straight on to the next
      // entry.
      if (!mApplyData || !reward || reward->reward_type != eREWARD_TYPE::CardIDN) continue;
      CS_RewardData shown = *reward;
      const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(reward->reward_value);
      // A card that was turned into pieces is shown as pieces, with the count taken from its
      // CPMake. Without a table row that count is unknown, so it is shown as a card with count 0.
      // The changes go to a copy, leaving the entry's own data as it was.
      if (mApplyData->IsCardToPiece(reward->reward_value) && row != nullptr) {
        shown.reward_type = eREWARD_TYPE::CardPieceIDN;
        shown.reward_count = row->CPMake;
      } else {
        shown.reward_count = 0;
      }
      // The popup may outlive the panel: its close writes into a flag of its own.
      auto closed = std::make_shared<bool>(false);
      PlayerUiPort::Get().OpenCardMakePopup(shown, eREWARD_EFFECT_ID::UI_GetItem,
                                            [closed] { *closed = true; });
      // Holds the reveal until the popup is closed, so two cards in a row give two popups one
      // after the other.
      co_await engine::WaitUntil{[&closed] { return *closed; }};
    }
  }
  mRevealEnded = true;
}

void UI_BattleResult_Duel2::HandleBackKeyClicked() {
  if (mBackKeyPossible) OnOkClicked();
}
void UI_BattleResult_Duel2::OnOkClicked() {
  Exit("PAGE_Duel2");
}
void UI_BattleResult_Duel2::OnMainLobbyClicked() {
  Exit("PAGE_Main");
}
void UI_BattleResult_Duel2::OnCloseUnlockPopup(int, const ValueArray&) {
  Exit("PAGE_Main");
}

// ---- friend battle
// --------------------------------------------------------------------------------

void UI_BattleResult_PvP::Setup(const std::vector<const Card*>& winCards,
                                const std::vector<const Card*>& defeatCards,
                                const std::string& winName, const std::string& defeatName,
                                int winCount, int defeatCount, bool draw) {
  m_WinDeck->Setup(winName, winCards);
  m_DefeatDeck->Setup(defeatName, defeatCards);
  UILabel* winText = m_WinDeck->m_ResultText.get();
  UILabel* defeatText = m_DefeatDeck->m_ResultText.get();
  if (winText != nullptr && defeatText != nullptr) {
    // Makes both result texts share the wider one's width: 120 against 90 gives d = 30, so the
    // losing deck is adjusted to the winner's label. Equal widths need no change.
    const int d = winText->width() - defeatText->width();
    if (d > 0) m_DefeatDeck->SetResultIconWidth(*winText);
    if (d < 0) m_WinDeck->SetResultIconWidth(*defeatText);
  }
  // In a draw the losing side takes on the winner's look: leaf sprites, the win text and the win
  // label's colour.
  if (draw) {
    for (engine::Ref<UISpriteMulti>& leaf : m_DefeatLeaf) {
      if (UISpriteMulti* l = leaf.get()) l->set_activeIndex(1);
    }
    if (LocalizeText* text = m_DefeatText.get(); text != nullptr && m_WinText) {
      text->SetText("POPUP_BattleResult_PvP_Win");
      if (UILabel* label = text->gameObject().GetComponent<UILabel>())
        label->set_color(m_WinText->color());
    }
  }
  m_Description->SetText(
      "POPUP_BattleResult_PvP_Description",
      Params{UIColor::GetColorizePreSetString(defeatName, UIColor::eCOLOR_PRE_SET::WhiteGra)});
  m_RecordText->SetText("POPUP_BattleResult_PvP_Record",
                        Params{std::to_string(winCount), std::to_string(defeatCount)});
}

// Lets the base fill both decks and the record, then replaces the description with one naming the
// winner. The base writes the same label, so this has to come second.
void UI_BattleDefeat_PvP::Setup(const std::vector<const Card*>& winCards,
                                const std::vector<const Card*>& defeatCards,
                                const std::string& winName, const std::string& defeatName,
                                int winCount, int defeatCount, bool draw) {
  UI_BattleResult_PvP::Setup(winCards, defeatCards, winName, defeatName, winCount, defeatCount,
                             draw);
  m_Description->SetText(
      "POPUP_BattleDefeat_PvP_Description",
      Params{UIColor::GetColorizePreSetString(winName, UIColor::eCOLOR_PRE_SET::WhiteGra)});
}

void UI_BattleResult_PvP::SetShow(bool show) {
  m_Root->set_alpha(show ? 1.0f : 0.01f);
}

void UI_BattleResult_PvP::OnClickedOk() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // Closes the panel without naming a page to go to, unlike the other panels' OK handlers.
  Close();
}

void UI_BattleResult_PvP::Uninit() {
  m_WinDeck->UnInit();
  m_DefeatDeck->UnInit();
  UIBattleResultPanel::Uninit();
}
