/*
 * Shows a list of completed collections one at a time in a frame that opens, closes and opens
 * again around the changing text. Opening packs the list, the optional reward data and the
 * callback into a property record; Init copies them into the popup and Begin shows the first entry
 * and starts the animation task. A click then moves the index on and starts the next animation, or
 * closes the popup after the last entry. Two flags steer this: mAllowClick is false while the
 * frame moves, and mClosing stops further clicks and animation once Close has been called.
 */
#include "screens/cards/POPUP_CollectionComplete.h"

#include <memory>
#include <string>

#include "base/GlobalData.h"
#include "data/CollectionInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tween/Tweens.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerData.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

PopupCollectionCompleteProperty::PopupCollectionCompleteProperty() {
  m_PopupName = POPUP_CollectionComplete::kPopupName;
}

void POPUP_CollectionComplete::OpenPopup(const std::vector<int32_t>& list,
                                         const CS_RewardApplyData* reward_apply_data,
                                         delegatePopupCallback callback) {
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) {
    // With no popup manager the callback is answered at once with -1 and empty data, so a caller
    // waiting for the popup to close is not left hanging.
    if (callback) callback(-1, {});
    return;
  }
  auto record = std::make_unique<PopupCollectionCompleteProperty>();
  record->m_CollectionCompleteList = list;
  // The reward data is copied, so the caller's object need not live as long as the popup. A null
  // pointer leaves the optional empty, and then no rewards are presented.
  if (reward_apply_data != nullptr) record->m_RewardApplyAata = *reward_apply_data;
  record->m_Callback = std::move(callback);
  popups->OpenPopup(std::move(record));
}

// The base Init takes over the property first, since PropertyAs reads it from there. The frame
// starts at its closed height and the sound is loaded here, ready for Begin to play.
void POPUP_CollectionComplete::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  if (auto* record = PropertyAs<PopupCollectionCompleteProperty>()) {
    mCollectionCompleteList = record->m_CollectionCompleteList;
    mRewardApplyData = record->m_RewardApplyAata;
  }
  mCurrentShowIndex = 0;
  SetFrameHeight(static_cast<float>(static_cast<int>(m_CenterFrameMinMax[0])));
  SoundPort::Get().Load("UI_OpenContents");
}

void POPUP_CollectionComplete::Begin() {
  SoundPort::Get().PlayOneShot("UI_OpenContents");
  ShowEntry(0);
  // An unknown first collection has already closed the popup inside ShowEntry, so no animation may
  // be started for it.
  if (!mClosing) StartTask(Animate(true));
}

void POPUP_CollectionComplete::SetFrameHeight(float height) {
  if (m_CenterFrame) m_CenterFrame->set_height(static_cast<int>(height));
}

void POPUP_CollectionComplete::ShowEntry(int index) {
  // An index outside the list, which includes index 0 of an empty list, changes nothing and does
  // not close the popup.
  if (index < 0 || index >= static_cast<int>(mCollectionCompleteList.size())) return;
  mCurrentCollectionInfo = CollectionInfoManager::Instance().GetInfoByIntKey(
      mCollectionCompleteList[static_cast<size_t>(index)]);
  if (mCurrentCollectionInfo == nullptr) {
    // Set before Close so that OnFrameClicked and Animate, which test this flag, do nothing more
    // for this popup.
    mClosing = true;
    Close();
    return;
  }
  if (m_CollectionName)
    m_CollectionName->set_text(GlobalData::GetLocalizeText(mCurrentCollectionInfo->TitleKey));
  if (m_Description)
    m_Description->set_text(
        PlayerCollectionData::GetCollectionCompleteTooltip(*mCurrentCollectionInfo, 1.0f, false));
}

// The frame's height moves by tweens; a first opening only grows it.
engine::Task POPUP_CollectionComplete::Animate(bool first) {
  mAllowClick = false;
  // The tween closures hold this reference and test it before use, so a tween step that comes
  // after the popup is gone does not touch it.
  engine::Ref<POPUP_CollectionComplete> self(this);
  const auto height = [self]() -> float {
    return self && self->m_CenterFrame ? static_cast<float>(self->m_CenterFrame->height()) : 0.0f;
  };
  const auto set_height = [self](float value) {
    if (self) self->SetFrameHeight(value);
  };
  // The flag is shared because both the tween's completion callback and this coroutine use it, and
  // either may be released first.
  auto grown = std::make_shared<bool>(false);
  if (first) {
    // With the template's heights the first opening goes from 120 to 420 in 0.4 seconds. A later
    // entry shrinks back to 120 in 0.1 seconds, then grows over m_OpenAnimTime.
    engine::Tweens::To<float>(height, set_height, m_CenterFrameMinMax[1], 0.4f)
        .SetTarget(this)
        .OnComplete([grown] { *grown = true; });
  } else {
    auto shrunk = std::make_shared<bool>(false);
    engine::Tweens::To<float>(height, set_height, m_CenterFrameMinMax[0], 0.1f)
        .SetEase(m_OpenAnimEasy)
        .SetTarget(this)
        .OnComplete([shrunk] { *shrunk = true; });
    while (!*shrunk) co_await engine::NextFrame{};
    // The text changes only once the frame is closed, so the old entry is not seen turning into
    // the new one.
    ShowEntry(mCurrentShowIndex);
    if (mClosing) co_return;
    engine::Tweens::To<float>(height, set_height, m_CenterFrameMinMax[1], m_OpenAnimTime)
        .SetEase(m_OpenAnimEasy)
        .SetTarget(this)
        .OnComplete([grown] { *grown = true; });
  }
  while (!*grown) co_await engine::NextFrame{};
  // Clicks are accepted from here on, before the rewards below are presented.
  mAllowClick = true;
  if (mRewardApplyData && mCurrentCollectionInfo != nullptr &&
      mCurrentCollectionInfo->Complete_RewardList &&
      !mCurrentCollectionInfo->Complete_RewardList->empty()) {
    std::vector<CS_RewardData> rewards;
    for (const auto& reward : *mCurrentCollectionInfo->Complete_RewardList)
      rewards.push_back(reward.RewardData);
    engine::Task present = PlayerData::Instance().RealRewardProcess(
        std::move(rewards), mRewardApplyData, false, eREWARD_EFFECT_ID::UI_GetItem, true);
    while (present.Step()) co_await engine::NextFrame{};
  }
}

void POPUP_CollectionComplete::OnFrameClicked() {
  if (mClosing) return;
  if (!mAllowClick) {
    SoundPort::Get().PlayOneShot("UI_Button_A");
    return;
  }
  // With two entries the first click moves the index from 0 to 1 and animates; the second makes it
  // 2, equal to the list size, and closes the popup.
  ++mCurrentShowIndex;
  if (mCurrentShowIndex >= static_cast<int>(mCollectionCompleteList.size())) {
    mClosing = true;
    Close();
    return;
  }
  SoundPort::Get().PlayOneShot("UI_Button_A");
  StartTask(Animate(false));
}

namespace {

using namespace template_parts;

// The frame itself is the click target, built 120 high to match the closed height. The name and
// description are its siblings, so resizing the frame does not resize them.
void BuildPopup(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_CollectionComplete>(b, POPUP_CollectionComplete::kPopupName, 900, 500);
  popup.m_CenterFrameMinMax[0] = 120.0f;
  popup.m_CenterFrameMinMax[1] = 420.0f;
  engine::TemplateNode center =
      ClickButton(frame, "CenterFrame", {}, 880, 120, 2, popup, "OnFrameClicked");
  popup.m_CenterFrame = center.object().GetComponent<UIWidget>();
  popup.m_CollectionName = &Widget<UILabel>(Child(frame, "Name", {0, 150, 0}), 800, 40, 3);
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, 0, 0}), 800, 200, 3);
}

}  // namespace

void RegisterPOPUP_CollectionCompleteTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_CollectionComplete::kPopupName), BuildPopup);
}
