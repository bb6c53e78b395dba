// The raid lobby page: the raid list, the difficulties, the buffs and the ranking raids' ranking.
#include "screens/raid/PAGE_RaidLobby.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/RaidInfo.h"
#include "data/RaidInfoManager.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "screens/modes/POPUP_RankReward.h"
#include "screens/modes/UIGameRankingList.h"
#include "screens/raid/Dialogue_RaidLobby.h"
#include "screens/raid/PAGE_RaidLobbyParts.h"
#include "screens/raid/POPUP_GuildBossBuff.h"
#include "screens/raid/RaidLobbyMemory.h"
#include "screens/raid/RaidLobbyRules.h"
#include "screens/raid/UIRaidBuffContent.h"

using namespace raid_lobby;

// ---- the raid list and the selection ------------------------------------------------------------

void PAGE_RaidLobby::RaidRefresh(bool is_begin, bool is_ranking) {
  // With is_begin the method first rebuilds the starting selection from memory and shortcut, then
  // sorts the list, lets SelectRaid settle on a raid and stage, and redraws. Without is_begin only
  // the sort, the selection and the redraw run, so mSelectedRaidIDN and mSelectedRaidStage must
  // already hold what the caller wants kept. is_ranking is passed on to UpdateButtons, where it
  // makes the ranking or the stage load again.
  PlayerRaidData& raids = PlayerRaidData::Instance();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // The test captures one value of now, so the sort and the selection below judge each raid at the
  // same moment, even if a raid opens or closes while this runs.
  const raid_lobby::IsOpen open = [this, now](int32_t idn) {
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) return IsGuildBossOpen(idn);
    return PlayerRaidData::Instance().IsOpenRaid(mRaidContentType, idn, now, false);
  };
  if (is_begin) {
    if (const auto* disabled = raids.GetDisabledRaidIDNs(mRaidContentType);
        disabled != nullptr && *disabled) {
      std::erase_if(mRaidIDNList, [&](int32_t idn) {
        return std::find((*disabled)->begin(), (*disabled)->end(), idn) != (*disabled)->end();
      });
    }
    // The remembered choice is loaded first, so that a shortcut can override its raid and the
    // checks further down can still reject it.
    CRaidLobbyMemory::Instance().GetRaidStage(mRaidContentType, mSelectedRaidIDN,
                                              mSelectedRaidStage);
    // A shortcut is used once: clearing it here keeps the next begin from jumping to the same raid
    // again.
    if (mShortcutRaidIdn > 0) {
      mSelectedRaidIDN = mShortcutRaidIdn;
      mShortcutRaidIdn = 0;
    }
    // GuildCrackBoss takes its raids from the guild data, replacing the list built so far, and its
    // stage is fixed at 1. This has to come before the listed check, which must search the new
    // list.
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) {
      mRaidIDNList = PlayerGuildData::Instance().GetCrackBossRaidIDNs();
      mSelectedRaidStage = 1;
    }
    // A raid that is no longer listed or not open is dropped together with its stage, as a stage
    // number means nothing without its raid. The zeros leave the choice to SelectRaid.
    const bool listed =
        std::find(mRaidIDNList.begin(), mRaidIDNList.end(), mSelectedRaidIDN) != mRaidIDNList.end();
    if (mSelectedRaidIDN != 0 &&
        (!listed || !raids.IsOpenRaid(mRaidContentType, mSelectedRaidIDN, now, false))) {
      mSelectedRaidIDN = 0;
      mSelectedRaidStage = 0;
    }
  }
  // For GuildBoss with an empty BossRaidValueList the sort gets an empty IsOpen instead of the
  // open test. SelectRaid below gets the real test in both cases.
  raid_lobby::SortRaidList(mRaidContentType, mRaidIDNList,
                           mRaidContentType != eRAID_CONTENT_TYPE::GuildBoss ||
                                   !PlayerGuildData::Instance().BossRaidValueList().empty()
                               ? open
                               : raid_lobby::IsOpen{});
  // This must follow the sort, because chosen.head is used as a position in the sorted list. The
  // result may differ from the selection passed in, so both fields are written back before
  // anything is drawn from them.
  const raid_lobby::RaidSelection chosen = raid_lobby::SelectRaid(
      mRaidIDNList, {mSelectedRaidIDN, mSelectedRaidStage, 0}, AccountLevel(), open);
  mSelectedRaidIDN = chosen.idn;
  mSelectedRaidStage = chosen.stage;
  m_DungeonScroll->Refresh(static_cast<int>(mRaidIDNList.size()));
  if (is_begin) {
    m_DungeonScroll->ForceHeadIndexMove(chosen.head);
    if (m_Dialogue) m_Dialogue->CheckAllDialogue();
    if (mRaidContentType == eRAID_CONTENT_TYPE::PrisonBoss3) {
      // A config without an end time counts as never ending, hence MaxValue. Without a config
      // mEndTime keeps its former value.
      if (const auto* config = raids.FindConfig<CS_PrisonBoss3Config>(mRaidContentType))
        mEndTime = config->end_time.value_or(KVL::DateTime::MaxValue());
    }
  }
  UpdateButtons(is_ranking, is_begin);
}

// Ranking raids show the single button, room raids the pair, and other types are left as they are.
// The raid and stage must be settled before the call, since texts, costs and requests are derived
// from them.
void PAGE_RaidLobby::UpdateButtons(bool is_ranking, bool is_begin) {
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss ||
      PlayerRaidData::IsStackDamageRaidContent(mRaidContentType)) {
    UpdateOneButton();
    if (is_ranking) {
      // OnDifficultySelected ignores a ranking type that is already selected, so the type is reset
      // to None to make it load the current tab again for the newly chosen raid.
      mSelectedRankingType = eGameRankingType::None;
      OnDifficultySelected(static_cast<int32_t>(m_GuildCrackBossRankingList->RankType()), false,
                           true, false, false);
    }
    return;
  }
  if (!IsRoomRaid()) return;
  // The stage is saved here because the field is set to 0 before the stage is applied again. If
  // the stage is unknown or its level too high, OnDifficultySelected leaves that 0 in place.
  const int32_t stage = mSelectedRaidStage;
  // InstanceBoss applies its stage again on every refresh, the other room raids only when
  // is_ranking is set.
  const bool run = is_ranking || mRaidContentType == eRAID_CONTENT_TYPE::InstanceBoss;
  if (run) {
    // The selection is taken again from scratch: a stage the player may not play is dropped.
    mSelectedRaidStage = 0;
    OnDifficultySelected(stage, false, true, false, is_begin);
  }
  m_TwoButtons->set_alpha(1.0f);
  m_OneButton->set_alpha(0.0f);
  std::string key = "PAGE_RaidLobby_FastEnterBtn";
  if (mRaidContentType == eRAID_CONTENT_TYPE::InstanceBoss)
    key = "PAGE_RaidLobby_InstanceBossEnterBtn";
  // A guild boss that has not been opened yet gets the text that asks for opening it, in place of
  // the normal enter text.
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss && !IsGuildBossOpen(mSelectedRaidIDN)) {
    key = "PAGE_RaidLobby_FastEnterNeedOpenBtn";
  }
  m_FastEnterBtnText->set_text(Text(key));
}

// Fills the single button of the ranking raids. The cost icon and cost text start hidden and only
// SetOneButtonCost shows them, so the states without an entry cost need no cleanup.
void PAGE_RaidLobby::UpdateOneButton() {
  m_TwoButtons->set_alpha(0.0f);
  m_OneButton->set_alpha(1.0f);
  int32_t free_count = 0;
  int32_t used = 0;
  std::optional<CS_RewardData> item;
  m_OneBtnCostIcon->gameObject().SetActive(false);
  m_OneBtnCostText->gameObject().SetActive(false);
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    if (!guild.CrackBossConfig()) {
      m_OneBtnText->set_text(Text("PAGE_RaidLobby_GuildCrackBoss_EnterNotText"));
    } else {
      // The text is set before SetOneButtonCost, which reads it back and appends the free count to
      // it. In the other order the count would be overwritten.
      m_OneBtnText->set_text(Text("PAGE_RaidLobby_GuildCrackBoss_EnterText"));
      const bool free_left = guild.CheckCrackBossEnter(mSelectedRaidIDN, free_count, used, item);
      SetOneButtonCost(free_left, free_count, used, item, "PAGE_RaidLobby_GuildCrackBoss_FreeCost");
    }
  } else {
    PlayerRaidData& raids = PlayerRaidData::Instance();
    const auto* config = raids.FindConfig<CS_StackDamageRaidConfig>(mRaidContentType);
    // The selected raid must appear in the config's raid list. With no config, or a raid not on
    // the list, the button only says that entering is not possible.
    const bool has_raid =
        config != nullptr && std::any_of(config->stack_damage_raid_info.raid_data_list.begin(),
                                         config->stack_damage_raid_info.raid_data_list.end(),
                                         [this](const CS_StackDamageRaidData& raid) {
                                           return raid.raid_idn == mSelectedRaidIDN;
                                         });
    if (!has_raid) {
      m_OneBtnText->set_text(Text("PAGE_RaidLobby_StackDamageRaid_EnterNotText"));
    } else if (raids.IsEnableGetRewardStackDamage(mRaidContentType, mSelectedRaidIDN)) {
      m_OneBtnText->set_text(Text("PAGE_RaidLobby_EnableTakeBtn"));
    } else {
      m_OneBtnText->set_text(Text("PAGE_RaidLobby_StackDamageRaid_EnterText"));
      const bool free_left =
          raids.CheckStackDamageRaidEnter(mRaidContentType, free_count, used, item);
      SetOneButtonCost(free_left, free_count, used, item,
                       "PAGE_RaidLobby_StackDamageRaid_FreeCost");
    }
    // The buffs do not depend on which button text was chosen, so they are rebuilt in each of the
    // three cases above.
    RefreshBuff();
  }
  // The table is laid out last, once it is settled which of its parts are visible.
  m_OneBtnTable->Reposition();
}

// Builds mBuffList anew from two sources: the config's buffs for today's weekday and, for
// GuildBoss2, the buffs the guild has applied. It also sets the time at which the list goes out of
// date, so it has to run again after a buff is applied.
void PAGE_RaidLobby::RefreshBuff() {
  mBuffList.clear();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (const auto* config =
          PlayerRaidData::Instance().FindConfig<CS_StackDamageRaidConfig>(mRaidContentType);
      config != nullptr && config->stack_damage_raid_info.buff_data_list) {
    for (const CS_StackDamageRaidDailyBuff& buff : *config->stack_damage_raid_info.buff_data_list) {
      if (static_cast<int>(buff.day_of_week) == static_cast<int>(now.GetDayOfWeek()))
        mBuffList.push_back(buff.skill_idn);
    }
  }
  // The default is no timed refresh: the check is paused and the time lies at MaxValue. Only
  // GuildBoss2 with buff info turns the check on below.
  mNextBuffRefreshTime = KVL::DateTime::MaxValue();
  mPauseBuffCheckTime = true;
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const auto& info = guild.GuildBossBuffInfo();
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss2 && info) {
    // A missing list of applied buffs is treated as an empty one. The check is then still
    // unpaused, but its time stays at MaxValue.
    std::vector<CS_GuildBossBuffAppliedData> applied =
        guild.GetGuildBossBuffAppliedList(now).value_or(std::vector<CS_GuildBossBuffAppliedData>{});
    // Buffs are shown in order of their index. The stable sort keeps entries with an equal index
    // in the order in which they came.
    std::stable_sort(applied.begin(), applied.end(),
                     [](const CS_GuildBossBuffAppliedData& a,
                        const CS_GuildBossBuffAppliedData& b) { return a.index < b.index; });
    KVL::DateTime earliest = KVL::DateTime::MaxValue();
    for (const CS_GuildBossBuffAppliedData& entry : applied) {
      if (info->buff_data_list) {
        for (const CS_GuildBossBuffData& buff : *info->buff_data_list) {
          if (buff.index == entry.index) mBuffList.push_back(buff.skill_idn);
        }
      }
      // The buff that started first also runs out first, since all share one retention period.
      // With starts on the 1st and the 2nd and 3 retention days, earliest is the 1st and the next
      // refresh falls on the 4th.
      earliest = std::min(earliest, entry.buff_start_time);
    }
    mPauseBuffCheckTime = false;
    if (earliest != KVL::DateTime::MaxValue())
      mNextBuffRefreshTime = earliest.AddDays(info->buff_retention_days);
  }
  // GuildBoss2 refreshes the scroll even while it is inactive; for other types an inactive scroll
  // is left alone.
  if (m_BuffScroll->gameObject().activeInHierarchy() ||
      mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss2) {
    m_BuffScroll->Refresh(static_cast<int>(mBuffList.size()));
  }
}

// Tells whether the difficulty list stands for ranking tabs. For these raids the stage argument of
// OnDifficultySelected carries an eGameRankingType value, not a stage number.
bool PAGE_RaidLobby::IsRankingRaid() const {
  return mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss ||
         PlayerRaidData::IsStackDamageRaidContent(mRaidContentType);
}

namespace {

// Shared send for the ranking requests, which differ only in their message types and in the ack
// field that holds the raid state. Returns false when nothing was sent; the caller takes the lock
// only after true, and the ack gives it back.
template <class Request, class Ack>
bool SendRanking(engine::Ref<PAGE_RaidLobby> page, int32_t raid_idn, bool get_state,
                 eGameRankingType shown, bool (*has_state)(const Ack&), bool* sending) {
  Request request;
  request.raid_idn = raid_idn;
  request.get_raid_state = get_state;
  return PlayerNetwork::SendAwaited<Request, Ack>(
      request, [page, shown, has_state, sending](const Ack& ack) {
        // The lock is given back even when the player has left the page meanwhile.
        Unlock();
        if (!page) return;
        *sending = false;
        // New raid state can change the button and its cost, so the page is refreshed before the
        // ranking is drawn. is_ranking is false here, which keeps UpdateButtons from asking for
        // the ranking again and starting a loop.
        if (has_state(ack)) page->RaidRefresh(false, false);
        page->UpdateRankingList(shown);
      });
}

// has_state for the crack boss acks, which carry their state in boss_raid_state.
template <class Ack>
bool CrackBossState(const Ack& ack) {
  return ack.boss_raid_state.has_value();
}

// has_state for the GuildBoss2 acks, whose state sits in guild_boss2_state.
template <class Ack>
bool GuildBoss2State(const Ack& ack) {
  return ack.guild_boss2_state.has_value();
}

}  // namespace

// Shows one ranking, from the cache while it is fresh and otherwise by a request whose ack calls
// UpdateRankingList. clicked marks a refresh asked for by the player: it is refused while the
// cache is fresh, and it also asks the server for the raid state.
void PAGE_RaidLobby::RefreshCrackBossRanking(eGameRankingType rank_type, int32_t raid_idn,
                                             bool clicked) {
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const PlayerGuildData::RGCB_RankContainer* cached = guild.FindRGCBRanking(rank_type, raid_idn);
  // The cache is fresh strictly before last_get_time plus the timeout. With a timeout of 60
  // seconds, a ranking fetched at 12:00:00 is reused up to 12:01:00 and requested again from that
  // moment on. A ranking never fetched is not fresh.
  const bool fresh = cached != nullptr &&
                     TolvTime::REAL_TIME() <
                         cached->last_get_time.AddSeconds(guild.GuildConfig().rank_refresh_timeout);
  // The refusal comes before any field is changed, so the tab, title and list on screen stay as
  // they were.
  if (fresh && clicked) {
    Toast(Text("PAGE_RaidLobby_GuildCrackBossRankingRefreshTimeoutAlarm"));
    return;
  }
  mSelectedRankingType = rank_type;
  m_RankingTitle->set_text(Text("PAGE_RaidLobby_RankTitle_" + ToName(rank_type)));
  // The reward button stays hidden while a ranking loads; UpdateRankingList decides whether it
  // comes back.
  m_RankingRewardBtn->SetActive(false);
  if (fresh) {
    UpdateRankingList(rank_type);
    return;
  }
  engine::Ref<PAGE_RaidLobby> self(this);
  bool* sending = &mSendingPacket;
  bool sent = false;
  switch (rank_type) {
    case eGameRankingType::GuildCrackBossGuild:
      sent = SendRanking<C2G_GuildCrackBossGuildRankGet, G2C_GuildCrackBossGuildRankGetAck>(
          self, raid_idn, clicked, rank_type, &CrackBossState<G2C_GuildCrackBossGuildRankGetAck>,
          sending);
      break;
    case eGameRankingType::GuildCrackBossGuildUser:
      sent = SendRanking<C2G_GuildCrackBossGuildUserRankGet, G2C_GuildCrackBossGuildUserRankGetAck>(
          self, raid_idn, clicked, rank_type,
          &CrackBossState<G2C_GuildCrackBossGuildUserRankGetAck>, sending);
      break;
    case eGameRankingType::GuildCrackBossBattleUser:
      sent =
          SendRanking<C2G_GuildCrackBossBattleUserRankGet, G2C_GuildCrackBossBattleUserRankGetAck>(
              self, raid_idn, clicked, rank_type,
              &CrackBossState<G2C_GuildCrackBossBattleUserRankGetAck>, sending);
      break;
    case eGameRankingType::GuildBoss2Guild:
      sent = SendRanking<C2G_GuildBoss2GuildUserRankGet, G2C_GuildBoss2GuildUserRankGetAck>(
          self, raid_idn, clicked, rank_type, &GuildBoss2State<G2C_GuildBoss2GuildUserRankGetAck>,
          sending);
      break;
    case eGameRankingType::GuildBoss2User:
      sent = SendRanking<C2G_GuildBoss2BattleUserRankGet, G2C_GuildBoss2BattleUserRankGetAck>(
          self, raid_idn, clicked, rank_type, &GuildBoss2State<G2C_GuildBoss2BattleUserRankGetAck>,
          sending);
      break;
    // A type without a request of its own ends here, before the loading sign and the lock, as no
    // ack would come to remove them.
    default:
      return;
  }
  // The flag and the lock are set only after a successful send. On a failed one nothing needs
  // undoing, because the ack that clears them will not run.
  if (!sent) return;
  m_GuildCrackBossRankingList->ShowLoading(true);
  mSendingPacket = true;
  Lock();
}

// Draws the ranking from the cache only and sends nothing, so the cache has to be filled
// beforehand. A ranking that is not cached gives an empty list without an own row.
void PAGE_RaidLobby::UpdateRankingList(eGameRankingType rank_type) {
  const PlayerGuildData::RGCB_RankContainer* cached =
      PlayerGuildData::Instance().FindRGCBRanking(rank_type, mSelectedRaidIDN);
  // An entry is a variant over the row types of the different rankings; the visit turns whichever
  // it holds into the one record type the list takes.
  const auto convert = [](const PlayerGuildData::RGCB_RankEntry& entry) {
    return std::visit([](const auto& row) { return GameRankingRecord(row); }, entry);
  };
  if (cached != nullptr) {
    std::vector<GameRankingRecord> rows;
    rows.reserve(cached->rank_list.size());
    for (const auto& entry : cached->rank_list) rows.push_back(convert(entry));
    // own is a local, so the pointer handed over below is valid only until this method returns.
    // Null means that there is no own rank.
    std::optional<GameRankingRecord> own;
    if (cached->my_rank) own = convert(*cached->my_rank);
    m_GuildCrackBossRankingList->SetupRankDataList(rank_type, std::move(rows),
                                                   own ? &*own : nullptr, cached->show_row);
  } else {
    m_GuildCrackBossRankingList->SetupRankDataList(rank_type, {}, nullptr, 0);
  }
  m_RankingRewardBtn->SetActive(rank_type == eGameRankingType::GuildCrackBossGuild);
  mDifficultyList->Refresh(mDifficultyRows);
}

// Asks for the reward table of the selected raid and opens it in a popup. The request lists the
// tables already cached, and the ack names the one to show, which is then looked up in PlayerData.
void PAGE_RaidLobby::OnRankingRewardClicked() {
  Sound("UI_Button_A");
  C2G_RankRewardGet request;
  request.get_type = eRankRewardKindType::GuildCrackBoss;
  request.cached_rank_reward_idns =
      PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::GuildCrackBoss);
  request.req_idn_list = std::vector<int32_t>{mSelectedRaidIDN};
  // The lock is taken before the send here, so the failure branch at the end has to release it;
  // after a successful send the ack does so.
  Lock();
  engine::Ref<PAGE_RaidLobby> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_RankRewardGet, G2C_RankRewardGetAck>(
          request, [self](const G2C_RankRewardGetAck& ack) {
            Unlock();
            if (!self) return;
            const CS_RankRewardData* table = PlayerData::Instance().FindRankRewardData(
                eRankRewardKindType::GuildCrackBoss, ack.rank_reward_idn);
            if (table == nullptr) return;
            // Rank and ranker count stay 0 unless the guild ranking is the selected tab and holds
            // an own rank, since the rewards belong to that ranking.
            int64_t mine = 0;
            int64_t rankers = 0;
            const PlayerGuildData::RGCB_RankContainer* cached =
                PlayerGuildData::Instance().FindRGCBRanking(eGameRankingType::GuildCrackBossGuild,
                                                            self->mSelectedRaidIDN);
            if (self->mSelectedRankingType == eGameRankingType::GuildCrackBossGuild &&
                cached != nullptr && cached->my_rank) {
              // The lambda names int64_t as its result because std::visit needs the same return
              // type for each row type in the variant.
              mine = std::visit([](const auto& row) -> int64_t { return row.ranking; },
                                *cached->my_rank);
              rankers = cached->total_ranker;
            }
            POPUP_RankReward::OpenPopup("PAGE_RaidLobby_GuildCrackBossRankingRewardTitle", mine,
                                        rankers, *table);
          })) {
    Unlock();
  }
}

void PAGE_RaidLobby::OnBuffClicked() {
  Sound("UI_Button_A");
  engine::Ref<PAGE_RaidLobby> self(this);
  // The popup can outlive the page, so the callback holds a Ref and checks it. The refresh picks
  // up buffs applied in the popup, along with the new expiry time.
  POPUP_GuildBossBuff::OpenPopup([self](int, const ValueArray&) {
    if (self) self->RefreshBuff();
  });
}

// Adds the price of an entry to the button, whose base text must already be set. With free entries
// left it appends them: 3 free and 1 used gives the values 2 and 3. Otherwise the item cost is
// shown beside the button text, and with no item either, 0 of the free count is appended.
void PAGE_RaidLobby::SetOneButtonCost(bool free_left, int32_t free_count, int32_t used_count,
                                      const std::optional<CS_RewardData>& item,
                                      std::string_view free_key) {
  const std::string text = m_OneBtnText->text();
  if (free_left) {
    m_OneBtnText->set_text(text + Text(free_key, free_count - used_count, free_count));
  } else if (item) {
    m_OneBtnCostIcon->gameObject().SetActive(true);
    m_OneBtnCostIcon->SetupRewardIcon(&*item);
    m_OneBtnCostText->gameObject().SetActive(true);
    std::string cost = KVL::Format("-{0}", item->reward_count);
    // The cost turns red when the player owns less than it takes: with 4 items and a cost of 5,
    // "-5" is red, with 5 items it is not.
    if (PlayerData::Instance().GetHaveItemCount(*item) < item->reward_count) {
      cost = UIColor::GetColorizePreSetString(cost, UIColor::eCOLOR_PRE_SET::Red);
    }
    m_OneBtnCostText->set_text(cost);
  } else {
    m_OneBtnText->set_text(text + Text(free_key, 0, free_count));
  }
}

// A tap on the raid already selected does nothing unless forced. Otherwise the stage is cleared,
// since it belonged to the former raid, and RaidRefresh chooses a new one and loads its rooms or
// ranking.
void PAGE_RaidLobby::OnDungeonSelected(int32_t raid_idn, bool force) {
  if (raid_idn == mSelectedRaidIDN && !force) return;
  mSelectedRaidIDN = raid_idn;
  mSelectedRaidStage = 0;
  RaidRefresh(false, true);
}

void PAGE_RaidLobby::OnDifficultySelected(int32_t stage, bool alarm_ignore, bool force_refresh,
                                          bool reset_position, bool focus) {
  // For ranking raids stage is a ranking type and the remaining flags have no effect. clicked is
  // false, so switching to a tab with a fresh cache shows it without the timeout message.
  if (IsRankingRaid()) {
    const auto type = static_cast<eGameRankingType>(stage);
    if (type != mSelectedRankingType) RefreshCrackBossRanking(type, mSelectedRaidIDN, false);
    return;
  }
  // UpdateButtons passes force_refresh to get past this check and the level branch below, which
  // would otherwise keep the former room list.
  if (!force_refresh && stage == mSelectedRaidStage) return;
  const RaidStageInfo* info = RaidInfoManager::Instance().FindRaidStage(mSelectedRaidIDN, stage);
  if (info == nullptr) return;
  UpdateRaidRoomEnterDescription(stage);
  if (const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(mSelectedRaidIDN)) {
    if (mDesctionObject)
      mDesctionObject->set_text(Text(PlayerRaidData::GetRaidDescriptionKey(raid->ID, stage)));
  }
  if (AccountLevel() < info->ReqLevel) {
    if (!alarm_ignore) Toast(Text("PAGE_RaidLobby_ReqLevelUnderAlarm", info->ReqLevel));
    // Picking a stage above the player's level normally leaves the current one and its rooms in
    // place. At level 20 with stage 2 selected, a tap on a stage that needs level 30 only brings
    // the message. The rooms are cleared when no stage was selected or the refresh is forced.
    if (mSelectedRaidStage == 0 || force_refresh) {
      mSelectedRaidStage = 0;
      mRoomListPage = 0;
      mRoomListData.clear();
      m_RoomScroll->Refresh(0);
      // An unopened guild boss is the more basic obstacle, so its message replaces the one about
      // the level.
      const bool closedBoss =
          mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss && !IsGuildBossOpen(mSelectedRaidIDN);
      StopLoading(closedBoss ? Text("PAGE_RaidLobby_NotOpen_GuildBoss")
                             : Text("PAGE_RaidLobby_ReqLevelUnderAlarm", info->ReqLevel));
    }
  } else {
    // The stage is stored before the rooms are requested, so that the request is made with the new
    // selection in place.
    mSelectedRaidStage = stage;
    RequestRaidRoomList(true);
  }
  if (reset_position) mDifficultyList->ForceHeadIndexMove(0);
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(mSelectedRaidIDN);
  // Scrolls to the group that contains the stage, as the list has one row per group. With stages 1
  // to 3 in group 0 and 4 to 6 in group 1, stage 5 moves the head to row 1.
  if (focus && raid != nullptr) {
    for (int g = 0; g < raid->GetGroupCount(); ++g) {
      const RaidGroupInfo* group = raid->GetGroup(g);
      for (const RaidStageInfo& s : group->RaidStageList) {
        if (s.Stage == stage) mDifficultyList->ForceHeadIndexMove(g);
      }
    }
  }
  // Both lists are redrawn even when the stage was refused, and a raid that is not found gives an
  // empty difficulty list.
  mDifficultyList->Refresh(raid != nullptr ? raid->GetGroupCount() : 0);
  m_DungeonScroll->Refresh(static_cast<int>(mRaidIDNList.size()));
}

// Fills the info row with what entering the room costs or, for an unopened guild boss, what
// opening it costs. Everything is reset first, because each branch only turns on the slots it
// needs.
void PAGE_RaidLobby::UpdateRaidRoomEnterDescription(int32_t stage) {
  m_RefreshBtnDisabler->SetDisable(false);
  m_CreateBtnDisabler->SetDisable(false);
  for (auto& icon : m_InfoIcons) icon->gameObject().SetActive(false);
  for (auto& text : m_InfoTexts) text->gameObject().SetActive(false);
  bool withTitle = true;
  bool withCost = true;
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) {
    const CS_GuildBossRaidConfig* config = FindBossConfig(mSelectedRaidIDN);
    if (config == nullptr) {
      withTitle = false;
    } else if (IsGuildBossOpen(mSelectedRaidIDN)) {
      m_InfoTitle->set_text(Text("PAGE_RaidLobby_InfoTitleEnter"));
      const int32_t save = config->GetStageSaveRuneCount(stage);
      // Slot 1 is used for the runes because slot 0 is filled with the entry cost further down.
      m_InfoIcons[1]->gameObject().SetActive(true);
      m_InfoIcons[1]->SetupGuildPoint(eGUILD_POINT_TYPE::GuildRaidRune);
      m_InfoTexts[1]->gameObject().SetActive(true);
      m_InfoTexts[1]->set_text(Text("PAGE_RaidLobby_Content_GuildBoss_SaveRune", save));
    } else {
      // Rooms can be neither refreshed nor created until the boss is opened, so both buttons are
      // disabled.
      m_RefreshBtnDisabler->SetDisable(true);
      m_CreateBtnDisabler->SetDisable(true);
      m_InfoTitle->set_text(Text("PAGE_RaidLobby_InfoTitleOpen"));
      size_t slot = 0;
      for (const CS_GuildPoint& cost :
           config->open_cost_list.value_or(std::vector<CS_GuildPoint>{})) {
        // Costs beyond the number of icon slots are not shown; the check keeps slot within the
        // array.
        if (slot >= m_InfoIcons.size()) break;
        m_InfoIcons[slot]->gameObject().SetActive(true);
        m_InfoIcons[slot]->SetupGuildPoint(cost.point_type);
        m_InfoTexts[slot]->gameObject().SetActive(true);
        m_InfoTexts[slot]->set_text(
            PlayerGuildData::Instance().GetPointDiffText(cost.point_type, cost.value, true, false));
        ++slot;
      }
      // The opening costs start at slot 0, which the entry cost would overwrite.
      withCost = false;
    }
  } else if (mRaidContentType == eRAID_CONTENT_TYPE::None) {
    withTitle = false;
  } else {
    m_InfoTitle->set_text(Text("PAGE_RaidLobby_InfoTitleEnter"));
  }
  m_InfoRoot->SetActive(true);
  m_InfoTitle->gameObject().SetActive(withTitle);
  if (withCost) {
    if (auto cost = PlayerRaidData::Instance().GetEnterCost(mRaidContentType, mSelectedRaidIDN)) {
      m_InfoIcons[0]->gameObject().SetActive(true);
      m_InfoIcons[0]->SetupRewardIcon(&cost->cost_data);
      m_InfoTexts[0]->gameObject().SetActive(true);
      m_InfoTexts[0]->set_text(PlayerData::Instance().GetRewardCountDiffText(
          cost->cost_data.reward_type, cost->cost_data.reward_value, cost->cost_data.reward_count));
    }
  }
  m_InfoTable->Reposition();
}

// Finds the row that shows a raid by searching the scroll's row objects, not the raid list, so a
// listed raid without a row gives null. Rows whose index lies outside mRaidIDNList are skipped,
// even if their item still carries the wanted raid.
UIRaidDungeonListItem* PAGE_RaidLobby::GetDungeonScrollItem(int32_t raid_idn) const {
  for (DP2ListItemBase* row : m_DungeonScroll->GetList()) {
    auto* item = row->ItemComponent<UIRaidDungeonListItem>();
    if (item != nullptr && row->Index() >= 0 &&
        row->Index() < static_cast<int>(mRaidIDNList.size()) && item->RaidIDN() == raid_idn) {
      return item;
    }
  }
  return nullptr;
}

// Passes the null on when the raid has no row, so callers have to check the result.
engine::GameObject* PAGE_RaidLobby::GetDungeonScrollItemObject(int32_t raid_idn) const {
  UIRaidDungeonListItem* item = GetDungeonScrollItem(raid_idn);
  return item != nullptr ? &item->gameObject() : nullptr;
}
