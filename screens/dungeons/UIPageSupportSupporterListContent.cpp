#include "screens/dungeons/UIPageSupportSupporterListContent.h"

#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/CardInfoManager.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerFriendData.h"
#include "screens/dungeons/UIPageSupportSupporterList.h"
#include "ui/SoundPort.h"

bool UIPageSupportSupporterListContent::CheckEnableButton(const SupporterRecord& record, KVL::DateTime now) {
  if (const auto* friend_card = std::get_if<CS_SupportFriendCardData>(&record)) {
    return PlayerFriendData::Instance().IsSupportEnable(*friend_card, now);
  }
  if (std::holds_alternative<CS_SupportGMCardData>(record)) return PlayerDungeonData::Instance().IsGMSupportEnable(now);
  return true;
}

void UIPageSupportSupporterListContent::Init(UIPageSupportSupporterList& manager) { mManager = &manager; }

void UIPageSupportSupporterListContent::UnInit() { mCardData.reset(); }

void UIPageSupportSupporterListContent::Setup(const SupporterRecord& record, bool is_selected) {
  mCardData = record;
  mHasWaittime = false;
  mIsRestraint = false;
  m_PaymentRoot->SetActive(false);
  m_RestraintLabel->set_text(std::string());
  m_LeftTime->set_text(std::string());
  ButtonEnabled(true);
  const KVL::DateTime now = TolvTime::REAL_TIME();
  std::string name;
  if (const auto* f = std::get_if<CS_SupportFriendCardData>(&record)) {
    name = f->nickname;
    if (!CheckEnableButton(record, now)) {
      const int32_t wait = PlayerFriendData::Instance().FriendConfig().friend_support_timeout_minutes -
                           f->decrease_minutes_supported_time;
      mSupportWaitFinishTime = f->last_supported_time.AddMinutes(wait);
      ButtonEnabled(false);
    }
  } else if (const auto* gm = std::get_if<CS_SupportGMCardData>(&record)) {
    name = gm->nickname.empty() ? GlobalData::GetLocalizeText("PAGE_Support_FriendGMDefaultName") : gm->nickname;
    if (!CheckEnableButton(record, now)) {
      const PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
      mSupportWaitFinishTime = dungeon.m_LastGMSupportTime.AddMinutes(dungeon.m_GMSupportTimeoutMin);
      ButtonEnabled(false);
    }
  } else if (const auto* m = std::get_if<CS_SupportMercenaryCardData>(&record)) {
    name = m->nickname;
    m_PaymentRoot->SetActive(true);
    m_PaymentAmount->set_text(KVL::Format("{0:N0}", m->price_gold));
  } else if (const auto* g = std::get_if<CS_GuildSupportShortCardData>(&record)) {
    name = g->nickname;
  }
  const CS_CardBaseShortData& card = SupporterCard(record);
  if (name.empty()) name = PlayerCardData::GetName(card.card_idn);
  m_PlayerName->set_text(name);
  if (const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn)) {
    const std::string level = GlobalData::GetLocalizeText("COMMON_Level", card.level);
    m_CardName->set_text(card.enchant > 0 ? KVL::Format("{0} {1} (+{2})", level, PlayerCardData::GetName(card.card_idn),
                                                        static_cast<int>(card.enchant))
                                          : KVL::Format("{0} {1}", level, PlayerCardData::GetName(card.card_idn)));
    m_CardType->set_text(KVL::Format("{0} {1}", PlayerCardData::GetCardTypeName(info->GetMainCardType()),
                                     PlayerCardData::GetRaceName(info->RaceType)));
  } else {
    m_CardName->set_text("invalid");
    m_CardType->set_text("invalid");
  }
  if (mHasWaittime) ShowLeftTime();
  UpdateSelect(is_selected);
}

void UIPageSupportSupporterListContent::ButtonEnabled(bool enable) {
  m_SelectBtn->set_isEnabled(enable);
  mHasWaittime = !enable;
  // Only a row that waits out a cool-down has anything to do each frame.
  set_enabled(mHasWaittime);
  if (enable) m_LeftTime->set_text(std::string());
}

void UIPageSupportSupporterListContent::ShowLeftTime() {
  m_LeftTime->set_text(TolvTime::ParserShort(mSupportWaitFinishTime - TolvTime::REAL_TIME(), false));
}

void UIPageSupportSupporterListContent::SetRestraint(bool restraint) {
  mIsRestraint = restraint;
  if (restraint) {
    if (m_LeftTime->text().empty()) m_RestraintLabel->set_text(GlobalData::GetLocalizeText("PAGE_Support_Restraint"));
    m_SelectBtn->set_isEnabled(false);
  } else {
    m_RestraintLabel->set_text(std::string());
  }
}

void UIPageSupportSupporterListContent::UpdateSelect(bool selected) {
  // A row on cool-down or excluded here cannot take the selection.
  if (selected && (mHasWaittime || mIsRestraint)) return;
  m_Outline->set_activeIndex(selected ? 1 : 0);
  m_SelectText->set_text(GlobalData::GetLocalizeText(selected ? "PAGE_Support_SupportUnSelect" : "PAGE_Support_SupportSelect"));
}

void UIPageSupportSupporterListContent::OnClickCheck() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mIsRestraint || mHasWaittime || !mCardData || !mManager) return;
  mManager->OnSupportCardSelected(*mCardData);
}

void UIPageSupportSupporterListContent::Update() {
  if (!mHasWaittime || mIsRestraint) return;
  if (TolvTime::REAL_TIME() >= mSupportWaitFinishTime) {
    ButtonEnabled(true);
    return;
  }
  mOneSecond += engine::Time::unscaledDeltaTime();
  if (mOneSecond < 1.0f) return;
  mOneSecond = 0.0f;
  ShowLeftTime();
}
