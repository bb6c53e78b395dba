/*
 * Gets the supporters for the current battle mode and brings them into the list. GetSupportList
 * picks the fetch by mode; the friend model's mercenary list is reused where it is filled, and
 * otherwise a request is sent under Lock. Answers and reused lists end in UpdateMercenary, which
 * rebuilds and sorts the mercenaries and then refreshes the list or, the first time, chooses the
 * opening tab. Content with support switched off sends nothing and opens a fixed tab directly. The
 * member mIsFirst tells the first opening from later refreshes, so each path that opens a tab here
 * clears it beforehand.
 */
#include "screens/dungeons/UIPageSupportSupporterList.h"

// The supporter list's fetches: the friends, the event dungeon's, the tower's and the guild's
// supporters, and the hired ones.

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

namespace {

using eListTabType = UIPageSupportSupporterList::eListTabType;

// Only the yes or no is used here; the membership type and the flags exist because AvailableBuff
// needs somewhere to write them.
bool FreeGMAvailable() {
  eMembershipType membership = eMembershipType::None;
  int flags = 0;
  return PlayerMembershipData::Instance().AvailableBuff(eMembershipBuffType::FreeSupportGM,
                                                        membership, flags);
}

}  // namespace

// ---- fetch
// ---------------------------------------------------------------------------------------

void UIPageSupportSupporterList::GetSupportList() {
  // The event dungeon, tower and guild modes leave early to their own fetches. What follows serves
  // the world, Heavenial and StackDmageRaid modes.
  const eBattleMode mode = Mode();
  PlayerFriendData& friends = PlayerFriendData::Instance();
  if (mode == eBattleMode::EventDungeon) {
    GetEventDungeonSupportList();
    return;
  }
  if (mode == eBattleMode::SoulTower2) {
    GetSoulTower2SupportList();
    return;
  }
  if (mode == eBattleMode::RaidGuildCrackBoss || mode == eBattleMode::GuildRaidBoss2) {
    GetGuildSupportList(mode);
    return;
  }
  // No other content has supporters to fetch.
  if (mode != eBattleMode::WorldDungeon && mode != eBattleMode::HeavenialDungeon &&
      mode != eBattleMode::StackDmageRaid) {
    return;
  }
  // A filled mercenary list is taken as already fetched, and no request is sent; an empty one
  // leads to a new request each time.
  if (!friends.MercenarySupportCardList().empty()) {
    // The GM offers are copied before UpdateMercenary, which reads them to work out gmReady and
    // gmAd for the opening tab.
    mSupportGMCardList = friends.GMSupportCardList();
    UpdateMercenary(friends.MercenarySupportCardList());
    return;
  }
  C2G_DungeonSupportCardGet request;
  request.dungeon_idn = mDungeonIDN;
  request.stage_idx = mStageIDX;
  request.difficulty = mStageDifficulty;
  // This is true only until the next UpdateMercenary, which clears the flag after using it to skip
  // the sort.
  request.is_mercenary_tutorial = Dialogue_MercenaryBegin;
  engine::Ref<UIPageSupportSupporterList> self(this);
  Lock();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_DungeonSupportCardGet, G2C_DungeonSupportCardGetAck>(
          request, [self](const G2C_DungeonSupportCardGetAck&) {
            // Unlock comes before the test of self, so the lock is released even if the list was
            // closed while the request was running.
            Unlock();
            if (!self) return;
            // The answer itself is not read: both lists come from the friend model, which must
            // already hold the new offers when this handler runs.
            PlayerFriendData& model = PlayerFriendData::Instance();
            self->mSupportGMCardList = model.GMSupportCardList();
            self->UpdateMercenary(model.MercenarySupportCardList());
          });
  // A request that could not be sent has to give back the lock taken above, or the screen would
  // stay locked.
  if (!sent) {
    Unlock();
    engine::Log::Warning("Support: the supporter offers could not be asked for");
  }
}

void UIPageSupportSupporterList::GetEventDungeonSupportList() {
  PlayerFriendData& friends = PlayerFriendData::Instance();
  if (!friends.MercenarySupportCardList().empty()) {
    UpdateMercenary(friends.MercenarySupportCardList());
    return;
  }
  const PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
  const CS_EventDungeonData* data = events.GetDungeonData(mDungeonIDN);
  // A linked dungeon takes its support setting from its main dungeon. The request below still
  // carries the id of the dungeon that was opened.
  if (data != nullptr && data->is_linked_dungeon)
    data = events.GetDungeonData(data->main_dungeon_idn);
  if (data == nullptr || !data->support_enable) {
    // Without support there is nothing to wait for, so the opening ends here on the mercenary tab.
    // An unknown dungeon is handled the same way.
    mIsFirst = false;
    OnSelectedTab(eListTabType::Mercenary);
    return;
  }
  C2G_EventDungeonSupportCardGet request;
  request.eventdungeon_idn = mDungeonIDN;
  engine::Ref<UIPageSupportSupporterList> self(this);
  Lock();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_EventDungeonSupportCardGet, G2C_EventDungeonSupportCardGetAck>(
          request, [self](const G2C_EventDungeonSupportCardGetAck&) {
            Unlock();
            if (self)
              self->UpdateMercenary(PlayerFriendData::Instance().MercenarySupportCardList());
          });
  if (!sent) Unlock();
}

void UIPageSupportSupporterList::GetSoulTower2SupportList() {
  PlayerFriendData& friends = PlayerFriendData::Instance();
  if (!friends.MercenarySupportCardList().empty()) {
    UpdateMercenary(friends.MercenarySupportCardList());
    return;
  }
  // In this mode mDungeonIDN holds the tower floor: it is the key for the floor's info and is also
  // sent as the floor of the request.
  const SoulTower2Info* floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(mDungeonIDN);
  if (floor == nullptr || !floor->SupportEnable) {
    mIsFirst = false;
    OnSelectedTab(eListTabType::Mercenary);
    return;
  }
  C2G_SoulTower_2_SupportCardGet request;
  request.floor = mDungeonIDN;
  engine::Ref<UIPageSupportSupporterList> self(this);
  Lock();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_SoulTower_2_SupportCardGet, G2C_SoulTower_2_SupportCardGetAck>(
          request, [self](const G2C_SoulTower_2_SupportCardGetAck&) {
            Unlock();
            if (self)
              self->UpdateMercenary(PlayerFriendData::Instance().MercenarySupportCardList());
          });
  if (!sent) Unlock();
}

// Neither guild mode looks at the friend model's stored list, so each call asks again unless the
// raid has support disabled.
void UIPageSupportSupporterList::GetGuildSupportList(eBattleMode mode) {
  engine::Ref<UIPageSupportSupporterList> self(this);
  // A refused guild answer leaves the guild's screens: the guild model tells why.
  const auto refused = [](eGuildResult result, eGuildUserType user) {
    PlayerGuildData::Instance().ShowError(result, user);
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
  };
  bool sent = false;
  if (mode == eBattleMode::RaidGuildCrackBoss) {
    const CS_GuildCrackBossRaidConfig* config =
        PlayerGuildData::Instance().FindCrackBossConfig(mDungeonIDN);
    // The flags are a bit set, so only the SupportDisable bit is tested and other bits may be set
    // beside it. A raid without a config is treated as disabled too.
    if (config == nullptr || (static_cast<int>(config->flags) &
                              static_cast<int>(eGuildCrackBossRaidConfigFlag::SupportDisable))) {
      mIsFirst = false;
      OnSelectedTab(eListTabType::GuildFriend);
      return;
    }
    C2G_GuildFriend_SupportCardGet request;
    request.raid_idn = mDungeonIDN;
    Lock();
    sent = PlayerNetwork::SendAwaited<C2G_GuildFriend_SupportCardGet,
                                      G2C_GuildFriend_SupportCardGetAck>(
        request, [self, refused](const G2C_GuildFriend_SupportCardGetAck& ack) {
          Unlock();
          if (!self) return;
          if (ack.result != eGuildResult::Success) {
            refused(ack.result, eGuildUserType::None);
            return;
          }
          // Here the mercenaries come from the answer itself, and an absent list is passed on as
          // an empty one.
          self->UpdateMercenary(
              ack.paid_mercenary_card_list.value_or(std::vector<CS_SupportMercenaryCardData>{}));
        });
  } else {
    C2G_GuildSupporterListGet request;
    // The forced refresh works once: the flag is copied into the request and cleared at once, so
    // the next fetch is a normal one unless the flag is set again.
    request.is_forced = mGuildSupportRefresh;
    mGuildSupportRefresh = false;
    Lock();
    sent = PlayerNetwork::SendAwaited<C2G_GuildSupporterListGet, G2C_GuildSupporterListGetAck>(
        request, [self, refused](const G2C_GuildSupporterListGetAck& ack) {
          Unlock();
          if (!self) return;
          if (ack.result != eGuildResult::Success) {
            refused(ack.result, eGuildUserType::None);
            return;
          }
          // This mode passes no mercenaries, but the call is still needed: it stamps the refresh
          // time, clears the waiting text and refreshes the list or opens the first tab.
          self->UpdateMercenary({});
        });
  }
  if (!sent) Unlock();
}

void UIPageSupportSupporterList::UpdateMercenary(
    const std::vector<CS_SupportMercenaryCardData>& list) {
  mLastSupportRefreshTime = TolvTime::REAL_TIME();
  if (m_WaitingText) m_WaitingText->set_text(std::string());
  // The list is rebuilt from nothing, so mercenaries from an earlier fetch do not remain beside
  // the new ones.
  mRuntimeSupportMercenaryCardList.clear();
  for (const CS_SupportMercenaryCardData& card : list)
    mRuntimeSupportMercenaryCardList.push_back({true, card});
  // During the mercenary tutorial the received order is kept. Otherwise the strongest come first
  // and equal powers keep their order: 900, 1200, 900 becomes 1200, then the first 900, then the
  // second.
  if (!Dialogue_MercenaryBegin) {
    std::stable_sort(mRuntimeSupportMercenaryCardList.begin(),
                     mRuntimeSupportMercenaryCardList.end(), [](const auto& a, const auto& b) {
                       return a.card_data.fighting_power > b.card_data.fighting_power;
                     });
  }
  Dialogue_MercenaryBegin = false;
  // Later fetches only refresh the list, so the player stays on the tab already open.
  if (!mIsFirst) {
    RefreshList();
    return;
  }
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // All that the choice of the opening tab depends on is collected here, and ChooseOpeningTab
  // decides from these facts.
  OpeningFacts facts;
  facts.mode = Mode();
  facts.mercenaryLocked = m_MercenaryTab && m_MercenaryTab->IsLock();
  facts.friendUsable = PlayerFriendData::Instance().HasFriendSupportEnable();
  facts.freeGM = FreeGMAvailable();
  facts.guildFriendUsable = PlayerGuildData::Instance().HasGuildFriendSupportEnable();
  // The GM offers count once their last use lies a friend's support wait back.
  facts.gmReady =
      !mSupportGMCardList.empty() && PlayerFriendData::Instance().IsSupportEnable(
                                         PlayerDungeonData::Instance().m_LastGMSupportTime, now);
  // One GM offer with an enabled ad is enough, and an empty offer list gives false.
  facts.gmAd = std::any_of(
      mSupportGMCardList.begin(), mSupportGMCardList.end(), [](const CS_SupportGMCardData& gm) {
        return gm.ad_idn >= 1 &&
               PlayerAdRewardData::Instance().IsAdEnabled(gm.ad_idn) != eAdType::None;
      });
  // Both must hold: the selected record is a mercenary, and the friend model still has a selected
  // support card.
  facts.selectionIsMercenary =
      SupporterAs<CS_SupportMercenaryCardData>(s_SelectedRecord) != nullptr &&
      PlayerFriendData::Instance().SelectedSupportCard.has_value();
  // Cleared before the tab opens, so whatever OnSelectedTab sets off already sees the first
  // opening as done.
  mIsFirst = false;
  OnSelectedTab(ChooseOpeningTab(facts));
}
