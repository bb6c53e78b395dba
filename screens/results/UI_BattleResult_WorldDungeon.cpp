/*
 * Presents the result of a world or heavenial dungeon battle: stars, account and card experience,
 * rewards, then the tutorial guides and popups that follow. Init takes the snapshot of the
 * finished battle from BattleData, SetPlayerInfo and SetReward store the server's figures, and
 * SetShow(true) starts PlayAnimation, which reads them all. So Init has to come first and the
 * records have to be in place before the panel is shown. RunTutorialAndLevelUp picks what opens at
 * the end, and the buttons leave through Exit, Close or Restart. The loop flag in BattleData is
 * shared by these steps, and Uninit drops the stored state.
 */
#include "screens/results/UI_BattleResult_WorldDungeon.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/AchievementInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/eGlobalType.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/core/WQX_Text.h"
#include "framework/media/widgets/JQNumeric.h"
#include "framework/media/widgets/JQNumericFloat.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerPackageData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/home/POPUP_AccountLevelUp.h"
#include "screens/results/ResultAnimation.h"
#include "ui/DialoguePort.h"
#include "ui/SoundPort.h"

namespace {

constexpr const char* kLevelText = "POPUP_BattleResult_WorldDungeon_Level";
constexpr const char* kMaxLevelText = "POPUP_BattleResult_WorldDungeon_MAXLevel";

// Steps a hand-stepped routine once per frame until it ends.
engine::Task StepEachFrame(engine::Task task) {
  while (task.Step()) co_await engine::NextFrame{};
}

}  // namespace

// ---- life cycle ---------------------------------------------------------------------------------

void UI_BattleResult_WorldDungeon::Init() {
  UIBattleResultPanel::Init();
  // Drops the entries remembered by an earlier use, since Uninit releases the reward row they
  // belong to.
  mGuide_Reward = nullptr;
  mGuide_Reward2 = nullptr;
  mPresentationEnded = false;
  BattleData& battle = BattleData::Instance();
  // Either snapshot can be null, which is why later code falls back to the player's current values
  // or to zero.
  mPrevBattleInfo = battle.mPrevBattleInfo;
  mPrevStageInfo = battle.mPrevStageInfo;
  mRestart.emplace(*this, true);
  // Made visible first because the checks below only ever hide it; a panel used again would
  // otherwise keep the button hidden.
  m_NextStageButton->gameObject().SetActive(true);
  if (mPrevStageInfo && mPrevBattleInfo) {
    const DungeonInfoManager& dungeons = DungeonInfoManager::Instance();
    const int idn = mPrevStageInfo->m_DungeonIdn;
    // Only the last stage needs a check, as any earlier one is followed by a stage of the same
    // dungeon.
    if (mPrevStageInfo->m_StageIdx == dungeons.GetLastStageIdx(idn)) {
      // Dungeons follow each other by key. After the last stage of dungeon 12 the button stays
      // only if the table has a row 13 and the player's progress has reached 13.
      const bool hasNext = dungeons.GetInfoByIntKey(idn + 1) != nullptr;
      const PlayerDungeonData& progress = PlayerDungeonData::Instance();
      bool hide = false;
      if (mPrevBattleInfo->m_BattleMode == eBattleMode::HeavenialDungeon) {
        // Progress is looked up for the difficulty just played, so each difficulty opens its next
        // dungeon separately.
        hide = !hasNext || progress.GetMaxDungeonIDN(ePORTAL_CONTENS::Heavenial,
                                                     mPrevStageInfo->m_Difficulty) < idn + 1;
      } else if (mPrevBattleInfo->m_BattleMode == eBattleMode::WorldDungeon) {
        // On any difficulty but Normal the last stage of a world dungeon hides the button,
        // whatever the progress is.
        hide = mPrevStageInfo->m_Difficulty != eDUNGEON_DIFFICULTY::Normal || !hasNext ||
               progress.GetMaxDungeonIDN(ePORTAL_CONTENS::WorldDungeon,
                                         eDUNGEON_DIFFICULTY::Normal) < idn + 1;
      }
      if (hide) m_NextStageButton->gameObject().SetActive(false);
    }
  }
  // Runs after the button's visibility is settled, so the table is laid out with the buttons that
  // are really shown.
  m_ButtonTable->Reposition();
  // Stars start transparent; PlayAnimation raises them one at a time, up to the star count.
  for (engine::Ref<UISprite>& star : m_StarSprite) star->set_alpha(0);
}

void UI_BattleResult_WorldDungeon::PostInit() {
  // Placed 10 past the effect panel's last render queue so that both effects draw over its
  // contents. Uninit destroys the two effects loaded here.
  const int queue = m_EffectPanel->lastRenderQueue() + 10;
  HomeEffectPort& effects = HomeEffectPort::Get();
  effects.LoadEffectImmediate(LEVEL_UP_EFFECT_ID, queue);
  effects.LoadEffectImmediate(STAR_EFFECT_ID, queue);
}

void UI_BattleResult_WorldDungeon::AddPanelsDepth(int depth, bool fromBase) {
  UIBattleResultPanel::AddPanelsDepth(depth, fromBase);
  // Read only after the base call, which takes in the new depth. With 20 added, cards and rewards
  // sit at 30 and the stars at 31, above both.
  const int added = AddedPanelDepth();
  m_CardPanel->set_depth(added + 10);
  m_RewardPanel->set_depth(added + 10);
  m_StarPanel->set_depth(added + 11);
}

// Undoes Init, PostInit and the two setters. The panel's own rows, effects and records go first
// and the base class is torn down last.
void UI_BattleResult_WorldDungeon::Uninit() {
  ResultRewardRow::Release(mRewardList);
  m_CardScroll->ItemDestroy();
  HomeEffectPort& effects = HomeEffectPort::Get();
  effects.DestroyEffect(LEVEL_UP_EFFECT_ID);
  effects.DestroyEffect(STAR_EFFECT_ID);
  BattleData::Instance().ClearPrevBattleInfo();
  mRealRewardList.reset();
  mRewardApplyData.reset();
  mCompleteAchievementList.reset();
  mCardExpData.reset();
  // A leftover text here would send the next result down the custom package popup branch of
  // PlayAnimation.
  mCustomHardCodePackagePopupCondition.clear();
  mRestart.reset();
  UIBattleResultPanel::Uninit();
}

void UI_BattleResult_WorldDungeon::SetShow(bool show) {
  UIBattleResultPanel::SetShow(show);
  // Hiding stops here, so only a call that shows the panel starts the presentation.
  if (!show) {
    m_Root->set_alpha(0.01f);
    return;
  }
  // The buttons stay transparent through the whole presentation until FadeInButtons brings them
  // in.
  m_ButtonWidget->set_alpha(0);
  m_Root->set_alpha(1);
  result_animation::PlayOrFinish(m_Animation.get(),
                                 [self = engine::Ref<UI_BattleResult_WorldDungeon>(*this)] {
                                   if (UI_BattleResult_WorldDungeon* panel = self.get())
                                     panel->StartTask(panel->PlayAnimation(), "PlayAnimation");
                                 });
}

void UI_BattleResult_WorldDungeon::HandleBackKeyClicked() {
  // The flag is set when the buttons have faded in. Until then the key does nothing; afterwards it
  // acts exactly like the world map button, sound included.
  if (mBackKeyPossible) OnWorldMapClick();
}

// ---- set-up -------------------------------------------------------------------------------------

void UI_BattleResult_WorldDungeon::SetPlayerInfo(const CS_ExpData& exp, eBattleMode mode) {
  // Kept for PlayAnimation, which counts the account and card experience from it. This method
  // shows only the state before the battle.
  mCardExpData = exp;
  mBattleMode = mode;
  // The helper is created in Init, so calling this method earlier would leave it without the mode.
  if (mRestart) mRestart->set_BattleMode(mode);
  PlayerData& player = PlayerData::Instance();
  // The level before the battle is wanted, as the player data may already hold the level gained;
  // it serves only when there is no snapshot.
  const int prevLevel = mPrevBattleInfo ? mPrevBattleInfo->m_AccountLevel : player.AccountLevel();
  m_PlayerName->set_text(player.AccountNickName());
  AccountExp().ShowLevel(prevLevel);
  const bool realDifference =
      player.mGameConfig().HasFlag(eGameConfigFlag::DisableShowRewardExpWhenAccountMax);
  // With the flag set, the gain is the real change in the account's total: 1500 now and 1200
  // before shows "+300". Without it, the reward figure sent by the server is shown as it is.
  const int plus = realDifference
                       ? exp.account_exp - (mPrevBattleInfo ? mPrevBattleInfo->m_AccountExp : 0)
                       : exp.reward_account_exp;
  std::string plusText(1, '+');
  plusText += std::to_string(plus);
  m_PlusExp->set_text(plusText);
  static const std::vector<eGameBuffType> kExpBuffs = {eGameBuffType::DungeonExpUp,
                                                       eGameBuffType::DungeonBattleExpUp};
  UIGameBuffTip::CheckGameBuffTip(m_PlusExp.get(), 0, true, &kExpBuffs);
  // Below the cap the bar starts at the fraction held before the battle, ready to be counted up.
  // At the cap it is full and the percentage gives way to the maximum level text.
  if (prevLevel < player.mGameConfig().account_level_max) {
    const float amount = mPrevBattleInfo ? mPrevBattleInfo->m_AccountExpAmount : 0.0f;
    m_ExpProgressBar->set_value(amount);
    m_ExpPercent->set_text(WQX_Text::PercentDetailString(amount, 0));
  } else {
    m_ExpProgressBar->set_value(1);
    m_ExpPercent->set_text(GlobalData::GetLocalizeText(kMaxLevelText));
  }
  const engine::Ref<UI_BattleResult_WorldDungeon> self(*this);
  // The list holds a single row that contains the whole card group, hence the count of 1 and the
  // test for index 0 in the callback.
  m_CardScroll->Init<UIPWDR_CardResultGroup>(
      1, &UIPWDR_CardResultGroup::InitRows, &UIPWDR_CardResultGroup::UnInitRows,
      [self](UIDraggablePanel2::Rows rows) {
        UI_BattleResult_WorldDungeon* panel = self.get();
        // The list can ask for rows after the panel has gone, and the cards come from the
        // snapshot, so both are checked before filling.
        if (panel == nullptr || !panel->mPrevBattleInfo) return;
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh || row->Index() != 0) continue;
          if (auto* group = row->ItemComponent<UIPWDR_CardResultGroup>())
            group->Setup(0, panel->mPrevBattleInfo->m_BattleCardList);
        }
      });
  // Hidden for now; UpdateCardRow shows it once the stars have played.
  m_CardScroll->panel()->set_alpha(0);
}

// Builds a short-lived helper over the panel's widgets. The entries themselves are kept in
// mRewardList, so the row made in PlayAnimation can reveal what SetReward added through another
// one.
ResultRewardRow UI_BattleResult_WorldDungeon::RewardRow() {
  return ResultRewardRow(*m_RewardScoll, *m_RewardGrid, *m_RewardResultSrc, m_GameBuffTips,
                         m_CardExpBuffTip.get(), mRewardList);
}

// Used twice: SetPlayerInfo shows the starting level with it, and PlayAnimation counts from that
// level on the same widgets.
ResultAccountExp UI_BattleResult_WorldDungeon::AccountExp() const {
  // All gained levels pass in one counting time.
  return {m_PlayerLevel,         m_ExpPercent,
          m_ExpProgressBar,      kLevelText,
          kMaxLevelText,         "UI_WorldDungeonResult_Exp",
          NUMERIC_COUNTING_TIME, 0.0f,
          NUMERIC_COUNTING_TIME, NUMERIC_COUNTING_TIME};
}

void UI_BattleResult_WorldDungeon::SetReward(
    int dungeonRuneCount, const std::vector<CS_RewardData>& rewards,
    const std::optional<CS_RewardApplyData>& applyData,
    const std::vector<CS_AchievementReward>& achievements) {
  // An empty list hides the row and returns before anything is stored, so PlayAnimation later
  // finds no rewards or achievements to present.
  if (rewards.empty()) {
    m_RewardScoll->panel()->set_alpha(0);
    return;
  }
  m_RewardScoll->panel()->set_alpha(1);
  // Stored before the row is filled because AddTutorialRewards may still append to the rewards and
  // to the apply record.
  mRealRewardList = rewards;
  mRewardApplyData = applyData;
  mCompleteAchievementList = achievements;
  ResultRewardRow row = RewardRow();
  // Achievement rewards are added ahead of the battle's own; an achievement without a list adds
  // nothing.
  for (const CS_AchievementReward& achievement : achievements) {
    if (!achievement.real_reward_list) continue;
    for (const CS_RewardData& reward : *achievement.real_reward_list) row.AddEntry(reward);
  }
  std::optional<CS_RewardData> rune;
  // Runes arrive as a total, so the gain is worked out against the snapshot: 12 now and 10 before
  // gives an entry of 2. With no increase or no snapshot there is no rune entry.
  if (mPrevBattleInfo && dungeonRuneCount > mPrevBattleInfo->m_StageRuneCount) {
    rune.emplace();
    rune->reward_type = eREWARD_TYPE::C_DungeonRune;
    rune->reward_value = CurrentStageIdx();
    rune->reward_count = dungeonRuneCount - mPrevBattleInfo->m_StageRuneCount;
  }
  row.AddRewards(rewards, rune);
  AddTutorialRewards(row);
  // Comes last, once battle, achievement and tutorial entries are all in the row.
  row.Finish();
}

// Adds the rewards that a running tutorial promises and moves the tutorial on. A pending
// BasicGuide ends the method, so the World1_Story_1_Guide part waits until that guide no longer
// needs to run.
void UI_BattleResult_WorldDungeon::AddTutorialRewards(ResultRewardRow& row) {
  PlayerData& player = PlayerData::Instance();
  DialoguePort& dialogue = DialoguePort::Get();
  // Keeps the first entry and the latest one after it, which the guides later point at by
  // position.
  auto remember = [this](UIPWDR_RewardResult* entry) {
    if (!mGuide_Reward) {
      mGuide_Reward = entry;
    } else {
      mGuide_Reward2 = entry;
    }
  };
  if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
    const int last = player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::BasicGuide);
    // The branches exclude each other, so one result advances the guide by a single step: 2
    // becomes 3 and does not run on to 4.
    if (last == 5) {
      for (int step : {1, 2}) {
        if (std::optional<DialoguePort::GuideValues> guide = dialogue.GetDialogueGuide(360, step)) {
          CS_RewardData piece;
          piece.reward_type = eREWARD_TYPE::CardPieceIDN;
          piece.reward_value = guide->GuideValue;
          piece.reward_count = guide->GuideValue2;
          remember(row.AddEntry(piece));
        }
      }
      // Step 6 is what RunTutorialAndLevelUp looks for before it points at the first remembered
      // entry.
      dialogue.SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, 6, true);
    } else if (last == 3) {
      dialogue.SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, 4, true);
    } else if (last == 2) {
      dialogue.SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, 3, true);
    }
    return;
  }
  if (!dialogue.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::World1_Story_1_Guide)) return;
  if (std::optional<DialoguePort::GuideValues> guide = dialogue.GetDialogueGuide(10061, 2)) {
    CS_RewardData card;
    card.reward_type = eREWARD_TYPE::CardIDN;
    card.reward_value = guide->GuideValue;
    card.reward_count = guide->GuideValue2;
    if (!PlayerCardData::Instance().IsExistCard(card.reward_value)) {
      // The story card is new: the presentation shows it as a new card, so the apply record (which
      // a result without one lacks) gets made and lists it once.
      if (!mRewardApplyData) mRewardApplyData.emplace();
      if (!mRewardApplyData->new_card_list) mRewardApplyData->new_card_list.emplace();
      std::vector<CS_CardData>& cards = *mRewardApplyData->new_card_list;
      if (std::none_of(cards.begin(), cards.end(),
                       [&](const CS_CardData& c) { return c.card_idn == card.reward_value; })) {
        CS_CardData added;
        added.card_idn = card.reward_value;
        cards.push_back(added);
      }
      // Makes PlayAnimation check the custom package popup condition in place of the usual one for
      // dungeon and stage.
      mCustomHardCodePackagePopupCondition = "World_Story_1_Guide_Complete";
    }
    remember(row.AddEntry(card));
    if (!mRealRewardList) mRealRewardList.emplace();
    // Joining the real rewards puts the card through the same card presentation as those won in
    // battle, even when the player already owns it.
    mRealRewardList->push_back(card);
  }
  // The step is stored whether or not the guide row was found.
  dialogue.SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::World1_Story_1_Guide, 1, true);
}

// ---- presentation -------------------------------------------------------------------------------

engine::Task UI_BattleResult_WorldDungeon::PlayAnimation() {
  // Input stays locked over all the waits below and is released only after the reward
  // presentations.
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, false);
  HomeEffectPort& effects = HomeEffectPort::Get();
  // A server star count above the template's stars plays the stars that exist.
  const int stars = std::min<int>(m_StarCount, static_cast<int>(m_StarSprite.size()));
  for (int i = 0; i < stars; ++i) {
    m_StarSprite[i]->set_alpha(1);
    // There may be fewer animations than sprites. A star without one still appears and gets its
    // effect, only with no clip to wait for.
    engine::Animation* clip =
        i < static_cast<int>(m_StarAnimaition.size()) ? m_StarAnimaition[i].get() : nullptr;
    if (clip != nullptr && clip->clip() != nullptr) clip->Play();
    if (const float length = result_animation::ClipLength(clip); length > 0)
      co_await engine::WaitSeconds{length};
    // Emitter names count from 1, so the star at index 0 plays "Act_1".
    effects.PlayEffectEmitterAll(STAR_EFFECT_ID, "Act_" + std::to_string(i + 1));
    co_await engine::WaitSeconds{DelayAniTime};
  }
  co_await engine::WaitSeconds{0.1f};
  {
    PlayerData& account = PlayerData::Instance();
    const int prevLevel =
        mPrevBattleInfo ? mPrevBattleInfo->m_AccountLevel : account.AccountLevel();
    const float begin = mPrevBattleInfo ? mPrevBattleInfo->m_AccountExpAmount : 0.0f;
    // Started as a task of its own and not awaited, so the experience bar counts while the cards
    // and rewards appear.
    StartTask(ResultAccountExp::Count(
                  AccountExp(), prevLevel, begin, account.GetAccountNextLevelExpAmount(),
                  mCardExpData ? mCardExpData->account_level_data : std::nullopt,
                  mCardExpData ? mCardExpData->account_exp : 0),
              "PlayExpAni");
  }
  UpdateCardRow();
  ResultRewardRow row = RewardRow();
  // Awaited, unlike the experience count, so the popups below open only after the whole row has
  // been revealed.
  co_await row.Reveal();
  PlayerData& player = PlayerData::Instance();
  // During a loop battle the card and achievement presentations are left out, and the run goes
  // straight on to the buttons.
  if (!BattleData::Instance().mLoopBattle) {
    if (mRealRewardList &&
        !player.mGameConfig().HasFlag(eGameConfigFlag::DisableDungeonRewardCardEffect)) {
      // Only whole cards get the effect; other kinds of reward are shown in the row alone.
      std::vector<CS_RewardData> cards;
      for (const CS_RewardData& reward : *mRealRewardList) {
        if (reward.reward_type == eREWARD_TYPE::CardIDN) cards.push_back(reward);
      }
      if (!cards.empty()) {
        co_await StepEachFrame(player.RealRewardProcess(std::move(cards), mRewardApplyData, false,
                                                        eREWARD_EFFECT_ID::UI_GetItem, true));
      }
    }
    if (mCompleteAchievementList) {
      for (const CS_AchievementReward& achievement : *mCompleteAchievementList) {
        std::vector<CS_RewardData> rewards =
            achievement.real_reward_list.value_or(std::vector<CS_RewardData>{});
        // The popups name the achievement when the table knows it.
        const AchievementInfo* row =
            AchievementInfoManager::Instance().GetInfoByIntKey(achievement.achievement_idn);
        // A local, not a temporary of the co_await: GCC 12 destroys such a temporary twice.
        engine::Task present =
            row != nullptr
                ? player.RealRewardProcess(std::move(rewards), achievement.reward_data, false,
                                           eREWARD_EFFECT_ID::UI_GetItem, *row, true)
                : player.RealRewardProcess(std::move(rewards), achievement.reward_data, false,
                                           eREWARD_EFFECT_ID::UI_GetItem, true);
        co_await StepEachFrame(std::move(present));
      }
    }
  }
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  // Only the back key waits for the buttons' fade; the guides, the level-up and the unlock popups
  // open as it begins.
  result_animation::FadeInButtons(
      *m_ButtonWidget, *this, [](UI_BattleResult_WorldDungeon& p) { p.mBackKeyPossible = true; });
  // Opens at most one follow-up and may clear the loop flag in BattleData.
  RunTutorialAndLevelUp();
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledCompleteNotification(true);
  PlayerPackageData& packages = PlayerPackageData::Instance();
  if (mCustomHardCodePackagePopupCondition.empty()) {
    packages.CheckPackagePopupShowCondition(eIAPPackagePopupCondition::WorldDungeonResult,
                                            CurrentDungeonIdn(), CurrentStageIdx(),
                                            static_cast<int32_t>(CurrentDifficulty()), "");
  } else {
    packages.CheckPackagePopupShowCondition(eIAPPackagePopupCondition::Custom_HardCode, 0, 0, 0,
                                            mCustomHardCodePackagePopupCondition);
  }
  // The fade is not awaited, so this can be set while the buttons are still coming in;
  // mBackKeyPossible is the flag that marks its end.
  mPresentationEnded = true;
}

void UI_BattleResult_WorldDungeon::UpdateCardRow() {
  m_CardScroll->panel()->set_alpha(1);
  m_CardScroll->Refresh(1);
  DP2ListItemBase* row = m_CardScroll->GetItem(0);
  UIPWDR_CardResultGroup* group =
      row != nullptr ? row->ItemComponent<UIPWDR_CardResultGroup>() : nullptr;
  // The row is already visible and refreshed by now, so without experience data the cards simply
  // keep their earlier state.
  if (group == nullptr || !mCardExpData) return;
  if (mCardExpData->card_exp_list) {
    // These entries serve only to name the cards. Level and progress come from the player's own
    // card data, and a card not found there is skipped.
    for (const CS_CardExpData& exp : *mCardExpData->card_exp_list) {
      if (const CS_CardData* card = PlayerCardData::Instance().GetCard(exp.card_idn)) {
        group->UpdateExpAndLevel(card->card_idn, card->GetNextLevelExpAmount(), card->level,
                                 NUMERIC_COUNTING_TIME, LEVEL_UP_EFFECT_ID);
      }
    }
  }
  if (mCardExpData->update_card_list) {
    // These records carry level and progress themselves, so no lookup is needed. They run second,
    // so for a card in both lists these values are applied last.
    for (const CS_CardData& card : *mCardExpData->update_card_list) {
      group->UpdateExpAndLevel(card.card_idn, card.GetNextLevelExpAmount(), card.level,
                               NUMERIC_COUNTING_TIME, LEVEL_UP_EFFECT_ID);
    }
  }
}

// ---- tutorial -----------------------------------------------------------------------------------

void UI_BattleResult_WorldDungeon::GuideOn(int scene, int step, engine::GameObject* target) {
  DialoguePort::Get().Guide(scene, step, target, true);
}

// Starts a talk whose end is reported to OnDialogueTalkFinished, where the guide that follows is
// chosen. The Ref covers a talk that outlasts the panel.
void UI_BattleResult_WorldDungeon::TalkTo(int scene) {
  DialoguePort::Get().Talk(scene, &gameObject(), true, true, false,
                           [self = engine::Ref<UI_BattleResult_WorldDungeon>(*this)](int finished) {
                             if (UI_BattleResult_WorldDungeon* panel = self.get())
                               panel->OnDialogueTalkFinished(finished);
                           });
}

// True only for the listed region flags, while the client dialogue is still pending, and when the
// battle was fought on the very dungeon and stage that guide 9931 names.
bool UI_BattleResult_WorldDungeon::IsCheckFastNextDungeonGuideEnable() const {
  if (!GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN})) return false;
  DialoguePort& dialogue = DialoguePort::Get();
  if (!dialogue.CheckClientDialogue(eClientDialogueType::FastNextDungeon)) return false;
  const std::optional<DialoguePort::GuideValues> guide = dialogue.GetDialogueGuide(9931, 1);
  // Reads the battle itself and not the panel's snapshot; without one the answer is false.
  const Battle* battle = BattleData::Instance().mBattle.get();
  return guide && battle != nullptr && guide->GuideValue == battle->DungeonIDN &&
         guide->GuideValue2 == battle->DungeonStageIdx;
}

// Tells whether looping may go on past a level-up with its popup skipped. It needs a running loop
// and the config flag, and then any guide or unlock the player has to see turns the answer to
// false.
bool UI_BattleResult_WorldDungeon::IsLoopBattle(int level, int upLevel) const {
  const PlayerData& player = PlayerData::Instance();
  const std::optional<CS_WorldDungeonConfig>& config =
      PlayerDungeonData::Instance().DungeonConfig();
  if (!BattleData::Instance().mLoopBattle || !config ||
      !config->HasFlag(eDungeonConfigHasFlag::LevelUpPopupSkipLoopBattle)) {
    return false;
  }
  DialoguePort& dialogue = DialoguePort::Get();
  if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Achievement)) {
    const std::optional<DialoguePort::GuideValues> guide = dialogue.GetDialogueGuide(1101, 1);
    if (guide && guide->GuideValue == CurrentDungeonIdn() &&
        guide->GuideValue2 == CurrentStageIdx())
      return false;
  }
  if (dialogue.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::GachaGuide)) return false;
  const int guideEnd = player.mGameConfig().basic_guide_end_level;
  // Catches the result in which the guide's end level is crossed. With an end level of 10, going
  // from 9 to 10 stops the loop, while 10 to 11 does not.
  if (mPrevBattleInfo && mPrevBattleInfo->m_AccountLevel < guideEnd &&
      player.AccountLevel() >= guideEnd)
    return false;
  const std::optional<std::vector<CS_ClientUnlockContent>> unlocked =
      player.FindLockedContent(level, upLevel);
  // Content unlocked by the levels gained has to be shown, so only a missing or empty list lets
  // the loop continue.
  return !unlocked || unlocked->empty();
}

// Works down a fixed order of priority: BasicGuide, the fast next dungeon talk, the level-up, then
// the remaining guides and unlock popups. Each of the first three returns, so what lies below them
// cannot open on top.
void UI_BattleResult_WorldDungeon::RunTutorialAndLevelUp() {
  PlayerData& player = PlayerData::Instance();
  DialoguePort& dialogue = DialoguePort::Get();
  BattleData& battle = BattleData::Instance();
  if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
    const int last = player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::BasicGuide);
    // Starts the chain on the two reward entries; OnDialogueCallback carries it on.
    if (last == 6 && mGuide_Reward) {
      dialogue.GuideWithoutButton(
          361, 1, mGuide_Reward->transform().position(),
          [self = engine::Ref<UI_BattleResult_WorldDungeon>(*this)](int scene, int step) {
            if (UI_BattleResult_WorldDungeon* panel = self.get())
              panel->OnDialogueCallback(scene, step);
          });
    } else if (last == 3 && IsCheckFastNextDungeonGuideEnable()) {
      TalkTo(9917);
      // Removed once the talk has started, so that the check does not find it pending in the next
      // result.
      SaveData::Instance().RemoveClientDialogue(eClientDialogueType::FastNextDungeon);
    }
    // Returns even if no step matched, so a level-up popup does not open while this guide is
    // pending.
    return;
  }
  if (IsCheckFastNextDungeonGuideEnable()) {
    TalkTo(9917);
    SaveData::Instance().RemoveClientDialogue(eClientDialogueType::FastNextDungeon);
    return;
  }
  if (mCardExpData && mCardExpData->account_level_data) {
    const CS_AccountLevelData& up = *mCardExpData->account_level_data;
    const int prevLevel = mPrevBattleInfo ? mPrevBattleInfo->m_AccountLevel : player.AccountLevel();
    // Decided before the popup, because a loop that may continue skips it. Otherwise the flag is
    // cleared, which also ends the loop.
    battle.mLoopBattle = IsLoopBattle(prevLevel, up.account_level);
    if (!battle.mLoopBattle) {
      POPUP_AccountLevelUp::OpenPopup(
          prevLevel, up.account_level, mPrevBattleInfo ? mPrevBattleInfo->m_AccountNowSP : 0,
          up.update_sp_by_levelup, mPrevBattleInfo ? mPrevBattleInfo->m_AccountMaxSP : 0,
          up.update_maxsp_by_levelup,
          ScreenCallback(*this, &UI_BattleResult_WorldDungeon::AccountLevelUpClose),
          ScreenCallback(*this, &UI_BattleResult_WorldDungeon::OnCloseUnlockPopup));
    }
    // The guides below are not tried after a level-up; AccountLevelUpClose checks for those that
    // can follow its popup.
    return;
  }
  if (dialogue.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::GachaGuide)) {
    GuideOn(1, 1, m_Guide_GoToMainLobby.get());
  } else if (dialogue.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::World1_Ending) &&
             !battle.mLoopBattle) {
    GuideOn(1301, 1, m_Guide_GoToMainLobby.get());
  } else if (player.IsProgressingBasicGuide()) {
    GuideOn(9931, 1, m_Guide_NextDungeon.get());
  } else if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::HeavenialOpenGuide)) {
    const std::optional<DialoguePort::GuideValues> guide = dialogue.GetDialogueGuide(9921, 1);
    if (!guide) {
      // With no guide row there is no stage to wait for, so the dialogue is completed at once and
      // no longer holds up the branch after it.
      dialogue.ForceCompleteForcedDialogue(eFORCED_DIALOGUE_TYPE::HeavenialOpenGuide);
    } else if (guide->GuideValue == CurrentDungeonIdn() &&
               guide->GuideValue2 == CurrentStageIdx()) {
      dialogue.SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::HeavenialOpenGuide, 1, true);
      TalkTo(9921);
    }
  } else if (dialogue.CheckAllUnlockedPopup(
                 ScreenCallback(*this, &UI_BattleResult_WorldDungeon::OnCloseUnlockPopup))) {
    // This check comes last, so unlock popups are asked for only when no guide above applied. If
    // one opens, the loop has to stop for it.
    battle.mLoopBattle = false;
  }
}

// Follows up the closed level-up popup with the same achievement, gacha and end-level conditions
// that make IsLoopBattle stop a loop. The achievement talk takes precedence over the lobby guide.
void UI_BattleResult_WorldDungeon::AccountLevelUpClose(int, const ValueArray&) {
  PlayerData& player = PlayerData::Instance();
  DialoguePort& dialogue = DialoguePort::Get();
  if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Achievement)) {
    const std::optional<DialoguePort::GuideValues> guide = dialogue.GetDialogueGuide(1101, 1);
    if (guide && guide->GuideValue == CurrentDungeonIdn() &&
        guide->GuideValue2 == CurrentStageIdx()) {
      // The step is stored before the talk begins; the button guide itself follows from
      // OnDialogueTalkFinished.
      dialogue.SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::Achievement, 1, true);
      TalkTo(1101);
      return;
    }
  }
  const int guideEnd = player.mGameConfig().basic_guide_end_level;
  if (dialogue.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::GachaGuide) ||
      (mPrevBattleInfo && mPrevBattleInfo->m_AccountLevel < guideEnd &&
       player.AccountLevel() >= guideEnd)) {
    GuideOn(1, 1, m_Guide_GoToMainLobby.get());
  }
}

// Second half of TalkTo: the finished scene decides which button is pointed at. Scenes 321 and
// 9917 lead to the next dungeon, the other listed ones to the main lobby, and unlisted scenes end
// without a guide.
void UI_BattleResult_WorldDungeon::OnDialogueTalkFinished(int scene) {
  switch (scene) {
    case 321:
    case 9917:
      GuideOn(9931, 1, m_Guide_NextDungeon.get());
      break;
    case 361:
      GuideOn(361, 3, m_Guide_GoToMainLobby.get());
      break;
    case 521:
      GuideOn(521, 1, m_Guide_GoToMainLobby.get());
      break;
    case 1101:
      GuideOn(1101, 1, m_Guide_GoToMainLobby.get());
      break;
    case 9921:
      GuideOn(9921, 2, m_Guide_GoToMainLobby.get());
      break;
    default:
      break;
  }
}

// Carries scene 361 from entry to entry: step 1 on the first reward leads to step 2 on the second,
// then to the talk, whose end shows step 3 on the lobby button. Without a second entry the chain
// ends after step 1.
void UI_BattleResult_WorldDungeon::OnDialogueCallback(int scene, int step) {
  if (scene == 321 && step == 1) {
    TalkTo(321);
  } else if (scene == 361 && step == 1) {
    if (mGuide_Reward2) {
      DialoguePort::Get().GuideWithoutButton(
          361, 2, mGuide_Reward2->transform().position(),
          [self = engine::Ref<UI_BattleResult_WorldDungeon>(*this)](int s, int t) {
            if (UI_BattleResult_WorldDungeon* panel = self.get()) panel->OnDialogueCallback(s, t);
          });
    }
  } else if (scene == 361 && step == 2) {
    TalkTo(361);
  }
}

// Handed to both the level-up popup and the unlock check, so either way the panel is left through
// Exit once the unlock popup closes.
void UI_BattleResult_WorldDungeon::OnCloseUnlockPopup(int, const ValueArray&) {
  Exit("");
}

// ---- buttons ------------------------------------------------------------------------------------

void UI_BattleResult_WorldDungeon::Restart(std::int32_t dungeonIdn, std::uint8_t stageIdx,
                                           eDUNGEON_DIFFICULTY difficulty) {
  // Does nothing before Init or after Uninit, when no restart helper exists.
  if (mRestart) mRestart->CheckDungeonStart(dungeonIdn, stageIdx, difficulty);
}

void UI_BattleResult_WorldDungeon::OnWorldMapClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // Pressing a button by hand ends a running loop; the other click handlers clear the flag as
  // well.
  BattleData::Instance().mLoopBattle = false;
  Exit("PAGE_WorldDungeonMap");
}

void UI_BattleResult_WorldDungeon::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The marker is written before Close, so it is already in place when closing begins.
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "";
  BattleData::Instance().mLoopBattle = false;
  Close();
}

void UI_BattleResult_WorldDungeon::OnRetryClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  BattleData::Instance().mLoopBattle = false;
  Restart(CurrentDungeonIdn(), CurrentStageIdx(), CurrentDifficulty());
}

// Starts the same stage as OnRetryClick but plays no sound and leaves the loop flag alone, so a
// running loop carries on.
void UI_BattleResult_WorldDungeon::RetryDungeon() {
  Restart(CurrentDungeonIdn(), CurrentStageIdx(), CurrentDifficulty());
}

void UI_BattleResult_WorldDungeon::OnNextStageClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  BattleData::Instance().mLoopBattle = false;
  const int idn = CurrentDungeonIdn();
  const std::uint8_t stage = CurrentStageIdx();
  const DungeonInfoManager& dungeons = DungeonInfoManager::Instance();
  // Within a dungeon the next stage needs no progress check: stage 3 of 10 goes straight to stage
  // 4.
  if (stage < dungeons.GetLastStageIdx(idn)) {
    Restart(idn, static_cast<std::uint8_t>(stage + 1), CurrentDifficulty());
    return;
  }
  ePORTAL_CONTENS content = ePORTAL_CONTENS::None;
  if (mBattleMode == eBattleMode::HeavenialDungeon) {
    content = ePORTAL_CONTENS::Heavenial;
  } else if (mBattleMode == eBattleMode::WorldDungeon) {
    // After the last stage, newly opened world dungeon content sends the player to the map and not
    // into the next dungeon.
    if (PlayerDungeonData::Instance().WorldDungeonNewOpen) {
      Exit("PAGE_WorldDungeonMap");
      return;
    }
    content = ePORTAL_CONTENS::WorldDungeon;
  } else {
    // Other battle modes have no next dungeon, so past the last stage the click only plays its
    // sound and ends the loop.
    return;
  }
  // Checked again at the click: from dungeon 12, row 13 must exist and progress must have reached
  // 13. The restart then begins at stage 1 of dungeon 13; otherwise the panel stays as it is.
  if (dungeons.GetInfoByIntKey(idn + 1) != nullptr &&
      PlayerDungeonData::Instance().GetMaxDungeonIDN(content, eDUNGEON_DIFFICULTY::Normal) >=
          idn + 1) {
    Restart(idn + 1, 1, CurrentDifficulty());
  }
}
