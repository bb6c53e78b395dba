/*
 * Shows the guild's donation mileage with the reward of the current level, and lets a member
 * donate or take that reward. Refresh draws the tab from the player's guild data and keeps in
 * mIsRewardTakeEnable what the main button does next. Show asks the server for new figures and
 * draws again when they arrive; a click opens the donation popup, or requests the reward and plays
 * its effect as a task. Input is locked while a request is under way, so each way out has to
 * unlock it once.
 */
#include "screens/guild/UIPageGuildDonation.h"

#include <algorithm>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/URLData.h"
#include "data/GameItemInfoManager.h"
#include "data/InfoStatic.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/guild/POPUP_GuildPointDonation.h"
#include "ui/GachaScreensPort.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

}  // namespace

// Share of the level that is filled: 250 of 1000 gives 0.25. It is not capped, so 1200 of 1000
// gives 1.2. Dividing in double keeps the precision of large totals until the final float.
float UIPageGuildDonation::MileageRatio(const CS_GuildDonationMileageValueData& value) {
  // A level with nothing to complete has no fill to show (and no division to make).
  if (value.complete_value <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(value.current_value) /
                            static_cast<double>(value.complete_value));
}

void UIPageGuildDonation::Init(PAGE_Guild& page) {
  UIPageGuildTabBody::Init(page);
  m_Tab = eGuildUITab::Donation;
  m_DescriptionTabManager->Init(nullptr);
  m_LobbyIntroduce->Init(page);
  m_LobbyNotice->Init(page);
  SoundPort::Get().Load("UI_NewDungeon");
}

void UIPageGuildDonation::Begin() {
  UIPageGuildTabBody::Begin();
  m_DescriptionTabManager->Begin(nullptr);
  Refresh();
}

void UIPageGuildDonation::Show() {
  UIPageGuildTabBody::Show();
  if (mPageGuild && mPageGuild->m_GuildInfo) mPageGuild->m_GuildInfo->SetShow(true);
  Lock();
  C2G_GuildDonationInfoGet request;
  request.forced = !Guild().DonationConfig().has_value();
  engine::Ref<UIPageGuildDonation> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_GuildDonationInfoGet, G2C_GuildDonationInfoGetAck>(
          request, [self](const G2C_GuildDonationInfoGetAck& ack) {
            // Unlock comes before the check on self: the tab may be gone by the time the answer
            // comes, and input has to be freed either way.
            Unlock();
            if (!self) return;
            if (ack.result == eGuildResult::Success) {
              // Refresh takes nothing from the answer; it reads the player's guild data, which has
              // to hold the new figures by now.
              self->Refresh();
              return;
            }
            Guild().ShowError(ack.result, eGuildUserType::None);
            if (self->mPageGuild) self->mPageGuild->GetForceGuildInfo();
          });
  // Without a request there is no answer to unlock input, so it is done here.
  if (!sent) Unlock();
}

void UIPageGuildDonation::Hide() {
  UIPageGuildTabBody::Hide();
  m_LobbyNotice->InputDeSelect();
  m_LobbyIntroduce->InputDeSelect();
}

void UIPageGuildDonation::UnInit() {
  m_DescriptionTabManager->UnInit();
  m_RewardImageLoader->UnSet();
  SoundPort::Get().Unload("UI_NewDungeon");
  SoundPort::Get().DestroyEffect(kRewardEffect);
}

// Copes with missing data: without a current level it leaves the bar empty, clears the level's
// texts and offers the donation.
void UIPageGuildDonation::Refresh() {
  m_LobbyNotice->Refresh();
  m_LobbyIntroduce->Refresh();
  const CS_Guild_User* me = Guild().FindGuildUser(PlayerData::Instance().AccountPlayerIdx());
  if (me != nullptr && me->donation_time != KVL::DateTime::MinValue()) {
    m_LastDonationDateText->set_text(GlobalData::GetLocalizeText(
        "PAGE_Guild_LastDonatonTime_Prefix",
        GlobalData::GetLocalizeText("PAGE_Guild_LastDonatonTime_Time", me->donation_time)));
  } else {
    m_LastDonationDateText->set_text(
        GlobalData::GetLocalizeText("PAGE_Guild_LastDonatonTime_Prefix", "-"));
  }
  mIsRewardTakeEnable = false;
  const std::optional<CS_GuildDonationMileageValueData>& value =
      Guild().DonationMileageCurrentValue();
  // A level whose reward list is empty has no reward to name or picture to show.
  const bool has_reward = value && value->info_data && !value->info_data->reward_data_list.empty();
  if (value && value->info_data) {
    const URLData::ImageURL image = URLData::GetUIImage(value->info_data->reward_image_name);
    // Refresh can run many times for the same level; comparing tags keeps the picture from being
    // unloaded and loaded again each time.
    if (m_RewardImageLoader->ImageTag() != image.tag) {
      m_RewardImageLoader->UnSet();
      m_RewardImageLoader->Setup(image.tag, image.url, image.path);
    }
    m_RewardNameText->set_text(has_reward ? GlobalData::GetRewardNameText(
                                                &value->info_data->reward_data_list.front(), false)
                                          : std::string());
  } else {
    m_RewardImageLoader->UnSet();
    m_RewardNameText->set_text("");
  }
  if (!value) {
    m_MileageProgress->set_value(0.0f);
    m_MileageProgressText->set_text("");
    m_MileageLevelText->set_text("");
  } else {
    // A full bar is not enough: with 1000 of 1000 but is_donated false the button still offers a
    // donation.
    mIsRewardTakeEnable = value->is_donated && value->current_value >= value->complete_value;
    const float ratio = MileageRatio(*value);
    m_MileageProgress->set_value(ratio);
    const std::optional<CS_GuildDonationConfig>& config = Guild().DonationConfig();
    const bool detail =
        config && HasAnyFlag(config->value_flags, eGuildDonationValueFlag::ValueDetail);
    m_MileageProgressText->set_text(
        detail ? KVL::Format("{0} / {1}", value->current_value, value->complete_value)
               : KVL::Format("{0:P2} / 100%", ratio));
    m_MileageLevelText->set_text(
        GlobalData::GetLocalizeText("PAGE_Guild_DonationMileageTitle", value->level));
  }
  if (mIsRewardTakeEnable) {
    m_DonationBtnText->set_text(
        GlobalData::GetLocalizeText("PAGE_Guild_DonatonMileageRewardGetBtn"));
    m_RewardImageBackRay->set_alpha(1.0f);
    m_RewardImageBackRayTween->set_enabled(true);
    m_RewardImageBackRayTween->PlayForward();
    m_DonationBtn->set_activeIndex(1);
  } else {
    m_DonationBtnText->set_text(GlobalData::GetLocalizeText("PAGE_Guild_GPDonation"));
    // The tween is stopped before alpha is set, since a running one could write over the 0.
    m_RewardImageBackRayTween->set_enabled(false);
    m_RewardImageBackRay->set_alpha(0.0f);
    m_DonationBtn->set_activeIndex(0);
  }
}

void UIPageGuildDonation::OnDonationClicked() {
  if (!mIsRewardTakeEnable) {
    SoundPort::Get().PlayOneShot("UI_Button_A");
    if (!Guild().DonationConfig()) return;
    engine::Ref<UIPageGuildDonation> self(this);
    POPUP_GuildPointDonation::OpenPopup([self](int button, const ValueArray& params) {
      // Button 1 redraws the page. Button 2 may carry a result, which is shown as an error, and
      // then the guild data is fetched again; a player who is no longer a member goes to the main
      // page instead. Other buttons change nothing. The tab may be gone when the popup answers, so
      // the page is looked up here.
      PAGE_Guild* page = self ? self->mPageGuild.get() : nullptr;
      if (button == 1) {
        if (page) page->Refresh();
        return;
      }
      if (button != 2) return;
      const eGuildResult* result = params.empty() ? nullptr : params[0].As<eGuildResult>();
      if (result != nullptr) {
        Guild().ShowError(*result, eGuildUserType::None);
        if (*result == eGuildResult::IsNotMember) {
          PAGE_Guild::GotoMainPage();
          return;
        }
      }
      if (page) page->GetForceGuildInfo();
    });
    return;
  }
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const std::optional<CS_GuildDonationMileageValueData>& value =
      Guild().DonationMileageCurrentValue();
  // The level may have changed since the button was drawn; if it is no longer full, the tab is
  // drawn again and nothing is requested.
  if (!value || value->current_value < value->complete_value) {
    Refresh();
    return;
  }
  Lock();
  C2G_GuildDonationMileageRewardTake request;
  request.level = value->level;
  engine::Ref<UIPageGuildDonation> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildDonationMileageRewardTake,
                                               G2C_GuildDonationMileageRewardTakeAck>(
      request, [self](const G2C_GuildDonationMileageRewardTakeAck& ack) {
        if (!self) return Unlock();
        if (ack.result == eGuildResult::Success) {
          // Input stays locked on success. The task frees it after its wait for the effect, which
          // keeps the reward from being requested twice by a second tap.
          self->StartTask(self->DoMileageRewardTakeProcess(ack));
          return;
        }
        Unlock();
        Guild().ShowError(ack.result, eGuildUserType::None);
        if (self->mPageGuild) self->mPageGuild->GetForceGuildInfo();
      });
  if (!sent) Unlock();
}

// The answer is taken by value because the task runs on over many frames, after the callback that
// held the answer has returned.
engine::Task UIPageGuildDonation::DoMileageRewardTakeProcess(
    G2C_GuildDonationMileageRewardTakeAck ack) {
  SoundPort& fx = SoundPort::Get();
  fx.LoadEffectImmediate(kRewardEffect, m_EffectPanel->startingRenderQueue);
  co_await engine::NextFrame{};
  const float length = fx.PlayEffectEmitterStaticNameOn(kRewardEffect, "Act", "Act", 1.0f,
                                                        &m_EffectPanel->gameObject());
  fx.PlayOneShot("UI_NewDungeon");
  // Waits for the effect less its lead time: a length of 2.0 with 0.5 taken off gives 1.5 seconds.
  // An effect shorter than that lead gives 0, not a negative wait.
  co_await engine::WaitSeconds{std::max(0.0f, length - m_MileageEffectOffTime)};
  Unlock();
  // Both parts of the answer are optional: the first is applied to the player's data, the second
  // is presented on screen. The inner task is stepped once a frame until it ends, so the refresh
  // at the end waits for the presentation to finish.
  if (ack.reward_apply_data) PlayerData::Instance().ApplyReward(*ack.reward_apply_data);
  if (ack.real_reward_list) {
    engine::Task present = PlayerData::Instance().RealRewardProcess(
        *ack.real_reward_list, ack.reward_apply_data, false, eREWARD_EFFECT_ID::UI_GetItem, true);
    while (present.Step()) co_await engine::NextFrame{};
  }
  Refresh();
}

// Opens the list of what the level's first reward may contain, by its type. A plain item, a type
// without such a list or a level without rewards does nothing beyond the click sound.
void UIPageGuildDonation::OnRewardShowClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const std::optional<CS_GuildDonationMileageValueData>& value =
      Guild().DonationMileageCurrentValue();
  if (!value || !value->info_data || value->info_data->reward_data_list.empty()) return;
  const CS_RewardData& reward = value->info_data->reward_data_list.front();
  GachaScreensPort& popups = GachaScreensPort::Get();
  switch (reward.reward_type) {
    case eREWARD_TYPE::GameItem: {
      const GameItemInfo* item =
          GameItemInfoManager::Instance().GetInfoByIntKey(reward.reward_value);
      // Only boxes list what they hold.
      if (item == nullptr || (item->ItemType != eGameItemType::Openable &&
                              item->ItemType != eGameItemType::GiftSelect))
        return;
      popups.OpenGachaRewardListGameItem(
          item->ItemType, item->RewardType, static_cast<int32_t>(item->OptionValue),
          GameItemInfo::GetGameItemInfo(reward.reward_value,
                                        GameItemInfo::eGameItemInfoCategory::Name),
          nullptr);
      break;
    }
    case eREWARD_TYPE::GiftBox:
      popups.OpenGachaRewardList(
          eREWARD_TYPE::GiftBox, reward.reward_value,
          InfoStatic::GetGiftBoxInfo(reward.reward_value, InfoStatic::eGiftBoxCategory::Name,
                                     false),
          nullptr, "");
      break;
    case eREWARD_TYPE::GachaIDN:
      popups.OpenGachaRewardList(
          eREWARD_TYPE::GachaIDN, reward.reward_value,
          InfoStatic::GetGachaInfo(reward.reward_value, InfoStatic::eGachaInfoCategory::Name,
                                   false),
          nullptr, "");
      break;
    default:
      break;
  }
}

void UIPageGuildDonation::OnHelpTooltipClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(nullptr, {GlobalData::GetLocalizeText("PAGE_Guild_HelpTooltip_Donation")});
  record->SetCharacterSpacing(0.0f, 14.0f);
  record->SetFontSizes({28});
  // Ownership of the record passes to the manager here, so it must be fully set up before and not
  // used after.
  tooltips->Open(std::move(record));
}
