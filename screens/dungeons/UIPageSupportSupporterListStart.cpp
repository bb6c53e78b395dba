/*
 * Turns the page's start buttons into a battle start for the current mode. OnClickBattleStart
 * picks a starter by Mode(). The starters check their target, deck and entry cost, let
 * CheckSupport turn mSelectedSupportCard into the record to send, and hand over to BattleData,
 * PlayerSoulTowerData or PlayerGuildData. The raids go through StartWithEntry, which settles the
 * entry before the supporter is checked. The two dungeon kinds get an answer back here: success
 * clears the support offers and the selected record and loads PAGE_Battle, while a refusal unlocks
 * input. Callbacks that run later hold a Ref to the page and test it before using the page.
 */
#include "screens/dungeons/UIPageSupportSupporterList.h"

// The supporter list's battle starts: the dungeons, the event dungeon, the tower and the raids.

#include <algorithm>
#include <array>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "battle/engine/BattleData.h"
#include "data/DungeonInfo.h"
#include "data/DungeonInfoManager.h"
#include "data/GameCalculator.h"
#include "data/RaidInfoManager.h"
#include "data/SoulTower2InfoManager.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "screens/dungeons/PAGE_Support.h"
#include "screens/dungeons/POPUP_GuildSupporterInvite.h"
#include "screens/dungeons/UIPageSupportCardDeckScroll.h"
#include "screens/dungeons/UIPageSupportSupporterListContent.h"
#include "screens/dungeons/UIPageSupportSupporterListParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/UIGameBuffTip.h"
#include "ui/UI_CardSmall.h"

using namespace supporter_list;

// ---- start
// ---------------------------------------------------------------------------------------

void UIPageSupportSupporterList::OnClickBattleStart() {
  SoundPort::Get().PlayOneShot("UI_StartGame");
  const eBattleMode mode = Mode();
  switch (mode) {
    case eBattleMode::WorldDungeon:
    case eBattleMode::HeavenialDungeon:
      StartWorldDungeon(mode);
      break;
    case eBattleMode::EventDungeon: {
      engine::Ref<UIPageSupportSupporterList> self(this);
      // The entry check answers with a button number. OnEventDungeonCheckCallback goes on only for
      // 1, so nothing has been checked or sent for the battle before that.
      PlayerEventDungeonData::Instance().CheckDungeonEntry(
          PlayerEventDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN, [self](int button) {
            if (self) self->OnEventDungeonCheckCallback(button);
          });
      break;
    }
    case eBattleMode::SoulTower2:
      StartSoulTower2();
      break;
    case eBattleMode::RaidGuildCrackBoss:
      StartGuildCrackBoss();
      break;
    // Both modes share the deck, entry and supporter checks. The mode is carried along to the end,
    // because only GuildRaidBoss2 sends a start there.
    case eBattleMode::GuildRaidBoss2:
    case eBattleMode::StackDmageRaid:
      StartStackDamageRaid();
      break;
    default:
      engine::Log::Warning(KVL::Format("Support: no battle start for mode {0}; nothing sent",
                                       KVL::EnumText::ToString(mode)));
      // OnClickBattleLoopStart sets this flag before it calls here. With no battle sent, it must
      // not stay set.
      BattleData::Instance().mLoopBattle = false;
      break;
  }
}

// Checks run from the stage row to SP, deck and supporter, and each failure ends the attempt with
// nothing sent. The priced item of a heavenial dungeon comes last, so the player is not asked to
// pay for a start that an earlier check would refuse.
void UIPageSupportSupporterList::StartWorldDungeon(eBattleMode mode) {
  PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
  const DungeonStageInfo* stage = StageRow(mDungeonIDN, mStageIDX);
  if (stage == nullptr) {
    engine::Log::Warning(KVL::Format("Support: no stage row for dungeon {0} stage {1}", mDungeonIDN,
                                     static_cast<int>(mStageIDX)));
    return;
  }
  // The cost depends on the chosen difficulty and on the enter discount, so it is worked out at
  // each click.
  const int32_t sp = stage->GetUseSP(eGameBuffType::DungeonEnterSPDiscount, mStageDifficulty);
  if (!PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::SP, sp,
                                            ePointMixDisableContents::WorldDungeonEnter)) {
    // The purchase gets an empty handler: nothing resumes this start afterwards, and the player
    // has to press the button again.
    PlayerUiPort::Get().OpenPurchaseSP({});
    return;
  }
  UIPageSupportCardDeckScroll* deck = Deck();
  if (deck == nullptr || !deck->SelectedDeckHasCard()) {
    Toast("PAGE_Support_DeckEmpty");
    return;
  }
  std::optional<CS_SupportSelectData> supporter;
  // The 0 is the hire price of a guild supporter, which only the raid starts work out. A mercenary
  // brings its price in its own record. Without a selection the check passes and supporter stays
  // empty, which is a valid start.
  if (!CheckSupport(mode, mSelectedSupportCard, 0, supporter)) return;
  engine::Ref<UIPageSupportSupporterList> self(this);
  const uint8_t deckIdx = deck->NowSelectDeck();
  // Mode, deck and supporter are copied at the click, so the battle uses what was checked even if
  // a question stays open in between. Dungeon, stage and difficulty are read from the page when
  // the start is sent. Both the plain and the priced path below end in this one lambda.
  const auto start = [self, mode, deckIdx, supporter](eREWARD_TYPE reqItem) {
    if (!self) return;
    BattleData::Instance().WorldDungeonStageStart(
        mode, self->mDungeonIDN, self->mStageIDX, self->mStageDifficulty, deckIdx, supporter,
        reqItem, [self](eWorldDungeonStageStartAckResult result) {
          if (self) self->OnWorldDungeonStartCallback(result);
        });
  };
  if (mode == eBattleMode::HeavenialDungeon && dungeon.LAST_SELECTED_REQ_ITEM) {
    // The priced play is kept until a start has been sent with it, so a refusal can try again.
    const CS_RewardData item = *dungeon.LAST_SELECTED_REQ_ITEM;
    // The start is sent from the callback, on button 1, with the item's reward_type as the
    // required item. A false return means the item can't be covered, so only the toast follows.
    // The lambda holds its own copy of the item, because a successful start resets the stored one.
    const bool checked = PlayerData::Instance().CheckEnoughReward(
        item,
        [start, item](int button) {
          if (button == 1) start(item.reward_type);
        },
        ePointMixDisableContents::WorldDungeonEnter, false);
    if (!checked) Toast("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
    return;
  }
  // No priced item applies here, and None tells the request so.
  start(eREWARD_TYPE::None);
}

void UIPageSupportSupporterList::OnWorldDungeonStartCallback(
    eWorldDungeonStageStartAckResult result) {
  // The offers and the selected record belong to the battle just started, so both are dropped
  // before the page changes. The required item is reset here and not at sending, which leaves it
  // in place for a retry after a refusal.
  if (result == eWorldDungeonStageStartAckResult::Success) {
    PlayerFriendData::Instance().ClearSupportCardList();
    s_SelectedRecord.reset();
    PlayerDungeonData::Instance().LAST_SELECTED_REQ_ITEM.reset();
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Battle");
    return;
  }
  // Every refusal gives the page back to the player.
  Unlock();
  switch (result) {
    case eWorldDungeonStageStartAckResult::StageLimitCount:
      Toast("POPUP_BattleResult_NotEnoughPlayCount");
      break;
    case eWorldDungeonStageStartAckResult::BattleDataError:
      Toast("Battle_Error_BattleData");
      break;
    case eWorldDungeonStageStartAckResult::SupportNotFound:
      Toast("PAGE_Support_SupportNotFound");
      break;
    case eWorldDungeonStageStartAckResult::FriendNotFound:
      Toast("PAGE_Support_FriendNotFound");
      break;
    // A result without a text of its own shows its enum name as the toast key, so a refusal is not
    // silent.
    default:
      Toast(KVL::EnumText::ToString(result));
      break;
  }
}

// Drops the empty slots (0) and keeps the order of the rest: {12, 0, 7} becomes {12, 7}. A deck of
// zeros alone becomes empty, which the caller takes as no deck.
std::vector<int32_t> UIPageSupportSupporterList::EventDungeonDeck(
    const std::vector<int32_t>& saved) {
  std::vector<int32_t> deck;
  for (int32_t idn : saved) {
    if (idn != 0) deck.push_back(idn);
  }
  return deck;
}

// Second half of the event dungeon start, run once the entry check has answered. It checks the
// deck for cards, then the supporter, then the deck against the dungeon.
void UIPageSupportSupporterList::OnEventDungeonCheckCallback(int button) {
  if (button != 1) return;
  // There may be no saved deck at all. Null is turned into an empty list below and ends in the
  // same toast as a deck with no cards.
  const SaveUserData::SaveDeckData* saved = SaveData::Instance().GetEventDungeonSelected();
  // The saved deck keeps its empty slots: the slots are its positions.
  const std::vector<int32_t> deck =
      EventDungeonDeck(saved != nullptr ? saved->card_idns : std::vector<int32_t>{});
  if (deck.empty()) {
    Toast("PAGE_EventDungeon_BattleDeckCardCount_Alarm");
    return;
  }
  std::optional<CS_SupportSelectData> supporter;
  if (!CheckSupport(eBattleMode::EventDungeon, mSelectedSupportCard, 0, supporter)) return;
  PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
  // This check gets the deck without its empty slots, the same list that is sent. No message is
  // shown from here when it fails.
  if (!events.IsAvailableDeck(events.LAST_SELECTED_DUNGEON_IDN, deck)) return;
  engine::Ref<UIPageSupportSupporterList> self(this);
  BattleData::Instance().EventDungeonStageStart(events.LAST_SELECTED_DUNGEON_IDN, deck, supporter,
                                                [self](bool success) {
                                                  if (self) {
                                                    self->OnEventDungeonStartCallback(success);
                                                  } else if (!success) {
                                                    // The page may be gone when the answer comes, and
                                                    // then OnEventDungeonStartCallback can't run. A
                                                    // failed start must still give input back, or the
                                                    // next page would stay locked.
                                                    Unlock();
                                                  }
                                                });
}

// Takes only success or failure, so unlike the world dungeon there is no text per refusal here.
// The offers and the selected record survive a failure, and the player can try again with the same
// supporter.
void UIPageSupportSupporterList::OnEventDungeonStartCallback(bool success) {
  if (!success) {
    Unlock();
    return;
  }
  PlayerFriendData::Instance().ClearSupportCardList();
  s_SelectedRecord.reset();
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Battle");
}

// ---- the tower and raid starts
// --------------------------------------------------------------------

void UIPageSupportSupporterList::StartWithEntry(bool free, const std::optional<CS_RewardData>& item,
                                                ePointMixDisableContents contents,
                                                std::function<void(eREWARD_TYPE)> start) {
  // A free play skips both questions and calls start at once, before this method returns.
  // Otherwise start runs later from a popup callback or not at all, so callers can't rely on
  // anything having been sent when they get control back.
  if (free) {
    start(eREWARD_TYPE::None);
    return;
  }
  // No free play is left and no item can buy one, so there is nothing to ask.
  if (!item) {
    Toast("PAGE_RaidLobby_NotEnoughEnterAlarmParty");
    return;
  }
  const CS_RewardData& cost = *item;
  // Two steps lead to start: the player agrees to spend the item, then CheckEnoughReward confirms
  // that it can be covered. Button 1 is the yes in both. The lambdas capture cost by value, which
  // copies the object behind the reference, so they stay valid after the caller's item has gone
  // out of scope.
  POPUP_Message::OpenNoYesPopup("PAGE_RaidLobby_NotEnoughRequireConfirmParty", &cost,
                                [cost, contents, start](int button, const ValueArray&) {
                                  if (button != 1) return;
                                  const bool checked = PlayerData::Instance().CheckEnoughReward(
                                      cost,
                                      [cost, start](int paid) {
                                        // The reward type goes on to the start request, so that it
                                        // names what the entry is paid with; a free play sends
                                        // None.
                                        if (paid == 1) start(cost.reward_type);
                                      },
                                      contents, false);
                                  if (!checked) Toast("PAGE_RaidLobby_NotEnoughEnterAlarmParty");
                                });
}

// Floor and deck come from PlayerSoulTowerData, not from this page's deck scroll. The TP check
// comes before the deck checks, so a player short of both hears about TP first.
void UIPageSupportSupporterList::StartSoulTower2() {
  PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
  const int32_t floor = towers.LAST_SELECTED_TOWER_2_FLOOR;
  const SoulTower2Info* info = SoulTower2InfoManager::Instance().GetInfoByIntKey(floor);
  // Both are needed: the play data for the start, and the floor row for its TP cost and card
  // conditions read below.
  if (!towers.Play_2_Data() || info == nullptr) {
    engine::Log::Warning(KVL::Format("Support: no soul tower 2 play data or floor {0}", floor));
    return;
  }
  if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::TP, info->UseTP, nullptr,
                                               ePointMixDisableContents::SoultowerEnter)) {
    return;
  }
  const std::vector<int32_t>& deck = towers.LAST_SELECTED_TOWER_2_CARDIDNS;
  // An empty list counts as no deck too, since none_of is true for it. Any value of 0 or less is
  // an empty slot.
  if (std::none_of(deck.begin(), deck.end(), [](int32_t idn) { return idn > 0; })) {
    Toast("PAGE_Support_DeckEmpty");
    return;
  }
  for (int32_t idn : deck) {
    if (idn <= 0) continue;
    std::string condition, value;
    // The first card that breaks a floor rule stops the start. The call fills condition and value:
    // condition becomes part of the text key, so X gives PAGE_SoulTower_Tower2_Condition_X_Alarm,
    // and value is put into that text.
    if (!info->IsAvailableCard(idn, true, condition, value)) {
      PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(
          KVL::Format("PAGE_SoulTower_Tower2_Condition_{0}_Alarm", condition), value));
      return;
    }
  }
  std::optional<CS_SupportSelectData> supporter;
  if (!CheckSupport(eBattleMode::SoulTower2, mSelectedSupportCard, 0, supporter)) return;
  towers.SoulTower_2_Start(floor, supporter);
}

// The start needs a deck with a card and a boss that is open and unfinished. Only then is the
// entry settled and the supporter checked.
void UIPageSupportSupporterList::StartGuildCrackBoss() {
  UIPageSupportCardDeckScroll* deck = Deck();
  if (deck == nullptr || !deck->SelectedDeckHasCard()) {
    Toast("PAGE_Support_DeckEmpty");
    return;
  }
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const int32_t raid = guild.LAST_SELECTED_CRACK_BOSS_RAID_IDN;
  const auto& battles = guild.BattleInfoList();
  const auto battle = std::find_if(battles.begin(), battles.end(), [](const CS_GuildBattleData& b) {
    return b.battle_type == eGuildBattleType::GuildCrackBossRaid;
  });
  const CS_GuildCrackBossRaidInfo* info = guild.FindCrackBossInfo(raid);
  // Tested from left to right: the battle must exist before its data is read, and the data before
  // its end time. An end time equal to now already counts as over.
  const bool running = battle != battles.end() && battle->crack_boss_data &&
                       battle->crack_boss_data->end_time > TolvTime::REAL_TIME();
  // MinValue in boss_finished_time stands for a boss not finished yet, and any other time refuses
  // the start. A missing config or info row gets the same toast, and info is tested for null
  // before it is read.
  if (guild.FindCrackBossConfig(raid) == nullptr || !running || info == nullptr ||
      info->boss_finished_time != KVL::DateTime::MinValue()) {
    Toast("PAGE_RaidLobby_GuildCrackBoss_AlreadyFinished");
    return;
  }
  int32_t max = 0, count = 0;
  std::optional<CS_RewardData> item;
  // Returns whether this play is free and fills item with the price if there is one. max and count
  // are required by the call but not used here.
  const bool free = guild.CheckCrackBossEnter(raid, max, count, item);
  const uint8_t deckIdx = deck->NowSelectDeck();
  engine::Ref<UIPageSupportSupporterList> self(this);
  StartWithEntry(free, item, ePointMixDisableContents::RaidCrackBossEnter,
                 [self, raid, deckIdx](eREWARD_TYPE type) {
                   if (!self) return;
                   std::optional<CS_SupportSelectData> supporter;
                   // Checked after the entry is settled, with the selection as it is then. The
                   // gold check so sees what is left if the popups changed the player's gold, and
                   // a refusal here sends no start.
                   if (!CheckSupport(eBattleMode::RaidGuildCrackBoss, self->mSelectedSupportCard,
                                     self->GuildSupportUseGold(raid), supporter)) {
                     return;
                   }
                   PlayerGuildData::Instance().StartGuildCrackBoss(raid, deckIdx, type, supporter);
                 });
}

// Built like the crack boss start, but the raid row supplies the content type for both the opening
// check and the entry check.
void UIPageSupportSupporterList::StartStackDamageRaid() {
  UIPageSupportCardDeckScroll* deck = Deck();
  if (deck == nullptr || !deck->SelectedDeckHasCard()) {
    Toast("PAGE_Support_DeckEmpty");
    return;
  }
  PlayerRaidData& raids = PlayerRaidData::Instance();
  const int32_t raid = raids.LAST_SELECTED_STACK_DAMAGE_BOSS_RAID_IDN;
  const RaidInfo* row = RaidInfoManager::Instance().FindRaidInfo(raid);
  if (!row) return;
  if (!raids.IsEnableStackDamageRaidEnter(row->ContentType, raid, TolvTime::REAL_TIME(), true))
    return;
  int32_t max = 0, count = 0;
  std::optional<CS_RewardData> item;
  const bool free = raids.CheckStackDamageRaidEnter(row->ContentType, max, count, item);
  const uint8_t deckIdx = deck->NowSelectDeck();
  // Kept for the callback, so the mode checked and sent is the one the button was pressed in.
  const eBattleMode mode = Mode();
  engine::Ref<UIPageSupportSupporterList> self(this);
  StartWithEntry(
      free, item, ePointMixDisableContents::RaidEnter,
      [self, raid, deckIdx, mode](eREWARD_TYPE type) {
        if (!self) return;
        std::optional<CS_SupportSelectData> supporter;
        if (!CheckSupport(mode, self->mSelectedSupportCard, self->GuildSupportUseGold(raid),
                          supporter))
          return;
        if (mode != eBattleMode::GuildRaidBoss2) {
          // The stack damage raids have no start of their own: nothing is sent and the offers stay.
          engine::Log::Warning(KVL::Format("Support: no battle start for mode {0}; nothing sent",
                                           KVL::EnumText::ToString(mode)));
          return;
        }
        PlayerGuildData::Instance().StartBattleGuildBoss2Raid(raid, deckIdx, type, supporter);
      });
}

// Gives the hire price that CheckSupport needs for a guild supporter. It is 0 without a selection
// and for the other supporter kinds, which get_if reports as null.
int32_t UIPageSupportSupporterList::GuildSupportUseGold(int32_t raid) const {
  if (!mSelectedSupportCard) return 0;
  const auto* guild = std::get_if<CS_GuildSupportShortCardData>(&*mSelectedSupportCard);
  if (guild == nullptr) return 0;
  return POPUP_GuildSupporterInvite::GuildSupportGold(raid, *guild);
}

// Asks before switching to repeated battles, then goes through the normal start, so that every
// check there applies to the first battle as well.
void UIPageSupportSupporterList::OnClickBattleLoopStart() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!IsDungeonMode(Mode())) return;
  // The stage's entry cost after its discount, read now rather than from an earlier visit.
  const DungeonStageInfo* stage = StageRow(mDungeonIDN, mStageIDX);
  // A missing stage row counts as cost 0 and passes the check below. StartWorldDungeon then finds
  // the same row missing, logs it and stops.
  const int32_t cost =
      stage != nullptr ? stage->GetUseSP(eGameBuffType::DungeonEnterSPDiscount, mStageDifficulty)
                       : 0;
  // Compares the SP held with one entry: at cost 10, 9 SP is refused and 10 goes on.
  if (PlayerData::Instance().GetPoint(ePOINT_TYPE::SP) < cost) {
    Toast("Page_Support_NotEnableLoopBattle");
    return;
  }
  const auto& config = PlayerDungeonData::Instance().DungeonConfig();
  // Without a config the flag counts as off and the plain message is shown.
  const bool skipLevelUp =
      config && (static_cast<int32_t>(config->has_flags) &
                 static_cast<int32_t>(eDungeonConfigHasFlag::LevelUpPopupSkipLoopBattle)) != 0;
  engine::Ref<UIPageSupportSupporterList> self(this);
  POPUP_Message::OpenNoYesPopup(
      GlobalData::GetLocalizeText(skipLevelUp ? "Page_Support_LevelUpPopupSkipLoopBattleMessage"
                                              : "Page_Support_LoopBattleMessage"),
      [self](int button, const ValueArray&) {
        if (!self || button != 1) return;
        // Set before the start, so that it already holds when the battle is requested.
        BattleData::Instance().mLoopBattle = true;
        self->OnClickBattleStart();
      });
  // A repeat-battle offer may stand over the question.
  PlayerPackageData::Instance().CheckPackagePopupShowCondition(
      eIAPPackagePopupCondition::RepeatBattleClick);
}
