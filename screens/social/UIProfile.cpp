/*
 * Shows the player's account block (nickname, level, experience, picture) and a grid of timed buff
 * icons. Init collects the icons from the grid, Begin fills the block and registers for account
 * changes, and UnInit releases both. UpdateGameBuffs hands out the icon slots from the front, with
 * addiction protection taking the first one when it is enabled. Each icon then runs by itself:
 * once a second it drops expired buffs, updates its open tooltip and, when its last buff has
 * ended, asks the block to empty it. The account and buff singletons are the shared source of the
 * data.
 */
#include "screens/social/UIProfile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/TolvTime.h"
#include "base/URLData.h"
#include "data/CardInfoManager.h"
#include "data/LocalizeText.h"
#include "engine/time/Time.h"
#include "engine/ui/YarrowTools.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerProfileData.h"
#include "screens/home/PAGE_Main.h"
#include "startup/POPUP_Nickname.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

void SoundA() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}

// DateTime's MinValue marks a buff without an end, so such a buff must never be compared with the
// current time.
bool HasEndTime(const CS_GameBuffData& buff) {
  return buff.end_time != KVL::DateTime::MinValue();
}

// The open tooltip's record, or null when the manager refused it.
TooltipDynamicTextProperty* Opened(TooltipDynamicTextProperty* record) {
  TooltipManager* manager = TooltipManager::Instance();
  const Tooltip* layer = manager != nullptr ? manager->FirstLayer() : nullptr;
  // Only the address is compared. The record's ownership has already passed to the manager, so it
  // must not be read before this check succeeds.
  return layer != nullptr && layer->CurrentProperty() == record ? record : nullptr;
}

}  // namespace

// ---- a game-buff icon

void UIInGameBuffIcon::Init(UIProfile& profile) {
  mUIProfile = &profile;
  // Hidden until Setup or SetupAddictionProtect gives the icon something to show.
  gameObject().SetActive(false);
}

void UIInGameBuffIcon::UnInit() {
  mBuffList.clear();
  mTooltipProperty = nullptr;
  mUIProfile = nullptr;
  mHasTimeUpdate = false;
}

void UIInGameBuffIcon::ShowAlarm(bool show) {
  m_Alarm->set_alpha(show ? 1.0f : 0.0f);
  m_AlarmTween->set_enabled(show);
  if (show) m_AlarmTween->PlayForward();
}

void UIInGameBuffIcon::Setup(eGameBuffIconCategory category, std::vector<CS_GameBuffData> buffs) {
  mUseAddictionProtect = false;
  mCategory = category;
  mBuffList = std::move(buffs);
  // Update does nothing for an icon whose buffs all lack an end time.
  mHasTimeUpdate = std::any_of(mBuffList.begin(), mBuffList.end(), HasEndTime);
  // The none category serves as the empty state; Empty relies on this branch to hide the icon.
  if (category == eGameBuffIconCategory::none) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  m_Icon->SetupGameBuffIcon(
      KVL::EnumText::ToString(category),
      PlayerMembershipData::Instance().GetCurrentMembershipType(eMembershipGroup::Membership));
  // One new or changed buff is enough to light the alarm for the whole category.
  ShowAlarm(std::any_of(mBuffList.begin(), mBuffList.end(), [](const CS_GameBuffData& buff) {
    return buff.update_type != eGameBuffUpdateType::None;
  }));
}

void UIInGameBuffIcon::Empty() {
  Setup(eGameBuffIconCategory::none, {});
  mHasTimeUpdate = false;
}

void UIInGameBuffIcon::SetupAddictionProtect() {
  mUseAddictionProtect = true;
  mHasTimeUpdate = true;
  mCategory = eGameBuffIconCategory::none;
  // The list must be empty here, because OnTooltip looks at the buffs first and would otherwise
  // show their tooltip.
  mBuffList.clear();
  gameObject().SetActive(true);
  RefreshAddictionInfo(true);
  PlayerData& account = PlayerData::Instance();
  if (account.HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3::AddictionProtectStepReset)) {
    // Clears just the reset bit and keeps the other flags, so one step reset lights the alarm once
    // and not again at the next setup.
    account.CheckUpdateDataFlag3 = static_cast<eCheckUpdateDataFlag3>(
        static_cast<uint32_t>(account.CheckUpdateDataFlag3) &
        ~static_cast<uint32_t>(eCheckUpdateDataFlag3::AddictionProtectStepReset));
    ShowAlarm(true);
  } else {
    ShowAlarm(false);
  }
}

void UIInGameBuffIcon::RefreshAddictionInfo(bool setup) {
  PlayerData& account = PlayerData::Instance();
  tmpAddictionNextStepTime = account.AddictionRefreshInfo();
  const int32_t step = account.tmpAddictionCurrStep;
  m_Icon->SetupAddictionProtectIcon(step);
  // Compared before the old step is overwritten. Moving from step 1 to 2 lights the alarm; during
  // setup the caller decides about the alarm itself.
  if (!setup && step != tmpAddictionCurrStep) ShowAlarm(true);
  tmpAddictionCurrStep = step;
}

void UIInGameBuffIcon::CloseTooltip() {
  // The manager is shared, so it is told to close only when this icon has a tooltip open;
  // otherwise a tooltip of something else would be closed.
  if (mTooltipProperty == nullptr) return;
  mTooltipProperty = nullptr;
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Close();
}

void UIInGameBuffIcon::OpenBuffTooltip() {
  TooltipManager* manager = TooltipManager::Instance();
  if (manager == nullptr) return;
  std::string sub;
  const std::string title = PlayerGameBuffData::GameBuffTooltip(mCategory, mBuffList, sub);
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  engine::Ref<UIInGameBuffIcon> self(this);
  record->Setup(m_IconWidget.get(),
                [self] {
                  // Runs through the Ref, since the tooltip can outlive the icon. Clearing the
                  // pointer stops Update from writing to a closed tooltip.
                  if (self) self->mTooltipProperty = nullptr;
                },
                {title, sub});
  record->SetFontSizes({36, 28});
  record->SetCharacterSpacing(0.0f, 4.0f);
  // The address is taken before the move, because the local handle gives up the record when it is
  // passed to Open.
  TooltipDynamicTextProperty* opened = record.get();
  manager->Open(std::move(record));
  mTooltipProperty = Opened(opened);
}

void UIInGameBuffIcon::OnTooltip(bool show) {
  // Only the opening is handled here; the pointer is cleared by the tooltip's own callback or by
  // CloseTooltip.
  if (!show) return;
  if (!mBuffList.empty()) {
    // Opening the tooltip counts as having seen the news, so the alarm goes out.
    m_AlarmTween->set_enabled(false);
    m_Alarm->set_alpha(0.0f);
    SoundPort::Get().PlayOneShot("UI_ToolTip");
    OpenBuffTooltip();
  } else if (mUseAddictionProtect) {
    m_AlarmTween->set_enabled(false);
    m_Alarm->set_alpha(0.0f);
    engine::Ref<UIInGameBuffIcon> self(this);
    mTooltipProperty = PlayerData::Instance().AddictionTooltipCreate(m_IconWidget.get(), [self] {
      if (self) self->mTooltipProperty = nullptr;
    });
  }
}

void UIInGameBuffIcon::Update() {
  if (!mHasTimeUpdate) return;
  // Unscaled time keeps the countdown running when the game is paused or slowed.
  tmpSeconds += engine::Time::unscaledDeltaTime();
  if (tmpSeconds < 1.0f) return;
  // The remainder is dropped: 0.9 s plus a frame of 0.25 s triggers one check, and counting starts
  // again from 0.
  tmpSeconds = 0.0f;
  // Must come before the tooltip test, because it can close the tooltip and set the pointer to
  // null.
  CheckRemoveExpired();
  if (mTooltipProperty == nullptr) return;
  if (mUseAddictionProtect) {
    PlayerData::Instance().AddictionTooltipUpdate(mTooltipProperty);
  } else if (!mBuffList.empty()) {
    std::string sub;
    const std::string title = PlayerGameBuffData::GameBuffTooltip(mCategory, mBuffList, sub);
    mTooltipProperty->UpdateText({title, sub});
  }
}

void UIInGameBuffIcon::CheckRemoveExpired() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mUseAddictionProtect) {
    // MinValue means that no next step is scheduled. Without this test it would count as long past
    // and refresh every second.
    if (tmpAddictionNextStepTime != KVL::DateTime::MinValue() && tmpAddictionNextStepTime <= now) {
      CloseTooltip();
      RefreshAddictionInfo(false);
    }
    return;
  }
  if (mBuffList.empty()) return;
  std::erase_if(mBuffList, [&](const CS_GameBuffData& buff) {
    // A buff ending at exactly the current time is removed; one without an end time stays.
    return HasEndTime(buff) && buff.end_time <= now;
  });
  PlayerGameBuffData::Instance().RemoveExpiredBuff();
  // Recomputed because the last timed buff may be gone while permanent ones remain, and then the
  // checks can stop.
  mHasTimeUpdate = std::any_of(mBuffList.begin(), mBuffList.end(), HasEndTime);
  if (!mBuffList.empty()) return;
  CloseTooltip();
  mBuffList.clear();
  // Goes through the block instead of hiding itself, so that the grid closes the gap.
  if (mUIProfile) mUIProfile->GameBuffRemove(*this);
}

// ---- the block

void UIProfile::Init() {
  mGameBuffIconList.clear();
  engine::Transform& grid = m_GameBuffGrid->transform();
  for (int i = 0; i < grid.childCount(); ++i) {
    // Children without the icon component are skipped. The order of the children becomes the slot
    // order used by UpdateGameBuffs.
    if (auto* icon = grid.GetChild(i)->gameObject().GetComponent<UIInGameBuffIcon>()) {
      icon->Init(*this);
      mGameBuffIconList.emplace_back(icon);
    }
  }
  m_GameBuffGrid->Reposition();
  YarrowTools::SetActive(&m_FoldButton->gameObject(), false);
}

void UIProfile::Begin() {
  const CS_GameConfig_NicknameConfig& names = PlayerData::Instance().mGameConfig().nickname_config;
  if (HasAnyFlag(names.flags, eNicknameChangeFlag::DisableChange)) {
    // The x width applies when the change button is hidden, the y width when it is shown.
    m_AccountNickname->set_width(static_cast<int>(m_AccountNicknameWidths.x));
    m_AccountNicknameChangeBtn->set_alpha(0.0f);
  } else {
    m_AccountNickname->set_width(static_cast<int>(m_AccountNicknameWidths.y));
    m_AccountNicknameChangeBtn->set_alpha(1.0f);
  }
  UpdateValue();
  engine::Ref<UIProfile> self(this);
  // A single callback slot: assigning replaces the previous handler, and UnInit clears it.
  PlayerData::Instance().UpdateAccount = [self] {
    if (self) self->UpdateValue();
  };
  m_ProfileImage->m_DefaultImageResourcePath = "Images/user_profile_default";
  UpdateProfileImage();
  const bool profiles = PlayerProfileData::Instance().ProfileAvailable();
  // Exactly one of the two buttons is visible: the profile popup when profiles are available, else
  // the plain nickname edit.
  m_NicknameEditBtnWidget->set_alpha(profiles ? 0.0f : 1.0f);
  m_ProfilePopupBtnWidget->set_alpha(profiles ? 1.0f : 0.0f);
}

void UIProfile::UnInit() {
  for (engine::Ref<UIInGameBuffIcon>& icon : mGameBuffIconList) {
    if (icon) icon->UnInit();
  }
  mGameBuffIconList.clear();
  PlayerData::Instance().UpdateAccount = nullptr;
  m_ProfileImage->UnSet();
}

float UIProfile::LevelProgress() {
  const float f = PlayerData::Instance().GetAccountNextLevelExpAmount();
  // A division by a zero amount can give NaN (0/0) or infinity (5/0). They become 0 and 1, so
  // neither reaches the gauge or the position of the shine.
  if (std::isnan(f)) return 0.0f;
  if (std::isinf(f) && f > 0.0f) return 1.0f;
  return f;
}

void UIProfile::UpdateValue() {
  PlayerData& account = PlayerData::Instance();
  m_AccountNickname->set_text(account.AccountNickName());
  m_AccountLevel->set_text(std::to_string(account.AccountLevel()));
  const float f = LevelProgress();
  m_AccountExpGauge->set_fillAmount(account.IsMaxAccountLevel() ? 1.0f : f);
  engine::Vector3 at = m_Shining->transform().localPosition();
  // Puts the shine at the end of the filled part: a progress of 0.25 on a gauge 400 wide gives x =
  // 100.
  at.x = f * static_cast<float>(m_AccountExpGauge->width());
  m_Shining->transform().set_localPosition(at);
  UpdateEXP();
}

void UIProfile::UpdateEXP() {
  PlayerData& account = PlayerData::Instance();
  const bool max = account.IsMaxAccountLevel();
  if (mbShowLevelOnPercent) {
    if (max) {
      m_AccountExpText->SetText("Main_MAXLevel");
    } else {
      m_AccountExpText->UpdateText(WQX_Text::PercentDetailString(LevelProgress(), 2));
    }
  } else {
    // At the maximum level there is no next level, so the amount left is given as 0.
    m_AccountExpText->SetText(
        "Main_LeftExp", std::vector<LocalizeText::Param>{max ? 0 : account.GetLeftExpOnLevelUp()});
  }
}

void UIProfile::OnClickGuage() {
  SoundA();
  // The same text switches between percent and remaining experience; UpdateValue keeps the chosen
  // form through UpdateEXP.
  mbShowLevelOnPercent = !mbShowLevelOnPercent;
  UpdateEXP();
}

void UIProfile::UpdateProfileImage() {
  if (const CardInfo* card =
          CardInfoManager::Instance().GetInfoByIntKey(PlayerData::Instance().AccountKeyCardIDN)) {
    const URLData::ImageURL image =
        URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID);
    // UpdateProfileImage can run again with the same card; a matching tag skips the reload.
    if (m_ProfileImage->ImageTag() != image.tag) {
      m_ProfileImage->UnSet();
      m_ProfileImage->Setup(image.tag, image.url, image.path);
    }
    return;
  }
  m_ProfileImage->UnSet();
  m_ProfileImage->Setup(std::string(), std::string());
}

void UIProfile::OnNicknameClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* manager = TooltipManager::Instance();
  if (manager == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(m_AccountNickname.get(), {PlayerData::Instance().AccountNickName()});
  record->SetCharacterSpacing(0.0f, 4.0f);
  manager->Open(std::move(record));
}

void UIProfile::OnNicknameChangeClicked() {
  SoundA();
  const auto& cost = PlayerData::Instance().mGameConfig().nickname_config.change_cost_point;
  // Without a configured cost, the click only plays the sound.
  if (cost) POPUP_Nickname::OpenPopupChangeByCostPoint(*cost, nullptr);
}

void UIProfile::OnProfileClick() {
  if (PAGE_Main* page = PAGE_Main::Current()) page->OnProfileClick(m_ProfileTooltipWidget.get());
}

void UIProfile::OnPopupProfileClicked() {
  SoundA();
  PlayerProfileData::Instance().OpenPopupProfile();
}

void UIProfile::UpdateGameBuffs() {
  size_t i = 0;
  PlayerData& account = PlayerData::Instance();
  if (account.HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3::AddictionProtectEnabled) &&
      !mGameBuffIconList.empty()) {
    // Protection takes slot 0, so buffs start at slot 1 and one fewer fits before the row
    // overflows.
    mGameBuffIconList[0]->SetupAddictionProtect();
    i = 1;
  }
  PlayerGameBuffData& buffs = PlayerGameBuffData::Instance();
  if (buffs.IsEmpty()) return;
  bool overflow = false;
  // Categories are visited in enum order, so that order decides which buffs get the front slots.
  for (const auto& [name, category] : KVL::EnumNames<eGameBuffIconCategory>::Entries) {
    (void)name;
    if (i >= mGameBuffIconList.size()) break;
    const std::optional<std::vector<CS_GameBuffData>> list =
        buffs.GetGameBuff(category, !PlayerGameBuffData::IsDungeonCategory(category));
    // An empty category uses no slot, which keeps the icons free of gaps.
    if (!list || list->empty()) continue;
    UIInGameBuffIcon& icon = *mGameBuffIconList[i];
    if (i < static_cast<size_t>(MAX_SHOW_SHORT_BUFF_ICON)) {
      icon.Setup(category, *list);
    } else {
      // With a limit of 3 and protection in slot 0, two categories fill slots 1 and 2 and the
      // third, in slot 3, sets this. It is set even when folded, or the button to unfold would
      // disappear.
      overflow = true;
      if (mIsfolded) {
        icon.Empty();
      } else {
        icon.Setup(category, *list);
      }
    }
    ++i;
  }
  YarrowTools::SetActive(&m_FoldButton->gameObject(), overflow);
  if (overflow)
    m_FoldArrowIcon->set_flip(mIsfolded ? UIBasicSprite::Flip::Nothing
                                        : UIBasicSprite::Flip::Horizontally);
  // Must follow the loop: Setup reads the update types to light the alarms, and resetting them
  // earlier would lose the news.
  buffs.ResetBuffUpdateType();
  m_GameBuffGrid->Reposition();
}

void UIProfile::OnFoldBuffIconClick() {
  SoundA();
  // Set before UpdateGameBuffs, whose Reposition call then moves the icons smoothly instead of
  // letting them jump.
  m_GameBuffGrid->animateSmoothly = true;
  mIsfolded = !mIsfolded;
  UpdateGameBuffs();
}

// Called by an icon whose last buff has expired. Only that icon is emptied; the others keep their
// contents, and the grid is laid out again.
void UIProfile::GameBuffRemove(UIInGameBuffIcon& icon) {
  icon.Empty();
  m_GameBuffGrid->Reposition();
}
