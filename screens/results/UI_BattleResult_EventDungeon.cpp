/*
 * Fills the event dungeon result panel from the battle's answer and runs its presentation. The
 * setters copy the answer into members while the panel is hidden; SetShow(true) plays the opening
 * animation, whose callback starts PlayAnimation. That coroutine starts the exp bar as a separate
 * task, reveals the reward row, presents the card rewards, opens the level-up popup when the
 * answer has level data, and fades in the buttons. mPrevBattleInfo, taken in Init, supplies the
 * values from before the battle, while PlayerData supplies the current ones. IsSweep() and
 * LevelKey() are the two points where the sweep variant branches off.
 */
#include "screens/results/UI_BattleResult_EventDungeon.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/core/WQX_Text.h"
#include "framework/media/widgets/JQNumericFloat.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerGameBuffData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/home/POPUP_AccountLevelUp.h"
#include "screens/results/ResultAnimation.h"
#include "screens/results/ResultRewardRow.h"
#include "ui/DialoguePort.h"
#include "ui/SoundPort.h"

namespace {

// Shared by AccountExp() and SetPlayerInfo, so the text at the maximum level is the same before
// and during the count.
constexpr const char* kMaxLevelText = "POPUP_BattleResult_EventDungeon_MAXLevel";

}  // namespace

// Built anew on every call from the panel's widgets and text keys. The virtual LevelKey() gives
// the sweep its own level text through the same code. SetPlayerInfo uses the result for the level
// label of both variants, PlayAnimation for the count of the normal result.
ResultAccountExp UI_BattleResult_EventDungeon::AccountExp() const {
  return {m_PlayerLevel, m_ExpPercent,  m_ExpProgressBar,
          LevelKey(),    kMaxLevelText, "POPUP_BattleResult_EventDungeon_Exp",
          1.0f,          0.0f,          0.5f,
          0.5f};
}

void UI_BattleResult_EventDungeon::Init() {
  UIBattleResultPanel::Init();
  mPresentationEnded = false;
  // A copy, so the level, exp and deck shown as the state before the battle stay fixed for this
  // panel even if BattleData later records another battle.
  mPrevBattleInfo = BattleData::Instance().mPrevBattleInfo;
}

void UI_BattleResult_EventDungeon::PostInit() {
  // The effect must be loaded before UpdateCardResult hands its id to the card group, which
  // happens after SetShow(true). Uninit destroys it under the same id.
  HomeEffectPort::Get().LoadEffectImmediate(LEVEL_UP_EFFECT_ID,
                                            m_EffectPanel->lastRenderQueue() + 10);
}

void UI_BattleResult_EventDungeon::AddPanelsDepth(int depth, bool fromBase) {
  UIBattleResultPanel::AddPanelsDepth(depth, fromBase);
  // Both inner panels sit 10 above the depth reported after the base call, so they move together
  // with the popup.
  m_CardPanel->set_depth(AddedPanelDepth() + 10);
  m_RewardPanel->set_depth(AddedPanelDepth() + 10);
}

// A pooled panel never presents an earlier result's rewards.
void UI_BattleResult_EventDungeon::Uninit() {
  ResultRewardRow::Release(mRewardList);
  m_CardGroup->UnInit();
  HomeEffectPort::Get().DestroyEffect(LEVEL_UP_EFFECT_ID);
  // SetReward returns on an empty list without assigning these two reward members. Without the
  // resets here, PlayAnimation would pass the previous result's rewards to PresentCardRewards.
  mRealRewardList.reset();
  mRewardApplyData.reset();
  mCardExpData.reset();
  UIBattleResultPanel::Uninit();
}

void UI_BattleResult_EventDungeon::SetStageInfo(std::int32_t dungeonIdn, std::uint8_t stageIdx) {
  mDungeonIndx = dungeonIdn;
  mStageIndex = stageIdx;
}

// Clones the template into the grid and records the entry, so the order of the calls is the order
// in the row. When no clone comes back, the reward is left out of the row but stays in
// mRealRewardList.
void UI_BattleResult_EventDungeon::AddReward(const CS_RewardData& reward, bool battleEvent) {
  UIPWDR_RewardResult* entry = ResultRewardRow::Clone(*m_RewardResultSrc, *m_RewardGrid, reward);
  if (entry == nullptr) return;
  entry->InitReward(reward, battleEvent);
  mRewardList.emplace_back(entry);
}

void UI_BattleResult_EventDungeon::SetReward(const std::vector<CS_RewardData>& rewards,
                                             const std::vector<CS_RewardData>& battleEventRewards,
                                             const std::optional<CS_RewardApplyData>& applyData) {
  // This return comes before the battle-event rewards are looked at, so they show only beside at
  // least one ordinary reward.
  if (rewards.empty()) {
    m_RewardScoll->panel()->set_alpha(0);
    return;
  }
  mRealRewardList = rewards;
  mRewardApplyData = applyData;
  // Undoes the zero alpha that an earlier empty result may have left on a reused panel.
  m_RewardScoll->panel()->set_alpha(1);
  std::vector<CS_GameBuffData> drops =
      PlayerGameBuffData::Instance().GetBuff(eGameBuffType::EventDungeonDrop);
  if (!drops.empty() && !m_GameBuffTips.empty()) {
    if (UIGameBuffTip* tip = m_GameBuffTips.front().get())
      tip->PreSetupBuffOnly(std::move(drops), "gamebuff_event");
  }
  // One gold entry leads the row. The loop further down skips gold altogether, so gold 300, item
  // 7, gold 50 show as gold 300 and item 7, while mRealRewardList keeps all three.
  auto gold = std::find_if(rewards.begin(), rewards.end(), [](const CS_RewardData& r) {
    return r.reward_type == eREWARD_TYPE::Gold;
  });
  if (gold != rewards.end()) AddReward(*gold, false);
  if (IsSweep() && PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
    // Shown only: the tutorial's equipment is no real reward of this result.
    if (std::optional<DialoguePort::GuideValues> guide =
            DialoguePort::Get().GetDialogueGuide(206, 5)) {
      CS_RewardData equipment;
      equipment.reward_type = eREWARD_TYPE::EquipmentIDN;
      equipment.reward_value = guide->GuideValue;
      equipment.reward_count = 1;
      AddReward(equipment, false);
    }
  }
  for (const CS_RewardData& reward : rewards) {
    if (reward.reward_type != eREWARD_TYPE::Gold) AddReward(reward, false);
  }
  for (const CS_RewardData& reward : battleEventRewards) AddReward(reward, true);
  // The template has served its last clone and must not show as an entry of its own. The grid is
  // laid out once, after all entries exist.
  m_RewardResultSrc->gameObject().SetActive(false);
  m_RewardGrid->Reposition();
}

void UI_BattleResult_EventDungeon::SetPlayerInfo(const std::optional<CS_ExpData>& exp) {
  mCardExpData = exp;
  PlayerData& player = PlayerData::Instance();
  // PlayerData can already hold the level after the battle, so the snapshot comes first and the
  // current level is only the fallback.
  const int prevLevel = mPrevBattleInfo ? mPrevBattleInfo->m_AccountLevel : player.AccountLevel();
  m_PlayerName->set_text(player.AccountNickName());
  AccountExp().ShowLevel(prevLevel);
  if (exp) {
    if (UISprite* icon = m_PlusExpIcon.get()) icon->set_alpha(1);
    m_PlusExp->set_alpha(1);
    // With the flag set, the gain is the rise of the total: 1500 after and 1370 before give
    // "+130", even if the reward itself was 240. Without the flag the same answer shows "+240".
    const int plus =
        player.mGameConfig().HasFlag(eGameConfigFlag::DisableShowRewardExpWhenAccountMax)
            ? exp->account_exp - (mPrevBattleInfo ? mPrevBattleInfo->m_AccountExp : 0)
            : exp->reward_account_exp;
    std::string plusText(1, '+');
    plusText += std::to_string(plus);
    m_PlusExp->set_text(plusText);
    // Static because its address is handed over; the list then outlives this call.
    static const std::vector<eGameBuffType> kDropBuffs = {eGameBuffType::EventDungeonDrop};
    UIGameBuffTip::CheckGameBuffTip(m_PlusExp.get(), 0, true, &kDropBuffs);
    std::vector<CS_GameBuffData> cardExp =
        PlayerGameBuffData::Instance().GetBuff(eGameBuffType::CardExpUp);
    // The sweep sets up no card exp tip, and PlayAnimation accordingly passes a null tip to the
    // reward row.
    if (!IsSweep() && !cardExp.empty()) {
      if (UIGameBuffTip* tip = m_CardExpBuffTip.get())
        tip->PreSetupBuffOnly(std::move(cardExp), "gamebuff_cardexpup");
    }
  } else {
    if (UISprite* icon = m_PlusExpIcon.get()) icon->set_alpha(0);
    m_PlusExp->set_alpha(0);
  }
  const float amount = mPrevBattleInfo ? mPrevBattleInfo->m_AccountExpAmount : 0.0f;
  // The level before the battle decides, not the new one. A player who reaches the maximum through
  // this battle still starts from the old fraction, for example 0.2 and "20 %".
  if (prevLevel < player.mGameConfig().account_level_max) {
    m_ExpProgressBar->set_value(amount);
    m_ExpPercent->set_text(WQX_Text::PercentDetailString(amount, 0));
  } else {
    m_ExpProgressBar->set_value(1);
    m_ExpPercent->set_text(GlobalData::GetLocalizeText(kMaxLevelText));
  }
  m_CardGroup->Init();
  // The card row stays invisible until UpdateCardResult shows it at the start of the presentation.
  m_CardRow->set_alpha(0);
}

void UI_BattleResult_EventDungeon::SetShow(bool show) {
  UIBattleResultPanel::SetShow(show);
  if (!show) {
    m_Root->set_alpha(0.01f);
    return;
  }
  // The buttons are hidden before the root becomes visible, so they cannot flash up ahead of their
  // fade at the end of PlayAnimation.
  m_ButtonWidget->set_alpha(0);
  m_Root->set_alpha(1);
  // The callback may run after the panel is gone, so it holds a Ref and starts the task only if
  // that still resolves.
  result_animation::PlayOrFinish(m_Animation.get(),
                                 [self = engine::Ref<UI_BattleResult_EventDungeon>(*this)] {
                                   if (UI_BattleResult_EventDungeon* panel = self.get())
                                     panel->StartTask(panel->PlayAnimation(), "PlayAnimation");
                                 });
}

// Sets the cards up as they were before the battle, then sends each one its new level and exp
// fraction. Setup must come first, since the updates address cards by id. An entry of
// card_exp_list is used for its id alone, with the values read from PlayerCardData and unknown
// cards skipped; update_card_list brings its own values and, running second, has the last word on
// a card found in both.
void UI_BattleResult_EventDungeon::UpdateCardResult() {
  m_CardRow->set_alpha(1);
  if (mPrevBattleInfo) m_CardGroup->Setup(0, mPrevBattleInfo->m_BattleCardList);
  if (!mCardExpData) return;
  if (mCardExpData->card_exp_list) {
    for (const CS_CardExpData& exp : *mCardExpData->card_exp_list) {
      if (const CS_CardData* card = PlayerCardData::Instance().GetCard(exp.card_idn)) {
        m_CardGroup->UpdateExpAndLevel(card->card_idn, card->GetNextLevelExpAmount(), card->level,
                                       0.5f, LEVEL_UP_EFFECT_ID);
      }
    }
  }
  if (mCardExpData->update_card_list) {
    for (const CS_CardData& card : *mCardExpData->update_card_list) {
      m_CardGroup->UpdateExpAndLevel(card.card_idn, card.GetNextLevelExpAmount(), card.level, 0.5f,
                                     LEVEL_UP_EFFECT_ID);
    }
  }
}

// The sweep's bar has no level counter and no maximum text: it fills once per level gained.
engine::Task UI_BattleResult_EventDungeon::PlaySweepExpAni() {
  if (!mCardExpData) co_return;
  const float begin = mPrevBattleInfo ? mPrevBattleInfo->m_AccountExpAmount : 0.0f;
  float end = PlayerData::Instance().GetAccountNextLevelExpAmount();
  if (begin == end) co_return;
  SoundPort::Get().PlayLoop("UI_GaugeUp", "POPUP_BattleResult_EventDungeonSweep_Exp", 1.0f);
  int levels = 0;
  // Level data replaces the end taken from PlayerData. A total of 3500 in a level from 3000 to
  // 4000 ends at 0.5, and going from level 12 to 14 gives two full passes. Without level data the
  // bar makes one run from begin to end.
  if (mCardExpData->account_level_data) {
    end = mCardExpData->account_level_data->GetAmount(mCardExpData->account_exp);
    levels = mCardExpData->account_level_data->account_level -
             (mPrevBattleInfo ? mPrevBattleInfo->m_AccountLevel : 0);
  }
  auto show = [this](float value) {
    m_ExpProgressBar->set_value(value);
    m_ExpPercent->set_text(WQX_Text::PercentDetailString(value, 0));
  };
  float from = begin;
  if (levels >= 1) {
    JQNumericFloat passes(begin, 1.0f, 0.5f);
    // The first pass starts at the old fraction, the repeats at 0. Two levels gained mean one
    // repeat: 0.2 to 1, then 0 to 1.
    passes.SetLoopCount(levels - 1, 0.0f, 1.0f);
    for (;;) {
      const bool ended = passes.Update();
      // Shown before the end is tested, so the final value also reaches the bar.
      show(passes.Value());
      if (ended) break;
      co_await engine::NextFrame{};
    }
    // Leaves the full bar on screen for a frame before the last run starts again from 0.
    co_await engine::NextFrame{};
    from = 0.0f;
  }
  JQNumericFloat last(from, end, levels >= 1 ? 0.5f : 1.0f);
  for (;;) {
    const bool ended = last.Update();
    show(last.Value());
    if (ended) break;
    co_await engine::NextFrame{};
  }
}

engine::Task UI_BattleResult_EventDungeon::PlayAnimation() {
  PlayerData& player = PlayerData::Instance();
  const int prevLevel = mPrevBattleInfo ? mPrevBattleInfo->m_AccountLevel : player.AccountLevel();
  // The exp task is started, not awaited, so the bar moves while the rewards are revealed and may
  // still be moving when the presentation is marked as ended.
  auto startExp = [&] {
    if (IsSweep()) {
      StartTask(PlaySweepExpAni(), "PlayExpAni");
    } else if (mCardExpData) {
      const float begin = mPrevBattleInfo ? mPrevBattleInfo->m_AccountExpAmount : 0.0f;
      StartTask(ResultAccountExp::Count(
                    AccountExp(), prevLevel, begin, player.GetAccountNextLevelExpAmount(),
                    mCardExpData->account_level_data, mCardExpData->account_exp),
                "PlayExpAni");
    }
  };
  if (IsSweep()) startExp();
  UpdateCardResult();
  if (!IsSweep()) startExp();
  {
    // The block ends the row's lifetime before the card rewards are presented.
    ResultRewardRow row(*m_RewardScoll, *m_RewardGrid, *m_RewardResultSrc, m_GameBuffTips,
                        IsSweep() ? nullptr : m_CardExpBuffTip.get(), mRewardList);
    co_await row.Reveal();
  }
  co_await ResultRewardRow::PresentCardRewards(mRealRewardList, mRewardApplyData);
  // Nothing waits for the popup to close: the buttons begin their fade right after it is opened.
  if (mCardExpData && mCardExpData->account_level_data) {
    const CS_AccountLevelData& up = *mCardExpData->account_level_data;
    POPUP_AccountLevelUp::OpenPopup(
        prevLevel, up.account_level, mPrevBattleInfo ? mPrevBattleInfo->m_AccountNowSP : 0,
        up.update_sp_by_levelup, mPrevBattleInfo ? mPrevBattleInfo->m_AccountMaxSP : 0,
        up.update_maxsp_by_levelup, nullptr,
        ScreenCallback(*this, &UI_BattleResult_EventDungeon::OnCloseUnlockPopup));
  }
  // The back key follows the buttons' fade (the toolkit's clock, not the game's).
  result_animation::FadeInButtons(*m_ButtonWidget, *this, [](UI_BattleResult_EventDungeon& p) {
    p.mBackKeyPossible = true;
    p.mPresentationEnded = true;
  });
}

void UI_BattleResult_EventDungeon::OnRetryClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // A battle fought with a supporter goes back to the support page and makes no entry check here.
  // Otherwise the check decides, and a refusal leaves this panel open.
  if (BattleData::Instance().LAST_DUNGEON_SUPPORT_TYPE != eSUPPORTER_TYPE::None) {
    Exit("PAGE_Support");
    return;
  }
  PlayerEventDungeonData::Instance().CheckDungeonEntry(
      mDungeonIndx, [self = engine::Ref<UI_BattleResult_EventDungeon>(*this)](int button) {
        if (UI_BattleResult_EventDungeon* panel = self.get()) panel->OnCheckCallback(button, {});
      });
}

void UI_BattleResult_EventDungeon::OnCheckCallback(int button, const ValueArray&) {
  // Button 1 is the go-ahead; any other value ends the retry here with the panel still open.
  if (button != 1) return;
  // Stays empty when no event dungeon deck is saved, and the start is then requested with an empty
  // list.
  std::vector<std::int32_t> cards;
  if (const SaveUserData::SaveDeckData* deck = SaveData::Instance().GetEventDungeonSelected())
    cards = deck->card_idns;
  BattleData::Instance().EventDungeonStageStart(
      mDungeonIndx, cards, std::nullopt,
      [self = engine::Ref<UI_BattleResult_EventDungeon>(*this)](bool success) {
        if (UI_BattleResult_EventDungeon* panel = self.get())
          panel->OnDungeonStartCallback(success);
      });
}

void UI_BattleResult_EventDungeon::OnDungeonStartCallback(bool success) {
  // Written before Close(), so the marker is in place when the popup's callback runs. A failed
  // start closes too but leaves the marker as it was.
  if (success) BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_EventDungeonMap_Retry";
  Close();
}

void UI_BattleResult_EventDungeon::OnWorldMapClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_EventDungeon");
}

void UI_BattleResult_EventDungeon::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("PAGE_Main");
}

void UI_BattleResult_EventDungeon::OnOkClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // Close() instead of Exit(), which keeps the marker set by whoever opened the sweep.
  Close();
}

void UI_BattleResult_EventDungeon::OnCloseUnlockPopup(int, const ValueArray&) {
  Exit("PAGE_Main");
}

void UI_BattleResult_EventDungeon::HandleBackKeyClicked() {
  // Ignored until the buttons have faded in. After that the key takes the same path as the
  // matching button, click sound included.
  if (!mBackKeyPossible) return;
  if (IsSweep()) {
    OnOkClick();
  } else {
    OnWorldMapClick();
  }
}
