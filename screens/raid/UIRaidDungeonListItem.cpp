/*
 * Shows one raid of the raid lobby's list with its boss, gauge, countdown, lock and reward marks.
 * Setup first clears the optional parts through HideDetails, fills what all types share, then lets
 * a helper for the raid's type switch on what it needs. Update refreshes the countdown about once
 * a second; when it runs out, a crack boss is marked finished and any other raid goes through
 * Setup again with the stored id and selection. Init supplies the card and the page that clicks
 * are sent to, and UnInit lets go of both.
 */
#include "screens/raid/UIRaidDungeonListItem.h"

#include <algorithm>
#include <vector>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/URLData.h"
#include "data/CardInfoManager.h"
#include "data/RaidInfo.h"
#include "data/RaidInfoManager.h"
#include "data/RecordConversions.h"
#include "engine/time/Time.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_PrisonBoss2Config.h"
#include "net/messages/CS_PrisonBoss3Config.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerRaidData.h"
#include "screens/gacha/POPUP_GachaRewardList.h"
#include "screens/raid/PAGE_RaidLobby.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/UI_CardSmall.h"

namespace {

template <class... Args>
std::string Text(std::string_view key, Args&&... args) {
  return GlobalData::GetLocalizeText(key, std::forward<Args>(args)...);
}

// Stays within 0 to 1: 30 of 120 gives 0.25 and 150 of 120 gives 1. A maximum of 0 or less gives 0
// and avoids the division.
float Ratio(double current, double max) {
  return max > 0 ? static_cast<float>(std::clamp(current / max, 0.0, 1.0)) : 0.0f;
}

// Expects the 0 to 1 fraction that Ratio returns, not a number out of 100.
std::string Percent(float ratio) {
  return KVL::Format("{0:P2}", static_cast<double>(ratio));
}

// The result points into the config's own list, so it must not be kept beyond the config. Null
// means the raid is not listed.
const CS_StackDamageRaidData* FindStackDamageRaid(const CS_StackDamageRaidConfig& config,
                                                  int32_t raid_idn) {
  for (const CS_StackDamageRaidData& raid : config.stack_damage_raid_info.raid_data_list) {
    if (raid.raid_idn == raid_idn) return &raid;
  }
  return nullptr;
}

}  // namespace

void UIRaidDungeonListItem::Init(PAGE_RaidLobby& page) {
  mPage = &page;
  // The card is borrowed once; a repeated Init only replaces the page.
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && !mCard) {
    mCard = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get());
    if (mCard) {
      mCard->AddWidgetsDepth(10, 50);
      // With its collider off, the card does not take taps meant for the row. It stays hidden
      // until Setup finds a card to show.
      if (mCard->m_Collider) mCard->m_Collider->set_enabled(false);
      mCard->gameObject().SetActive(false);
    }
  }
}

void UIRaidDungeonListItem::UnInit() {
  // Halting the rays comes first, while the row still holds the name they are halted by.
  SetRays(false);
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mCard)
    prefabs->ReleaseUI(mCard.get());
  mCard = nullptr;
  mPage = nullptr;
  // Stops Update from running Setup on a row that has given up its card and page.
  mUseTimer = false;
}

// Sets the common starting state, so a helper need not switch off what another raid type left. The
// rays are the exception: only the wish is cleared here, and running ones go on until Setup ends
// and knows whether they are still wanted.
void UIRaidDungeonListItem::HideDetails() {
  mUseTimer = false;
  mTimerEnd = KVL::DateTime::MaxValue();
  mCrackBoss = false;
  m_Description->set_text("");
  m_GaugeRoot->SetActive(false);
  m_TimeRoot->SetActive(false);
  m_FinishedText->gameObject().SetActive(false);
  m_DeadBlock->SetActive(false);
  m_LockIcon->SetActive(false);
  m_PaidBadge->SetActive(false);
  m_RewardRoot->SetActive(false);
  mWantRays = false;
  m_RewardListButton->SetActive(true);
}

void UIRaidDungeonListItem::SetBlocked(bool blocked) {
  mBlocked = blocked;
  m_Blocker->SetDisable(blocked);
}

// Takes a ratio from 0 to 1. The text is passed separately, because the guild boss shows counts
// and the others a percentage.
void UIRaidDungeonListItem::ShowGauge(const std::string& title, float ratio,
                                      const std::string& text) {
  m_GaugeRoot->SetActive(true);
  m_GaugeTitle->set_text(title);
  m_Gauge->set_value(ratio);
  m_Gauge->ForceUpdate();
  m_GaugeText->set_text(text);
}

void UIRaidDungeonListItem::StartCountdown(KVL::DateTime end) {
  mUseTimer = true;
  mTimerEnd = end;
  // The text is shown at once below, so the next tick is due a full second from now.
  tmp_one_sec = 0.0f;
  ShowCountdown();
}

void UIRaidDungeonListItem::ShowCountdown() {
  KVL::TimeSpan left = mTimerEnd - TolvTime::REAL_TIME();
  // An end that has already passed shows as zero, not as a negative time.
  if (left < KVL::TimeSpan()) left = KVL::TimeSpan();
  m_TimeRoot->SetActive(true);
  m_TimeText->set_text(
      Text("PAGE_RaidLobby_Content_ExpireTime", TolvTime::ParserShort(left, false)));
}

void UIRaidDungeonListItem::ShowFinished() {
  m_FinishedText->gameObject().SetActive(true);
  m_FinishedText->set_text(Text("PAGE_RaidLobby_GuildCrackBoss_BossFinished"));
}

// Can be called repeatedly with the same value: a non-empty mRaysClone means the rays are playing,
// so turning them on twice starts one copy, and turning them off when idle halts nothing.
void UIRaidDungeonListItem::SetRays(bool on) {
  SoundPort& fx = SoundPort::Get();
  if (!on) {
    if (!mRaysClone.empty()) fx.HaltEffectEmitter(REWARD_RAYS_EFFECT_ID, mRaysClone);
    mRaysClone.clear();
    return;
  }
  if (!mRaysClone.empty()) return;
  // A failed load leaves the name empty, so the next Setup that wants rays tries again.
  if (!fx.LoadEffectImmediate(REWARD_RAYS_EFFECT_ID, REWARD_RAYS_RENDER_QUEUE)) return;
  fx.PlayEffectEmitterClone(REWARD_RAYS_EFFECT_ID, REWARD_RAYS_EMITTER, 1.0f,
                            &m_RewardIcon->gameObject(), &mRaysClone);
  // A player that names no copy still plays it; the row keeps a name to halt it by.
  if (mRaysClone.empty()) mRaysClone = REWARD_RAYS_EMITTER;
}

// Rereads the models each time, so it serves both a new raid and a refresh of the same one.
void UIRaidDungeonListItem::Setup(int32_t raid_idn, bool selected) {
  mRaidIDN = raid_idn;
  mSelected = selected;
  m_SelectedFrame->set_alpha(selected ? 1.0f : 0.0f);
  HideDetails();
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
  // A raid without stage 1 is treated like an unknown one, since stage 1 is the fallback for
  // everything below. The row is left blank and blocked.
  if (raid == nullptr || raid->GetStage(1) == nullptr) {
    mShownStage = 0;
    m_BossNick->set_text("");
    m_BossName->set_text("");
    m_ListImage->UnSet();
    if (mCard) mCard->gameObject().SetActive(false);
    m_RewardListButton->SetActive(false);
    SetBlocked(true);
    SetRays(false);
    return;
  }
  const eRAID_CONTENT_TYPE type = raid->ContentType;
  // The crack boss shows the phase it has reached.
  const RaidStageInfo* stage = raid->GetStage(1);
  if (type == eRAID_CONTENT_TYPE::GuildCrackBoss) {
    if (const CS_GuildCrackBossRaidInfo* info =
            PlayerGuildData::Instance().FindCrackBossInfo(raid_idn)) {
      // A phase with no matching stage keeps stage 1.
      if (const RaidStageInfo* phase = raid->GetStage(info->current_phase)) stage = phase;
    }
  }
  mShownStage = stage->Stage;
  m_BossName->set_width(PlayerRaidData::IsStackDamageRaidContent(type) ? 276 : 378);
  m_BossNick->set_text(Text(PlayerRaidData::GetBossNickKey(raid->ID, stage->Stage)));
  m_BossName->set_text(Text(PlayerRaidData::GetBossNameKey(raid->ID, stage->Stage)));
  const URLData::ImageURL url =
      URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::ISIZE, stage->DungeonListImage);
  // The image is reloaded only when its tag changes, so a refresh leaves the picture alone.
  if (!m_ListImage->IsSetup() || m_ListImage->ImageTag() != url.tag) {
    m_ListImage->UnSet();
    m_ListImage->Setup(url.tag, url.url, url.path);
  }
  if (mCard) {
    const CardInfo* card = CardInfoManager::Instance().GetInfoByStrKey(stage->BossCardID);
    mCard->gameObject().SetActive(card != nullptr);
    if (card != nullptr) mCard->Setup(card);
  }
  // Unblocked is the starting point; the helpers below run later and may block the row again.
  SetBlocked(false);
  switch (type) {
    case eRAID_CONTENT_TYPE::GuildBoss:
      SetupGuildBoss(raid_idn);
      break;
    case eRAID_CONTENT_TYPE::PrisonBoss2:
    case eRAID_CONTENT_TYPE::PrisonBoss3:
      SetupOpenTime(raid_idn);
      break;
    case eRAID_CONTENT_TYPE::GuildCrackBoss:
      SetupCrackBoss(raid_idn);
      break;
    case eRAID_CONTENT_TYPE::GuildBoss2:
      SetupGuildBoss2(raid_idn);
      break;
    case eRAID_CONTENT_TYPE::InstanceBoss:
      // The helper only adds the paid badge; falling through gives the instance boss the same
      // account level check as the default types.
      SetupInstanceBoss(raid_idn);
      [[fallthrough]];
    default:
      SetBlocked(!raid->IsAvailableRaid(PlayerData::Instance().AccountLevel()));
      break;
  }
  // Rays already shown keep playing through a refresh.
  SetRays(mWantRays);
}

void UIRaidDungeonListItem::SetupGuildBoss(int32_t raid_idn) {
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const std::string title = Text("PAGE_RaidLobby_Content_GuildBoss_GuageTitle");
  const CS_GuildBossRaidValue* value = nullptr;
  for (const CS_GuildBossRaidValue& entry : guild.BossRaidValueList()) {
    // The search runs on to the end, so the last entry wins if a raid is listed twice.
    if (entry.raid_idn == raid_idn) value = &entry;
  }
  if (value != nullptr && PAGE_RaidLobby::IsGuildBossRaidOpen(raid_idn)) {
    const int32_t max = guild.GetGuildBossRaidRune(raid_idn);
    // Counts down what is left: with a maximum of 50 and 20 played, the gauge reads "30 / 50" at
    // 0.6. Playing beyond the maximum stops at 0.
    const int32_t left = std::max(0, max - value->played_guild_raid_rune);
    ShowGauge(title, Ratio(left, max), KVL::Format("{0} / {1}", left, max));
    StartCountdown(value->expire_time);
    return;
  }
  ShowGauge(title, 0.0f, "0 / 0");
  // While the raid is not open, the time label shows the configured opening length instead of a
  // countdown, or 0 minutes when the raid has no config.
  int32_t minutes = 0;
  for (const CS_GuildBossRaidConfig& config : guild.BossRaidConfigList()) {
    if (config.raid_idn == raid_idn) minutes = config.open_time_minutes;
  }
  m_TimeRoot->SetActive(true);
  m_TimeText->set_text(TolvTime::ParserMinutes(minutes, false));
  SetBlocked(true);
}

void UIRaidDungeonListItem::SetupOpenTime(int32_t raid_idn) {
  // Used without a null test, as Setup calls this only after finding the raid.
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
  const eRAID_CONTENT_TYPE type = raid->ContentType;
  const PlayerRaidData& raids = PlayerRaidData::Instance();
  // The two prison bosses have different config types but the same kind of list, so the loop below
  // works through a pointer to the list. It stays null without a config, and the list itself may
  // be absent; either way the description stays blank.
  const std::optional<std::vector<CS_RaidOpenTime>>* times = nullptr;
  if (type == eRAID_CONTENT_TYPE::PrisonBoss2) {
    if (const auto* config = raids.FindConfig<CS_PrisonBoss2Config>(type))
      times = &config->open_time_list;
  } else if (const auto* config = raids.FindConfig<CS_PrisonBoss3Config>(type)) {
    times = &config->open_time_list;
  }
  if (times != nullptr && *times) {
    for (const CS_RaidOpenTime& entry : **times) {
      if (entry.raid_idn == raid_idn) m_Description->set_text(Text(entry.description));
    }
  }
  SetBlocked(!raids.IsOpenRaid(type, raid_idn, TolvTime::REAL_TIME(), false));
}

void UIRaidDungeonListItem::SetupInstanceBoss(int32_t raid_idn) {
  const auto costs =
      PlayerRaidData::Instance().GetOpenCosts(eRAID_CONTENT_TYPE::InstanceBoss, raid_idn);
  if (!costs) return;
  for (const CS_RaidOpenCostData& cost : *costs) {
    // The first cost paid with a game item decides the badge. The number shown is how many the
    // player owns, not the price.
    if (cost.cost_data.reward_type != eREWARD_TYPE::GameItem) continue;
    m_PaidBadge->SetActive(true);
    m_PaidText->set_text(Text("PAGE_RaidLobby_Content_InstanceBoss_PaidGameItem",
                              PlayerData::Instance().GetHaveItemCount(cost.cost_data)));
    return;
  }
}

void UIRaidDungeonListItem::SetupCrackBoss(int32_t raid_idn) {
  // Tells Update to end this row as finished when its countdown runs out, instead of running Setup
  // again.
  mCrackBoss = true;
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const CS_GuildCrackBossRaidInfo* info = guild.FindCrackBossInfo(raid_idn);
  const float ratio = info != nullptr ? Ratio(info->boss_hp_current, info->boss_hp_max) : 0.0f;
  ShowGauge("", ratio, Percent(ratio));
  // If no battle supplies an end time, this minimum value lies in the past and the raid counts as
  // over.
  KVL::DateTime end = KVL::DateTime::MinValue();
  for (const CS_GuildBattleData& battle : guild.BattleInfoList()) {
    if (battle.battle_type == eGuildBattleType::GuildCrackBossRaid && battle.crack_boss_data)
      end = battle.crack_boss_data->end_time;
  }
  // A finish time at its minimum means the boss still stands. Missing raid info counts as
  // finished.
  const bool finished = info == nullptr || info->boss_finished_time != KVL::DateTime::MinValue();
  if (finished || end <= now) {
    ShowFinished();
    SetBlocked(true);
    return;
  }
  StartCountdown(end);
}

void UIRaidDungeonListItem::SetupGuildBoss2(int32_t raid_idn) {
  PlayerRaidData& raids = PlayerRaidData::Instance();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const auto* config = raids.FindConfig<CS_StackDamageRaidConfig>(eRAID_CONTENT_TYPE::GuildBoss2);
  m_RewardRoot->SetActive(true);
  // A full gauge is the default for a boss with no recorded state; the real health replaces it
  // further down.
  ShowGauge("", 1.0f, "100%");
  if (config == nullptr) {
    m_LockIcon->SetActive(true);
    SetBlocked(true);
    return;
  }
  const CS_StackDamageRaidInfoData& info = config->stack_damage_raid_info;
  if (const CS_StackDamageRaidData* raid = FindStackDamageRaid(*config, raid_idn)) {
    m_RewardIcon->SetupGachaIcon(raid->represent_gacha_idn);
    // Only notes the wish; Setup starts or halts the rays after this helper returns.
    mWantRays = raids.IsEnableGetRewardStackDamage(*raid, eRAID_CONTENT_TYPE::GuildBoss2, raid_idn);
  }
  const int season = GetCurrentSeason(
      info, now, static_cast<KVL::DayOfWeek>(PlayerData::Instance().GetStartWeek()));
  const CS_GuildBoss2BossStateData* state =
      PlayerGuildData::Instance().GetGuildBoss2State(season, raid_idn);
  if (state != nullptr) {
    const float ratio = Ratio(state->boss_hp, state->boss_hp_max);
    ShowGauge("", ratio, Percent(ratio));
  }
  // A defeated boss is finished whatever the hour, so that is tested first. Otherwise, with
  // opening at 10:00 and closing at 22:00, the row counts down to 10:00 at 9:00 and to 22:00 at
  // 15:00. When the first countdown ends, Update runs Setup again and the second begins.
  if (state != nullptr && state->battle_finish_time != KVL::DateTime::MinValue()) {
    ShowFinished();
    m_DeadBlock->SetActive(true);
  } else if (now < info.GetOpenTime(now)) {
    StartCountdown(info.GetOpenTime(now));
  } else if (now < info.GetCloseTime(now)) {
    StartCountdown(info.GetCloseTime(now));
  } else {
    // Closed for today: the finished look until the next opening.
    ShowFinished();
  }
  // Tested apart from the look chosen above, so a row can carry a countdown to its opening and a
  // lock together.
  if (!raids.IsOpenRaid(eRAID_CONTENT_TYPE::GuildBoss2, raid_idn, now, false)) {
    m_LockIcon->SetActive(true);
    SetBlocked(true);
  }
}

void UIRaidDungeonListItem::Update() {
  if (!mUseTimer) return;
  // Unscaled time keeps the countdown running when the game's time scale changes.
  tmp_one_sec += engine::Time::unscaledDeltaTime();
  if (tmp_one_sec < 1.0f) return;
  // Dropping the remainder causes no drift, as the text is worked out from the real clock at each
  // tick.
  tmp_one_sec = 0.0f;
  if (TolvTime::REAL_TIME() < mTimerEnd) {
    ShowCountdown();
    return;
  }
  // Cleared before Setup, which may start a new countdown and set it again.
  mUseTimer = false;
  if (mCrackBoss) {
    m_TimeRoot->SetActive(false);
    ShowFinished();
    SetBlocked(true);
    return;
  }
  Setup(mRaidIDN, mSelected);
}

void UIRaidDungeonListItem::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_SelectStage");
  if (mPage) mPage->OnDungeonSelected(mRaidIDN, false);
}

void UIRaidDungeonListItem::OnRewardClicked() {
  if (mPage) mPage->RunStackDamageRaidTakeReward(mRaidIDN);
}

void UIRaidDungeonListItem::OnRewardListClicked() {
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(mRaidIDN);
  if (raid == nullptr) return;
  // Collects the drop gachas of all stages and steps in the order first seen, without repeats or
  // ids of 0 and below: 5, 0, 5, 7 becomes 5, 7.
  std::vector<int> gachas;
  for (const RaidStageInfo* stage : raid->RaidStageList()) {
    for (const RaidStepInfo& step : stage->RaidStepList) {
      for (int gacha : step.RaidDropGachaList) {
        if (gacha > 0 && std::find(gachas.begin(), gachas.end(), gacha) == gachas.end())
          gachas.push_back(gacha);
      }
    }
  }
  std::vector<PopupGachaRewardItem> items;
  items.reserve(gachas.size());
  for (int gacha : gachas) items.emplace_back(eREWARD_TYPE::GachaIDN, gacha);
  POPUP_GachaRewardList::OpenPopupList(std::move(items), Text("PAGE_RaidLobby_Title_DestroyReward"),
                                       false, nullptr, "");
}
