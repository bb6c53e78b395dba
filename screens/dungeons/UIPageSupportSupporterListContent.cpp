/*
 * Fills one row of the supporter list and runs its cool-down and select button. Setup stores the
 * record, clears the row's state, then branches on the record type; a friend, guild friend or GM
 * card that cannot be used yet goes through SetupWait, which starts the countdown and prepares the
 * ad. Update then counts down until the wait ends, while a click either hands the record to the
 * list at once or plays the ad, whose result arrives in ADResultCallback. The flags mHasWaittime,
 * mHasAdReward and mIsRestraint are shared by these paths and decide whether a row may be clicked
 * or shown as selected.
 */
#include "screens/dungeons/UIPageSupportSupporterListContent.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/CardInfoManager.h"
#include "engine/time/Time.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "platform/UIAdReward.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerMembershipData.h"
#include "screens/dungeons/PAGE_Support.h"
#include "screens/dungeons/UIPageSupportSupporterList.h"
#include "ui/PlayerPort.h"
#include "ui/SoundPort.h"
#include "ui/UIGameBuffTip.h"
#include "ui/UIIcon.h"
#include "ui/UI_CardSmall.h"

namespace {

// The membership type that AvailableBuff reports is dropped here. The flags are handed out only
// when the caller passes a pointer, as Setup does to keep them for the join popup.
bool FreeGMAvailable(int* type_flags = nullptr) {
  eMembershipType membership = eMembershipType::None;
  int flags = 0;
  const bool available = PlayerMembershipData::Instance().AvailableBuff(
      eMembershipBuffType::FreeSupportGM, membership, flags);
  if (type_flags != nullptr) *type_flags = flags;
  return available;
}

// Returns a pointer into the guild model's own member vector, or nullptr when no member has that
// account. Use it at once and do not store it, since a change to that vector can leave it
// dangling.
const CS_Guild_User* GuildMember(int64_t account_idx) {
  const std::vector<CS_Guild_User>& members = PlayerGuildData::Instance().GuildMemberList();
  const auto it = std::find_if(members.begin(), members.end(), [&](const CS_Guild_User& member) {
    return member.account_idx == account_idx;
  });
  return it != members.end() ? &*it : nullptr;
}

// The id test comes first, so an id of 0 or below counts as having no ad and the reward model is
// not asked.
bool AdEnabled(int32_t ad_idn) {
  return ad_idn > 0 && PlayerAdRewardData::Instance().IsAdEnabled(ad_idn) != eAdType::None;
}

}  // namespace

// Friend and guild friend cards are judged by their own models. Mercenary and guild support cards
// match none of the branches and are always selectable here.
bool UIPageSupportSupporterListContent::CheckEnableButton(const SupporterRecord& record,
                                                          KVL::DateTime now) {
  if (const auto* friend_card = std::get_if<CS_SupportFriendCardData>(&record)) {
    return PlayerFriendData::Instance().IsSupportEnable(*friend_card, now);
  }
  if (const auto* guild_friend = std::get_if<CS_SupportGuildFriendCardData>(&record)) {
    return PlayerGuildData::Instance().IsSupportEnable(*guild_friend, now);
  }
  if (std::holds_alternative<CS_SupportGMCardData>(record)) {
    // The membership buff is tested first and wins: with it, a GM card is selectable even while
    // the dungeon model still counts its cool-down.
    return FreeGMAvailable() || PlayerDungeonData::Instance().IsGMSupportEnable(now);
  }
  return true;
}

// Only friend and guild friend cards can be refused an ad here. A GM card falls through to true,
// which agrees with the fixed true that Setup passes to SetupWait for it.
bool UIPageSupportSupporterListContent::CheckEnableAD(const SupporterRecord& record,
                                                      KVL::DateTime now) {
  if (const auto* friend_card = std::get_if<CS_SupportFriendCardData>(&record)) {
    return PlayerFriendData::Instance().IsSupportADEnable(*friend_card, now);
  }
  if (const auto* guild_friend = std::get_if<CS_SupportGuildFriendCardData>(&record)) {
    return PlayerGuildData::Instance().IsSupportADEnable(*guild_friend, now);
  }
  return true;
}

// Call this before the row is used: without a manager, OnClickCheck and ADResultCallback return
// without selecting anything. The small card is looked up only while mCardSmall is empty, so a
// repeated Init keeps the one already found.
void UIPageSupportSupporterListContent::Init(UIPageSupportSupporterList& manager) {
  mManager = &manager;
  if (!mCardSmall && m_CardParent)
    mCardSmall = m_CardParent->GetComponentInChildren<UI_CardSmall>(true);
}

// Dropping the record also disarms an ad still running, because ADResultCallback ignores a result
// when mCardData is empty.
void UIPageSupportSupporterListContent::UnInit() {
  mCardData.reset();
}

void UIPageSupportSupporterListContent::SetupWait(KVL::DateTime finish, int32_t ad_idn,
                                                  const char* confirm_key, eSUPPORTER_TYPE type,
                                                  int64_t id, bool usable_ad) {
  mSupportWaitFinishTime = finish;
  // An ad counts only when its id is enabled and this row has an ad widget. The flag must be set
  // before ShowLeftTime, which uses it to choose where the time is written.
  mHasAdReward = AdEnabled(ad_idn) && m_AdReward;
  if (mHasAdReward) {
    // The ad may finish after the row is gone, so the callback holds a Ref and tests it before the
    // call. The last argument joins supporter type and id, so that a friend with id 42 and a guild
    // friend with id 42 give different texts.
    engine::Ref<UIPageSupportSupporterListContent> self(this);
    m_AdReward->Setup(
        confirm_key, std::string(), std::nullopt, ad_idn,
        PlayerAdRewardData::Instance().IsAdEnabled(ad_idn),
        [self](bool success, bool got_reward) {
          if (self) self->ADResultCallback(success, got_reward);
        },
        nullptr, nullptr, KVL::Format("{0}:{1}", KVL::EnumText::ToString(type), id));
  }
  ButtonEnabled(false, mHasAdReward, usable_ad);
  ShowLeftTime();
}

void UIPageSupportSupporterListContent::Setup(const SupporterRecord& record, bool is_selected) {
  // Everything the previous record may have left is reset before the branches, which then switch
  // on only what their type needs. The row starts as enabled without a wait, and SetupWait
  // overrides that where required.
  mCardData = record;
  m_PaymentRoot->SetActive(false);
  m_RestraintLabel->set_text(std::string());
  m_LeftTime->set_text(std::string());
  if (m_MembershipRoot) m_MembershipRoot->SetActive(false);
  mHasAdReward = false;
  mHasWaittime = false;
  mIsRestraint = false;
  mNeedJoinMembership = false;
  ButtonEnabled(true, false, false);
  const KVL::DateTime now = TolvTime::REAL_TIME();
  std::string name;
  int32_t badge = 0;
  if (const auto* f = std::get_if<CS_SupportFriendCardData>(&record)) {
    name = f->nickname;
    badge = f->season_badge_idn;
    if (!CheckEnableButton(record, now)) {
      const CS_FriendConfig config = PlayerFriendData::Instance().FriendConfig();
      // The wait is the configured timeout less the minutes already taken off for this friend.
      // With a timeout of 60 and a decrease of 15, the row opens 45 minutes after the last use.
      SetupWait(f->last_supported_time.AddMinutes(config.friend_support_timeout_minutes -
                                                  f->decrease_minutes_supported_time),
                config.ad_idn, "PAGE_Support_AdRewardGMSupportConfirm", eSUPPORTER_TYPE::Friend,
                f->friend_idx, CheckEnableAD(record, now));
    }
  } else if (const auto* g = std::get_if<CS_SupportGuildFriendCardData>(&record)) {
    // A guild friend's name and badge come from the member list. If the account is not in it, the
    // name stays empty and the badge 0, so the card's name is shown below and the badge icon is
    // hidden.
    if (const CS_Guild_User* member = GuildMember(g->guild_friend_idx)) {
      name = member->nickname;
      badge = member->season_badge_idn;
    }
    if (!CheckEnableButton(record, now)) {
      const CS_GuildFriendsConfig& config =
          PlayerGuildData::Instance().GuildConfig().friends_config;
      SetupWait(g->GetEnableSupportTime(config.support_timeout_minutes), config.ad_idn,
                "PAGE_Support_AdRewardSupportConfirm", eSUPPORTER_TYPE::GuildFriend,
                g->guild_friend_idx, CheckEnableAD(record, now));
    }
  } else if (const auto* gm = std::get_if<CS_SupportGMCardData>(&record)) {
    name = gm->nickname.empty() ? GlobalData::GetLocalizeText("PAGE_Support_FriendGMDefaultName")
                                : gm->nickname;
    if (!CheckEnableButton(record, now)) {
      const PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
      // A GM offer's ad is always usable: the ad widget keeps its own count and cool-time.
      SetupWait(dungeon.m_LastGMSupportTime.AddMinutes(dungeon.m_GMSupportTimeoutMin), gm->ad_idn,
                "PAGE_Support_AdRewardGMSupportConfirm", eSUPPORTER_TYPE::GM, 0, true);
    }
    // The membership face depends on the buff being defined, not on the cool-down, so it also
    // appears on a GM card that can be used now. When the buff is not available, the text becomes
    // the offer to join and OnMembershipClick starts to respond.
    if (PlayerMembershipData::Instance().GetMembershipBuff(eMembershipBuffType::FreeSupportGM) !=
            nullptr &&
        m_MembershipRoot) {
      m_MembershipRoot->SetActive(true);
      const bool available = FreeGMAvailable(&mMembershipFlags);
      mNeedJoinMembership = !available;
      if (m_MembershipText) {
        m_MembershipText->set_text(GlobalData::GetLocalizeText(
            available ? "PAGE_Support_EnableFreeGMSupport" : "PAGE_Support_NeedJoinMembership"));
      }
    }
  } else if (const auto* m = std::get_if<CS_SupportMercenaryCardData>(&record)) {
    name = m->nickname;
    eGameBuffType modeBuff = eGameBuffType::None;
    // A missing manager or page is treated as no battle mode, which ends in the default case and
    // shows the price without a tip.
    switch (mManager && mManager->PageSupport() ? mManager->PageSupport()->BattleMode()
                                                : eBattleMode::_None_) {
      case eBattleMode::WorldDungeon:
      case eBattleMode::HeavenialDungeon:
        modeBuff = eGameBuffType::WorldDungeonMercenaryDiscount;
        break;
      case eBattleMode::EventDungeon:
        modeBuff = eGameBuffType::EventDungeonMercenaryDiscount;
        break;
      case eBattleMode::SoulTower2:
        modeBuff = eGameBuffType::SoulTower2MercenaryDiscount;
        break;
      default:
        break;
    }
    m_PaymentRoot->SetActive(true);
    m_PaymentAmount->set_text(KVL::Format("{0:N0}", m->price_gold));
    // Other contents than these show the price without a tip.
    if (modeBuff != eGameBuffType::None) {
      // The tip is given two buff types, the discount for all mercenaries and the one of the
      // current mode.
      const std::vector<eGameBuffType> buffs{eGameBuffType::AllMercenaryDiscount, modeBuff};
      UIGameBuffTip::CheckGameBuffTip(m_PaymentAmount.get(), m->price_gold, false, &buffs);
    }
  } else if (const auto* s = std::get_if<CS_GuildSupportShortCardData>(&record)) {
    name = s->nickname;
  }
  const CS_CardBaseShortData& card = SupporterCard(record);
  // The last fallback for all record types: an owner without a name is shown under the name of the
  // card.
  if (name.empty()) name = PlayerCardData::GetName(card.card_idn);
  m_PlayerName->set_text(name);
  if (UIIcon* icon = m_BadgeIcon.get()) {
    const std::string id = badge > 0 ? PlayerPort::Get().BadgeIconID(badge) : std::string();
    icon->gameObject().SetActive(!id.empty());
    if (!id.empty()) icon->SetupBadgeIcon(id);
  }
  if (m_NameTable) m_NameTable->Reposition();
  if (const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn)) {
    if (UI_CardSmall* small = mCardSmall.get()) small->Setup(card);
    const std::string level = GlobalData::GetLocalizeText("COMMON_Level", card.level);
    // The enchant suffix appears only above 0: a card with enchant 3 ends in (+3), one with
    // enchant 0 has just level and name.
    m_CardName->set_text(
        card.enchant > 0
            ? KVL::Format("{0} {1} (+{2})", level, PlayerCardData::GetName(card.card_idn),
                          static_cast<int>(card.enchant))
            : KVL::Format("{0} {1}", level, PlayerCardData::GetName(card.card_idn)));
    m_CardType->set_text(KVL::Format("{0} {1}",
                                     PlayerCardData::GetCardTypeName(info->GetMainCardType()),
                                     PlayerCardData::GetRaceName(info->RaceType)));
  } else {
    m_CardName->set_text("invalid");
    m_CardType->set_text("invalid");
  }
  // This must stay last, because UpdateSelect refuses a selection by the wait and ad flags that
  // the branches above have set.
  UpdateSelect(is_selected);
}

// Call it after Setup, which hides the payment face again. Unlike the mercenary branch, it passes
// only the one buff its caller names.
void UIPageSupportSupporterListContent::SetupPriceGold(int32_t price, eGameBuffType buff) {
  m_PaymentRoot->SetActive(true);
  m_PaymentAmount->set_text(KVL::Format("{0:N0}", price));
  const std::vector<eGameBuffType> buffs{buff};
  UIGameBuffTip::CheckGameBuffTip(m_PaymentAmount.get(), price, false, &buffs);
}

// With enable false the faces follow has_ad, but the button also needs usable_ad: (false, true,
// false) shows the ad face with the button off. mHasAdReward is not changed here, so callers that
// end a wait clear it themselves.
void UIPageSupportSupporterListContent::ButtonEnabled(bool enable, bool has_ad, bool usable_ad) {
  mLastUseableAD = usable_ad;
  if (enable) {
    if (m_NormalFace) m_NormalFace->SetActive(true);
    if (m_AdFace) m_AdFace->SetActive(false);
    m_SelectBtn->set_isEnabled(true);
    m_LeftTime->set_text(std::string());
    mHasWaittime = false;
  } else {
    if (m_NormalFace) m_NormalFace->SetActive(!has_ad);
    if (m_AdFace) m_AdFace->SetActive(has_ad);
    m_SelectBtn->set_isEnabled(has_ad && usable_ad);
    mHasWaittime = true;
  }
  // Only a row that waits out a cool-down has anything to do each frame.
  set_enabled(mHasWaittime);
}

void UIPageSupportSupporterListContent::ShowLeftTime() {
  const std::string left =
      TolvTime::ParserShort(mSupportWaitFinishTime - TolvTime::REAL_TIME(), false);
  // The time is written in one place only. With an ad it goes to the ad widget and m_LeftTime is
  // emptied, which also leaves room for the restraint text.
  if (mHasAdReward) {
    m_LeftTime->set_text(std::string());
    m_AdReward->SetText(left);
  } else {
    m_LeftTime->set_text(left);
  }
}

// Call it after Setup, which clears the mark and enables the button. A time left in m_LeftTime
// takes precedence over the restraint text, but the button is switched off in both cases.
void UIPageSupportSupporterListContent::SetRestraint(bool restraint) {
  mIsRestraint = restraint;
  if (restraint) {
    if (m_LeftTime->text().empty())
      m_RestraintLabel->set_text(GlobalData::GetLocalizeText("PAGE_Support_Restraint"));
    m_SelectBtn->set_isEnabled(false);
  } else {
    m_RestraintLabel->set_text(std::string());
  }
}

void UIPageSupportSupporterListContent::UpdateSelect(bool selected) {
  // A row on cool-down without an ad, or excluded here, cannot take the selection.
  if (selected && ((mHasWaittime && !mHasAdReward) || mIsRestraint)) return;
  // Only a selection can be refused above, so a call with false always gets here and resets the
  // row's look.
  const int state = selected ? 1 : 0;
  if (m_SelectSprite) m_SelectSprite->set_activeIndex(state);
  if (m_SelectIcon) m_SelectIcon->set_activeIndex(state);
  m_Outline->set_activeIndex(state);
  m_SelectText->set_text(GlobalData::GetLocalizeText(selected ? "PAGE_Support_SupportUnSelect"
                                                              : "PAGE_Support_SupportSelect"));
}

// The click sound comes before the checks, so a click that is then refused is still heard.
void UIPageSupportSupporterListContent::OnClickCheck() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mIsRestraint || !mManager) return;
  if (mHasWaittime && !mHasAdReward) return;
  if (!mHasAdReward) {
    if (mCardData) mManager->OnSupportCardSelected(*mCardData);
    return;
  }
  // The ad ends the cool-down; its result selects the row.
  if (mCardData && CheckEnableAD(*mCardData, TolvTime::REAL_TIME())) m_AdReward->OnAdClicked();
}

// The cool-down is checked again after the ad, since the player models decide whether it has
// ended. If they still refuse the record, the row is rebuilt unselected with its current wait;
// otherwise the wait is cleared and the record goes to the list.
void UIPageSupportSupporterListContent::ADResultCallback(bool success, bool got_reward) {
  if (!success || !got_reward || !mCardData || !mManager) return;
  if (!CheckEnableButton(*mCardData, TolvTime::REAL_TIME())) {
    Setup(*mCardData, false);
    return;
  }
  mHasAdReward = false;
  ButtonEnabled(true, false, false);
  mManager->OnSupportCardSelected(*mCardData);
}

void UIPageSupportSupporterListContent::OnMembershipClick() {
  if (!mNeedJoinMembership) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  PlayerMembershipData::Instance().OpenPopupMessageJoinMembership(mMembershipFlags);
}

void UIPageSupportSupporterListContent::Update() {
  // A restrained row stops here even when its wait runs out, because ButtonEnabled(true) would
  // switch on the button that SetRestraint turned off.
  if (!mHasWaittime || mIsRestraint) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // The end of the wait is tested on every frame, so the row opens without waiting for the next
  // one-second refresh.
  if (now >= mSupportWaitFinishTime) {
    mHasAdReward = false;
    ButtonEnabled(true, false, false);
    return;
  }
  // The text and the ad state are refreshed about once a second. The sum restarts from 0 and drops
  // any excess: with frames of 0.4 seconds, the refresh comes every third frame, after 1.2
  // seconds.
  mOneSecond += engine::Time::unscaledDeltaTime();
  if (mOneSecond < 1.0f) return;
  mOneSecond = 0.0f;
  if (mHasAdReward && mCardData) {
    const bool usable =
        std::holds_alternative<CS_SupportGMCardData>(*mCardData) || CheckEnableAD(*mCardData, now);
    // The faces and the button are set again only when the ad's usability has changed since the
    // last ButtonEnabled call.
    if (usable != mLastUseableAD) ButtonEnabled(false, true, usable);
  }
  ShowLeftTime();
}
