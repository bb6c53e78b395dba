// The battles that the content-progress models set up, built by BattleData, and what BattleData's
// start requests need of the player models, the game connection and the shell.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleContent.h"
#include "battle/engine/BattleData.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "data/RaidInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "kvl/data/Log.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "player/BattleTableRows.h"
#include "player/PlayerBattles.h"
#include "player/PlayerCardData.h"
#include "player/PlayerContentPorts.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "player/PlayerUseItemData.h"

namespace {

// The battle's reading of the skill, card and use-item tables. A row is converted on its first
// use; the battle keeps pointers into these maps, so they are only emptied between accounts.
class TableBattleContent final : public BattleContent {
 public:
  // A row is looked up among the converted ones first, then in the table. An unknown number gives
  // null and is not remembered, so it is looked up again next time. Pointers handed out earlier
  // survive later insertions because std::map does not move its elements; a container that does
  // would leave the battle with dangling pointers.
  const SkillDesign* FindSkill(std::int32_t idn) const override {
    if (const auto it = skills_.find(idn); it != skills_.end()) return &it->second;
    const SkillInfo* info = SkillInfoManager::Instance().GetInfoByIntKey(idn);
    return info != nullptr ? &(skills_[idn] = BattleTableRows::Skill(*info)) : nullptr;
  }

  // Works as FindSkill does: asking for the same card twice converts it once and returns the same
  // address both times.
  const CardDesign* FindCard(std::int32_t idn) const override {
    if (const auto it = cards_.find(idn); it != cards_.end()) return &it->second;
    const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(idn);
    return info != nullptr ? &(cards_[idn] = BattleTableRows::Card(*info)) : nullptr;
  }

  const UseItemDesign* FindUseItem(std::int32_t idn) const override {
    if (const auto it = items_.find(idn); it != items_.end()) return &it->second;
    const UseItemInfo* info = UseItemInfoManager::Instance().GetInfoByIntKey(idn);
    return info != nullptr ? &(items_[idn] = BattleTableRows::UseItem(*info)) : nullptr;
  }

  // Returned by value and built anew from the card record on each call, since equipment depends on
  // the single card and not on a table number. Forget therefore has nothing to drop for it.
  EquipmentLoadout FindEquipment(const CS_CardBaseData& card) const override {
    return BattleTableRows::Equipment(card);
  }

  // Ends the life of every pointer the Find methods returned, so no battle may still be using
  // them.
  void Forget() {
    skills_.clear();
    cards_.clear();
    items_.clear();
  }

 private:
  // Mutable because the const lookups fill the maps on first use; a const call can therefore still
  // change this object.
  mutable std::map<std::int32_t, SkillDesign> skills_;
  mutable std::map<std::int32_t, CardDesign> cards_;
  mutable std::map<std::int32_t, UseItemDesign> items_;
};

// Created on the first call and kept until the program ends, so the address given to BattleData
// stays valid. The logout empties the same object that the battle reads from.
TableBattleContent& TableContent() {
  static TableBattleContent content;
  return content;
}

// The battle data's part of the login: the battle and card configurations; the logout ends the
// battle and forgets the converted rows.
class PlayerBattleData : public PlayerDataSingleton<PlayerBattleData> {
 public:
  void Init() override { BattleData::Instance().Init(); }
  // The three settings are copied into BattleData, so the login message need not outlive this
  // call.
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override {
    BattleData& data = BattleData::Instance();
    data.mBattleConfig = ack.battle_config;
    data.mCardConfig = ack.card_config;
    data.mGameConfigFlags = ack.game_config.gameconfig_flags;
  }
  void ClearFromLogout() override {
    // The battle goes first because it holds pointers into the converted rows. In the other order
    // it would be cleared while those pointers already dangle.
    BattleData::Instance().Clear();
    TableContent().Forget();
  }
};

// The own cards of the deck, in deck order; empty positions and cards no longer held are skipped.
std::vector<CS_CardData> CardsOf(const std::vector<int32_t>& idns) {
  std::vector<CS_CardData> cards;
  const PlayerCardData& held = PlayerCardData::Instance();
  for (int32_t idn : idns) {
    // Skipping closes the gap, so an index in the result is not a deck position. For a deck of 11,
    // 0, 12 where only 11 and 12 are held, card 12 ends up at index 1.
    if (const CS_CardData* card = held.GetCard(idn)) cards.push_back(*card);
  }
  return cards;
}

std::vector<CS_CardData> DeckCards(uint8_t deck_idx) {
  return CardsOf(PlayerCardData::Instance().GetDeckCardList(deck_idx));
}

// The lambdas fetch the player model or UI port when they are called, not here. A port installed
// or replaced after this call is therefore still the one used.
void FillPorts(BattleData::Ports& ports) {
  ports.LockInput = [](bool on) {
    if (on) {
      PlayerUiPort::Get().LockInput();
    } else {
      PlayerUiPort::Get().UnlockInput();
    }
  };
  ports.PlayerIdx = [] { return PlayerData::Instance().AccountPlayerIdx(); };
  // The answer builds the battle from the deck that was sent and the held use items. The tables
  // mark no boss among a stage's monsters, so none is named.
  ports.SendWorldDungeonStageStart = [](const C2G_WorldDungeonStageStart& request) {
    // The index is copied because the answer arrives later, when the request passed by reference
    // may no longer exist.
    const uint8_t deck = request.battle_deck_idx;
    return PlayerNetwork::SendAwaited<C2G_WorldDungeonStageStart, G2C_WorldDungeonStageStartAck>(
        request, [deck](const G2C_WorldDungeonStageStartAck& ack) {
          // The bag is filled when the answer arrives, so it holds the item counts of that moment
          // and not those at the time of sending.
          std::vector<DeckBuilder::UseItem> bag;
          for (const CS_UseItemData& item : PlayerUseItemData::Instance().UseItemList()) {
            bag.push_back({item.useitem_idn, item.useitem_count});
          }
          // The last argument, -1, stands for no boss.
          BattleData::Instance().OnWorldDungeonStageStartAck(ack, DeckCards(deck), bag, -1);
        });
  };
  ports.SendEventDungeonBattleStart = [](const C2G_EventDungeonBattleStart& request) {
    return PlayerNetwork::SendAwaited<C2G_EventDungeonBattleStart, G2C_EventDungeonBattleStartAck>(
        request, [](const G2C_EventDungeonBattleStartAck& ack) {
          // The answer alone is passed on here; unlike the world dungeon start, no deck or use
          // items are added.
          BattleData::Instance().OnEventDungeonBattleStartAck(ack);
        });
  };
  ports.OwnCards = CardsOf;
  ports.AccountLevel = [] { return PlayerData::Instance().AccountLevel(); };
  ports.ServerTime = [] { return TolvTime::SERVER_TIME(); };
  ports.DisableEventNotices = [] {
    PlayerContentUiPort::Get().DisableUEventProgressNotification();
  };
  ports.ShowToast = [](const std::string& key) {
    // The battle passes a text key, which is turned into the player's language here, so the UI
    // port receives finished text.
    PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(key));
  };
  ports.LoadPage = [](const std::string& page, eEventDungeonStartResult result) {
    // The start result travels along as the page's argument.
    PlayerUiPort::Get().LoadPage(page, {result});
  };
  ports.ClearEventDungeon = [] { PlayerEventDungeonData::Instance().Clear(); };
}

}  // namespace

// Connects BattleData to the player side with three process-wide settings: the ports, the table
// reader and the hook that calculates missing stats. No row is converted here; that waits for the
// first lookup.
void PlayerContentPorts::InstallBattle() {
  BattleData& data = BattleData::Instance();
  FillPorts(data.mPorts);
  data.mContent = &TableContent();
  // A record without stats (a monster of a table stage) gets them from the card tables.
  DeckBuilder::g_CalcCardAbility = [](CS_CardBaseData& card) {
    // A card missing from the table is refused before the calculation, and its record stays as it
    // was.
    if (CardInfoManager::Instance().GetInfoByIntKey(card.card_idn) == nullptr) return false;
    GameCalculator::Instance().CalcCardAbility(card);
    // The calculation writes into the record itself. One that still has no hit points afterwards
    // is reported as failed.
    return card.max_hp > 0;
  };
}

// PlayerBattleData sits in an unnamed namespace, so code elsewhere can start it only through this
// function.
void PlayerContentPorts::InitBattleData() {
  PlayerBattleData::Instance().Init();
}

bool PlayerBattles::SetupBattleSoulTower2(
    int32_t floor, const std::vector<CS_CardData>& deck, eBattleFlags flags,
    const std::optional<std::vector<CS_MonsterCardData>>& enemies,
    const std::vector<CS_SupportCardData>& supporters,
    const std::optional<std::vector<CS_DeckBuffFuctionData>>& defeat_buffs) {
  // BattleData takes plain lists, so an absent enemy or buff list and an empty one come out the
  // same.
  return BattleData::Instance().SetupBattleSoulTower2(
      floor, deck, flags, enemies.value_or(std::vector<CS_MonsterCardData>{}), supporters,
      defeat_buffs.value_or(std::vector<CS_DeckBuffFuctionData>{}));
}

bool PlayerBattles::SetupBattleRaidReturn(const P_RaidRoomEnterData& room,
                                          int32_t play_timeout_seconds,
                                          int32_t command_timeout_seconds, eBattleFlags flags,
                                          const std::vector<CS_RaidMonsterCardData>& monsters,
                                          const std::vector<CS_RaidPlayerCardData>& players,
                                          int64_t random_seed, float sync_time_per_seconds) {
  // Stays empty when the raid is not in the table or has no continue costs. Neither case stops the
  // battle from being set up.
  std::vector<CS_BattleContinueCostData> costs;
  if (const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(room.raid_idn)) {
    costs = PlayerRaidData::Instance()
                .GetContinueCostAll(raid->ContentType, room.raid_idn)
                .value_or(costs);
  }
  BattleData& data = BattleData::Instance();
  if (!data.SetupBattleRaid(room, play_timeout_seconds, command_timeout_seconds, flags, monsters,
                            players, costs)) {
    return false;
  }
  // These three values are written to the battle object that the setup above creates, so they can
  // only follow a successful setup. On failure the function has already returned and mBattle is
  // not touched.
  data.mBattle->InitRandomModule(random_seed);
  data.mBattle->SyncTimePerSeconds = sync_time_per_seconds;
  data.mBattle->IsReturnBattle = true;
  return true;
}

bool PlayerBattles::SetupBattleStackDamageRaid(
    int32_t raid_idn, int32_t season_index, int64_t battle_key, uint8_t deck_idx,
    int32_t play_timeout, eBattleFlags flags,
    const std::optional<std::vector<CS_RaidMonsterCardData>>& monsters,
    const std::optional<CS_GuildSupportCardData>& support,
    const std::optional<std::vector<int32_t>>& buffs, int32_t boss_hp, int32_t boss_hp_max,
    int64_t random_seed) {
  // The guild boss buffs are counted by the server's damage; no table gives their functions here.
  if (buffs && !buffs->empty())
    KVL::Log::Write("Battle: guild boss 2 buffs {0} are the server's", buffs->size());
  // Missing monsters become an empty list, while a missing support card is passed on as missing.
  // The buffs are left out, so they have no effect on the battle built here.
  return BattleData::Instance().SetupBattleStackDamageRaid(
      raid_idn, season_index, battle_key, DeckCards(deck_idx), play_timeout, flags,
      monsters.value_or(std::vector<CS_RaidMonsterCardData>{}), support, boss_hp, boss_hp_max,
      random_seed);
}

bool PlayerBattles::SetupBattleRaidGuildCrackBoss(
    int64_t raid_key, int32_t raid_idn, uint8_t deck_idx,
    const std::vector<CS_SupportCardData>& supports,
    const std::optional<_P_RaidGuildCrackBossBattleInfoData>& info,
    const std::optional<SC_RGCB_SYNC_BATTLE_DATA>& battle,
    const std::optional<std::vector<int32_t>>& ignore_enemy_skills) {
  // Both are dereferenced below, and the phase inside "battle" selects the stage, so nothing can
  // be built with either one absent.
  if (!info || !battle) return false;
  // The stage depends on the raid and its current phase together. A pair without a row in the
  // table ends the start with false.
  const RaidStageInfo* stage = RaidInfoManager::Instance().FindRaidStage(raid_idn, battle->phase);
  if (stage == nullptr) return false;
  // The monsters come from the stage row and not from the server's data, which is why the stage
  // had to be found first.
  return BattleData::Instance().SetupBattleRaidGuildCrackBoss(
      raid_key, raid_idn, DeckCards(deck_idx), supports, *info, *battle,
      ignore_enemy_skills.value_or(std::vector<int32_t>{}), stage->GetMonsterList());
}

// Only stores a copy for later; nothing is sent here, and a second call replaces the first packet.
void PlayerBattles::SetRaidBattleEnterPacket(const C2G_GuildCrackBossPrepare& packet) {
  BattleData::Instance().mRaidBattleEnterPacket = packet;
}
// Records the page name without loading the page.
void PlayerBattles::SetReturnPage(const std::string& page) {
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = page;
}
