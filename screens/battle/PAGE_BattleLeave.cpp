// The battle's end of the server-run modes and the ways out: the friend battle's and arena lab's
// finish notifications, and the leaving for each mode's page and the raid server's.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/CardMeterBase.h"
#include "data/RaidInfoManager.h"
#include "engine/core/Log.h"
#include "kvl/data/EnumNames.h"
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/CS_SupportCardShortData.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/PlatformMessages.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/PlayerTrainingCenterData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleResultSend.h"
#include "screens/battle/PAGE_BattleRuntime.h"
#include "screens/battle/PAGE_BattleVerdict.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleDefeatProperty.h"
#include "screens/results/PopupBattleResultProperty.h"

// ---- the server-run modes' finish notifications ----

namespace {

// Builds a list of borrowed pointers in the decks' own order. Ownership stays with the battle's
// lists, so the views must not outlive them; here they live only for the meter call they are
// passed to.
std::vector<CardDeck*> DeckViews(const std::vector<std::unique_ptr<CardDeck>>& decks) {
  std::vector<CardDeck*> views;
  for (const auto& deck : decks) views.push_back(deck.get());
  return views;
}

void LeaveBattleChannel() {
  if (ChattingManager* chat = ChattingManager::Instance()) chat->EnterBattleChannel(false);
}

// Like the deck views, these card pointers are borrowed from the deck. A null deck gives an empty
// list, so a side without a deck still yields a valid argument for the popup.
std::vector<const Card*> Cards(const CardDeck* deck) {
  std::vector<const Card*> cards;
  if (deck == nullptr) return cards;
  for (const auto& card : deck->mCardList) cards.push_back(card.get());
  return cards;
}

}  // namespace

// Turns the server's finish notification into a popup, with the outcome, the win and defeat counts
// and the enemy's name taken from the notification, and the cards and play time from the local
// battle. Without a battle the popup still opens, with no meters, empty card lists and a time of
// 0. Either popup continues to OnBattleFinished through its callback.
void PAGE_Battle::OpenPvPResult(const CS2C_PvPBattleFinishedNotify& notify) {
  std::optional<C_BattleDamageMeterDeckData> mine, theirs;
  std::vector<const Card*> own, enemy;
  float time = 0;
  if (mBattle != nullptr) {
    // The meters are built over every deck in a side's list, while the card lists below come from
    // one deck per side, mPlayerCardDeck_1 for the player and mPlayerCardDeck_2 for the enemy.
    mine = CreateBattleMaxDamageMeterDeck(DeckViews(mBattle->mMyCardDeckList),
                                          notify.user_damage_meter_card_list);
    theirs = CreateBattleMaxDamageMeterDeck(DeckViews(mBattle->mEnemyCardDeckList),
                                            notify.enemy_damage_meter_card_list);
    own = Cards(mBattle->mPlayerCardDeck_1);
    enemy = Cards(mBattle->mPlayerCardDeck_2);
    time = static_cast<float>(mBattle->Time_PlayTotal());
  }
  const std::string& self = PlayerData::Instance().AccountNickName();
  // A draw shares the victory popup and is told apart by m_IsDraw. The player then fills the Win
  // fields and the enemy the Defeat fields although nobody won; only a plain loss reaches the
  // defeat popup below.
  if (notify.is_victory || notify.is_draw) {
    auto result = std::make_unique<Popup_PvPResultProperty>();
    result->m_WinNickName = self;
    result->m_DefeatNickname = notify.enemy_nickname;
    result->m_BattleTime = time;
    result->m_WinCount = notify.win_count;
    result->m_DefeatCount = notify.defeat_count;
    result->m_IsDraw = notify.is_draw;
    result->m_WinCards = own;
    result->m_DefeatCards = enemy;
    result->m_UserDamageMeterDeck = mine;
    result->m_EnemyDamageMeterDeck = theirs;
    result->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
    POPUP_BattleResult::OpenPopup(std::move(result));
    return;
  }
  auto defeat = std::make_unique<Popup_PvPDefeatProperty>();
  // On a loss the names and cards swap places: the Win fields now hold the enemy's and the Defeat
  // fields the player's. The counts and the User and Enemy meters do not swap, as they are tied to
  // the side and not to the outcome.
  defeat->m_WinNickName = notify.enemy_nickname;
  defeat->m_DefeatNickname = self;
  defeat->m_BattleTime = time;
  defeat->m_WinCount = notify.win_count;
  defeat->m_DefeatCount = notify.defeat_count;
  defeat->m_WinCards = enemy;
  defeat->m_DefeatCards = own;
  defeat->m_UserDamageMeterDeck = mine;
  defeat->m_EnemyDamageMeterDeck = theirs;
  defeat->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleDefeat::OpenPopup(std::move(defeat));
}

// Follows the same path as the PvP result but knows no draw: whatever is not a win opens the
// defeat popup. Each popup gets only its own count, win_count or defeat_count.
void PAGE_Battle::OpenArenaLabResult(const CS2C_ArenaLabBattleFinishedNotify& notify) {
  std::optional<C_BattleDamageMeterDeckData> mine, theirs;
  if (mBattle != nullptr) {
    mine = CreateBattleMaxDamageMeterDeck(DeckViews(mBattle->mMyCardDeckList),
                                          notify.user_damage_meter_card_list);
    theirs = CreateBattleMaxDamageMeterDeck(DeckViews(mBattle->mEnemyCardDeckList),
                                            notify.enemy_damage_meter_card_list);
  }
  if (notify.is_win) {
    auto result = std::make_unique<Popup_ArenaLabResultProperty>();
    result->m_EnemyNickname = notify.enemy_nickname;
    result->m_WinCount = notify.win_count;
    result->m_UserDamageMeterDeck = mine;
    result->m_EnemyDamageMeterDeck = theirs;
    result->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
    POPUP_BattleResult::OpenPopup(std::move(result));
    return;
  }
  auto defeat = std::make_unique<Popup_ArenaLabDefeatProperty>();
  defeat->m_EnemyNickname = notify.enemy_nickname;
  defeat->m_DefeatCount = notify.defeat_count;
  defeat->m_UserDamageMeterDeck = mine;
  defeat->m_EnemyDamageMeterDeck = theirs;
  defeat->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleDefeat::OpenPopup(std::move(defeat));
}

// ---- leaving ----

bool PAGE_Battle::LeaveForMode(eBattleMode mode) {
  // Returns true once the mode's way out has been taken here, either through the shared page load
  // at the end or through a branch that hands over to another loader. False means the mode has no
  // way out of its own and the battle has not been retired.
  BattleData& data = BattleData::Instance();
  // A copy, not a reference: the event dungeon's retry branch overwrites the stored name while
  // this one is still being compared.
  const std::string last = data.LAST_PAGE_ENTER_BATTLE;
  const bool exited = mPauseExitType == eBattlePauseMenuType::BattleExit;
  std::string page;
  ValueArray parameters;
  switch (mode) {
    case eBattleMode::EventDungeon:
      if (exited) {
        page = "PAGE_EventDungeon";
      } else if (last == "PAGE_EventDungeonMap_Retry") {
        // The retry marker is replaced before the relay loads, so a later leave sees the plain
        // event dungeon page and does not take this retry branch again.
        data.LAST_PAGE_ENTER_BATTLE = "PAGE_EventDungeon";
        LoadRetryRelay();
        return true;
      } else if (last == "PAGE_Support") {
        page = last;
        parameters = {eBattleMode::EventDungeon};
      } else {
        page = last.empty() ? "PAGE_Main" : last;
      }
      break;
    case eBattleMode::SoulTower:
      page = last.empty() || !PlayerSoulTowerData::Instance().PlayData() ? "PAGE_Main"
                                                                         : "PAGE_SoulTower";
      break;
    case eBattleMode::SoulTower2:
      // Unlike the first tower, an exit from the pause menu returns to the tower even when no
      // previous page is known. Missing play data still leads to the main page in either case.
      if ((last.empty() && !exited) || !PlayerSoulTowerData::Instance().Play_2_Data()) {
        page = "PAGE_Main";
      } else {
        page = "PAGE_SoulTower";
        parameters = {ePORTAL_CONTENS::SoulTower2};
      }
      break;
    case eBattleMode::Raid:
      // The raid room is gone with its battle; the save's resume keys must not bring it back.
      SaveData::Instance().set_LastRaidKey(0);
      SaveData::Instance().set_LastRaidIdn(0);
      LeaveBattleChannel();
      // Only a return to the raid room keeps the raid server connection and the raid data. With
      // PAGE_RaidRoom as the last page, a finished battle goes back to the room, while a
      // pause-menu exit disconnects and opens the lobby.
      if (last == "PAGE_RaidRoom" && !exited) {
        page = last;
        parameters = {true};
      } else {
        LeaveRaidServer();
        page = last.empty() && !exited ? "PAGE_Main" : "PAGE_RaidLobby";
      }
      break;
    case eBattleMode::RaidGuildCrackBoss:
      LeaveBattleChannel();
      LeaveRaidServer();
      page = last.empty() ? "PAGE_Main" : "PAGE_RaidLobby";
      // The parameters are meant for the lobby, so the main page is loaded without them.
      if (!last.empty()) parameters = {eRAID_CONTENT_TYPE::GuildCrackBoss, false};
      break;
    case eBattleMode::GuildRaidBoss2:
      page = last.empty() ? "PAGE_Main" : "PAGE_RaidLobby";
      if (!last.empty()) parameters = {eRAID_CONTENT_TYPE::GuildBoss2, true};
      break;
    case eBattleMode::StackDmageRaid: {
      const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(
          PlayerRaidData::Instance().LAST_SELECTED_STACK_DAMAGE_BOSS_RAID_IDN);
      page = last.empty() || raid == nullptr ? "PAGE_Main" : "PAGE_RaidLobby";
      // The lobby is chosen only when the raid was found, so this page check also guards the
      // dereference of raid.
      if (page != "PAGE_Main") parameters = {raid->ContentType, false};
      break;
    }
    case eBattleMode::Duel:
      // Here an empty last page leads to the duel page, not to the main page as in most raid
      // branches.
      page = last == "PAGE_Main" ? "PAGE_Main" : "PAGE_Duel";
      break;
    case eBattleMode::Duel2:
      if (last != "PAGE_Main") {
        // This branch returns before the shared ending, so it has to retire the battle itself
        // before asking for the duel data.
        RetireBattle();
        PlayerDuel2Data::Instance().LoadDuel2();  // its answer loads the duel page
        return true;
      }
      page = last;
      break;
    case eBattleMode::TrainingCenter: {
      // The ranking changed with this battle: the next visit asks for it again.
      PlayerTrainingCenterData& training = PlayerTrainingCenterData::Instance();
      training.set_LastInfoGetTime(KVL::DateTime::MinValue());
      if (last.empty()) {
        page = "PAGE_Main";
        break;
      }
      RetireBattle();
      // The answer may come after this page is gone, so the callback captures nothing and looks up
      // GameMain when it runs. A failed load falls back to the main page.
      training.LoadTrainingCenter([](bool opened) {
        if (GameMain* main = GameMain::Instance())
          main->LoadPage(opened ? "PAGE_TrainingCenter" : "PAGE_Main", {});
      });
      return true;
    }
    case eBattleMode::Arena:
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
      // The three modes share the arena server, so the connection, the battle's arena data and the
      // chat channel are given up before the ways out part.
      NetworkContent::Instance().Disconnect(
          eContentServerFlags::Arena, static_cast<std::int32_t>(KVL::DisconnectErrorCode::Normal),
          "");
      PlayerArenaData::Instance().ClearFromBattle();
      LeaveBattleChannel();
      if (mode == eBattleMode::ArenaLab && last != "PAGE_Main") {
        RetireBattle();
        PlayerArenaData::Instance().OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, true);
        return true;
      }
      // The lab gets this far only when it came from the main page. PvP ends on the main page
      // whatever came before, while an arena battle with an empty last page opens PAGE_Arena.
      page = last == "PAGE_Main" || mode == eBattleMode::PvPBattle ? "PAGE_Main" : "PAGE_Arena";
      break;
    default:
      return false;
  }
  // Shared ending of the branches that only chose a page: the battle is retired first, then the
  // next page is loaded with its parameters.
  RetireBattle();
  if (GameMain* main = GameMain::Instance()) main->LoadPage(page, parameters);
  return true;
}

// Drops the local raid data and closes the raid connection but loads no page; the caller picks the
// destination.
void PAGE_Battle::LeaveRaidServer() {
  PlayerRaidData::Instance().Clear();
  NetworkContent::Instance().Disconnect(
      eContentServerFlags::Raid, static_cast<std::int32_t>(KVL::DisconnectErrorCode::Normal), "");
}
