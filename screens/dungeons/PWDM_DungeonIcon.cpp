/*
 * Shows one dungeon on the world map with its name plate, unlock hint and achievement reward, and
 * handles taps on the icon and on the reward. Setup resets the icon from its table row and leaves
 * it closed; SetPlayableDungeon and SetupRewardIcon then add the open state and the reward, so
 * they have to follow it. A tap on a finished reward locks the input, sends the request, presents
 * the reward and asks the map page to refresh. The entry with KERKIN_IDN is no dungeon: it has no
 * plate or reward and leads to the main page.
 */
#include "screens/dungeons/PWDM_DungeonIcon.h"

#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/AchievementInfoManager.h"
#include "data/DungeonInfo.h"
#include "data/DungeonInfoManager.h"
#include "engine/ui/TweenAlpha.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/dungeons/PAGE_WorldDungeonMap.h"
#include "screens/home/UIMainUnlockTemplate.h"
#include "ui/SoundPort.h"

namespace {

// Every Lock needs one matching Unlock on whichever path ends the request, or the game stays
// without input.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

}  // namespace

// ---- PWDM_DungeonIcon
// ----------------------------------------------------------------------------

void PWDM_DungeonIcon::Setup(PAGE_WorldDungeonMap& page, const WorldMapIconInfo::StageData& row,
                             int32_t dungeon_idn, float map_scale) {
  gameObject().SetActive(true);
  mPage = &page;
  mDungeonIDN = dungeon_idn;
  mStageIDX = row.StageIDX;
  // Closed until SetPlayableDungeon says otherwise, so a tap before that is refused.
  mDungeonEnabled = false;
  if (dungeon_idn == KERKIN_IDN) {
    m_DungeonNameFrame->set_alpha(0.0f);
    m_DungeonName->set_text(std::string());
    gameObject().set_name("Kerkin");
    m_DungeonIcon->set_spriteName("Kerkin");
  } else {
    const DungeonInfo* info = DungeonInfoManager::Instance().GetInfoByIntKey(dungeon_idn);
    // An unknown dungeon gives an empty ID, and with it an empty sprite name, instead of a null
    // access.
    const std::string id = info != nullptr ? info->ID : std::string();
    // The number is padded to two digits: dungeon 3 is named "03." followed by its ID.
    gameObject().set_name(KVL::Format("{0:00}.{1}", dungeon_idn, id));
    m_DungeonName->set_text(
        DungeonInfo::GetDungeonInfo(dungeon_idn, DungeonInfo::eDungeonInfoCategory::Name));
    m_DungeonIcon->set_spriteName(id);
    m_DungeonNameFrame->set_alpha(1.0f);
  }
  // Pictures differ in size; each shows at its own.
  m_DungeonIcon->MakePixelPerfect();
  // Table positions grow downwards; the plate keeps its size on a zoomed map.
  m_DungeonIcon->transform().set_localPosition({row.IconPosition.x, -row.IconPosition.y, 0});
  m_DungeonNameFrame->transform().set_localPosition({row.TextPosition.x, -row.TextPosition.y, 0});
  if (engine::GameObject* marker = m_EffectPosition.get())
    marker->transform().set_localPosition({row.EffectPosition.x, -row.EffectPosition.y, 0});
  // Cancels the map's zoom: at scale 2 the plate gets 0.5. A scale of 0 or less falls back to 1,
  // which avoids the division.
  const float inverse = map_scale > 0 ? 1.0f / map_scale : 1.0f;
  m_DungeonNameFrame->transform().set_localScale({inverse, inverse, 1});
  // Has to follow the new text, as the plate's width comes from the label: a label 160 wide gives
  // a plate of 250.
  m_DungeonNameFrame->set_width(m_DungeonName->width() + 90);
  if (UIMainUnlockTemplate* hint = m_UnlockTemplate.get()) {
    const engine::Vector3 plate = m_DungeonNameFrame->transform().localPosition();
    // Puts the hint on the plate's top edge. The plate is shrunk by the inverse scale, so its half
    // height is too: y -100, height 40 and map scale 2 give -100 + 20 * 0.5 = -90.
    hint->transform().set_localPosition(
        {plate.x, plate.y + static_cast<float>(m_DungeonNameFrame->height()) / 2.0f * inverse,
         plate.z});
    hint->Setup("WorldDungeon", dungeon_idn);
    hint->SetActive(false);
  }
  // A depth of 0 keeps the template's order. Otherwise picture, plate and name are stacked, for
  // example 10, 11 and 12, so the text stays in front.
  if (row.ImageDepth != 0) {
    m_DungeonIcon->set_depth(row.ImageDepth);
    m_DungeonNameFrame->set_depth(row.ImageDepth + 1);
    m_DungeonName->set_depth(row.ImageDepth + 2);
  }
  // From here on the reward parts are emptied, so an icon set up again does not show the reward of
  // its former dungeon.
  achieve_group_type = eACHIEVE_GROUP_TYPE::None;
  mIsComplate = false;
  if (UIRewardListItem* reward = m_RewardIcon.get()) {
    reward->transform().set_localPosition({row.RewardIconPosition.x, -row.RewardIconPosition.y, 0});
    reward->gameObject().SetActive(false);
  }
  // An index that matches no arrow, such as -1, hides them all.
  for (std::size_t k = 0; k < m_RewardArrow.size(); ++k) {
    if (UISprite* arrow = m_RewardArrow[k].get())
      arrow->gameObject().SetActive(static_cast<int>(k) == row.RewardArrowIdx);
  }
  if (m_StarRewardTitle) m_StarRewardTitle->set_text(std::string());
  if (m_NormalRewardTittle) m_NormalRewardTittle->set_text(std::string());
  if (m_StarRewardIcon) m_StarRewardIcon->gameObject().SetActive(false);
}

void PWDM_DungeonIcon::SetupRewardIcon(eACHIEVE_GROUP_TYPE group, const AchievementStepInfo& step,
                                       bool is_complete) {
  UIRewardListItem* reward = m_RewardIcon.get();
  // Leaves the reward state at None for the Kerkin entry, so OnRewardIconClicked ignores it.
  if (reward == nullptr || mDungeonIDN == KERKIN_IDN) return;
  // A dungeon announced but not open yet shows no reward.
  if (PlayerData::Instance().IsContentOpenWait("WorldDungeon", mDungeonIDN, false)) return;
  achieve_group_type = group;
  mIsComplate = is_complete;
  reward->gameObject().SetActive(true);
  reward->Init(nullptr);
  reward->Setup(step.RewardType, step.RewardValue, step.RewardCount);
  // Sets both captions on each call, so the one not in use is cleared, and the star picture shows
  // exactly when there is a star caption.
  const auto captions = [&](const std::string& plain, const std::string& star) {
    if (m_NormalRewardTittle) m_NormalRewardTittle->set_text(plain);
    if (m_StarRewardTitle) m_StarRewardTitle->set_text(star);
    if (m_StarRewardIcon) m_StarRewardIcon->gameObject().SetActive(!star.empty());
  };
  if (group == eACHIEVE_GROUP_TYPE::DungeonClear) {
    captions(GlobalData::GetLocalizeText(is_complete ? "PAGE_WorldDungeonMap_Reward_Get"
                                                     : "PAGE_WorldDungeonMap_Reward_ClearDungeon"),
             std::string());
    reward->HideRewardValue(true);
    reward->m_TooltipDescriptionKey = "PAGE_WorldDungeonMap_Reward_ClearDungeon_Description";
  } else {
    if (is_complete) {
      captions(GlobalData::GetLocalizeText("PAGE_WorldDungeonMap_Reward_Get"), std::string());
    } else {
      captions(std::string(), GlobalData::GetLocalizeText("PAGE_WorldDungeonMap_Reward_ClearStar",
                                                          step.AchieveValue));
      // The table is laid out after the caption has changed, since the old layout was made for the
      // old text.
      if (m_StarTable) m_StarTable->Reposition();
    }
    reward->HideRewardValue(false);
    reward->m_TooltipDescriptionKey = "PAGE_WorldDungeonMap_Reward_ClearStar_Description";
  }
}

// Also clears the group and the complete flag, so a late tap on the icon sends nothing.
void PWDM_DungeonIcon::UnInitRewardIcon() {
  achieve_group_type = eACHIEVE_GROUP_TYPE::None;
  mIsComplate = false;
  if (UIRewardListItem* reward = m_RewardIcon.get()) {
    reward->UnInit();
    reward->gameObject().SetActive(false);
  }
}

void PWDM_DungeonIcon::OnRewardIconClicked() {
  // Just a finished achievement can be claimed; one still in progress sends nothing.
  if (achieve_group_type == eACHIEVE_GROUP_TYPE::None || !mIsComplate) return;
  const AchievementInfo* achievement =
      AchievementInfoManager::Instance().GetInfoByGroupType(achieve_group_type);
  if (achievement == nullptr) return;
  // Locked before sending so a second tap cannot claim the reward twice. The lock is released when
  // sending fails, when the answer has no reward or finds the icon gone, or at the end of
  // ShowTakenReward.
  Lock();
  C2G_AchievementTakeReward request;
  request.achievement_idn = achievement->IDN;
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_AchievementTakeReward, G2C_AchievementTakeRewardAck>(
          request,
          [self = engine::Ref<PWDM_DungeonIcon>(*this)](const G2C_AchievementTakeRewardAck& ack) {
            PWDM_DungeonIcon* icon = self.get();
            if (!ack.reward_data || icon == nullptr) {
              Unlock();
              return;
            }
            icon->StartTask(icon->ShowTakenReward(ack), "ShowTakenReward");
          });
  if (!sent) Unlock();
}

// Takes the answer by value: the task runs on over later frames, when the reference given to the
// callback may no longer be valid.
engine::Task PWDM_DungeonIcon::ShowTakenReward(G2C_AchievementTakeRewardAck ack) {
  if (ack.real_reward_list) {
    // Steps the reward presentation once per frame and waits for its end, so the input stays
    // locked while it runs.
    engine::Task present = PlayerData::Instance().RealRewardProcess(
        *ack.real_reward_list, ack.reward_data, false, eREWARD_EFFECT_ID::UI_GetItem, false);
    while (present.Step()) co_await engine::NextFrame{};
  }
  // Cleared before the page refreshes, so that a next reward set up by the refresh is not wiped
  // again.
  UnInitRewardIcon();
  if (GameMain* main = GameMain::Instance()) {
    // The player may be on another page by now; the cast then gives null and just the refresh is
    // left out.
    if (auto* page = dynamic_cast<PAGE_WorldDungeonMap*>(main->CurrentPage()))
      page->RefreshAchievement();
  }
  Unlock();
}

void PWDM_DungeonIcon::SetPlayableDungeon(bool enabled, bool tween_alpha, float alpha_time,
                                          const CS_PageMainContentOpenWithValueData* open_data) {
  if (mDungeonIDN == KERKIN_IDN) return;
  mDungeonEnabled = enabled;
  // A closed dungeon with opening data counts as announced: its hint shows, and its plate stays
  // half visible.
  const bool waiting = !enabled && open_data != nullptr;
  if (m_UnlockTemplate) m_UnlockTemplate->SetActive(waiting);
  m_DungeonIcon->set_alpha(enabled ? 1.0f : 0.5f);
  // The plate gets 1 when open, 0.5 when announced and 0 otherwise, while the picture is at 0.5 in
  // both closed cases.
  const float plate = enabled ? 1.0f : waiting ? 0.5f : 0.0f;
  if (tween_alpha && alpha_time > 0) {
    TweenAlpha::Begin(m_DungeonNameFrame->gameObject(), alpha_time, plate);
  } else {
    // A fade still running from an earlier call would overwrite the alpha set below, so it is
    // stopped first.
    if (auto* tween = m_DungeonNameFrame->gameObject().GetComponent<TweenAlpha>())
      tween->set_enabled(false);
    m_DungeonNameFrame->set_alpha(plate);
  }
}

void PWDM_DungeonIcon::HideDungeon() {
  gameObject().SetActive(false);
}

// Three outcomes: the Kerkin entry loads the main page, a closed dungeon just explains itself, and
// an open one is passed to the page, which decides what opens.
void PWDM_DungeonIcon::OnDungeonClicked() {
  if (mDungeonIDN == KERKIN_IDN) {
    SoundPort::Get().PlayOneShot("UI_Button_B");
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
    return;
  }
  if (!mDungeonEnabled) {
    SoundPort::Get().PlayOneShot("UI_Button_A");
    // A dungeon announced to open tells when; so does the whole content while it waits.
    if (!PlayerData::Instance().IsContentOpenWait("WorldDungeon", mDungeonIDN, true))
      PlayerData::Instance().IsContentOpenWait("WorldDungeon", true);
    return;
  }
  if (mPage) mPage->OnDungeonIconClicked(*this);
}
