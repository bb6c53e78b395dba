/*
 * Holds a card slot's state and plays its release as a coroutine. InitCard must run first: it
 * stores the product, resets the release flags and gets the card widget. A click on the seal leads
 * through SetSeal to PlayRelaseSealAnimation, which calls the derived class's hooks between its
 * tween sequences. UnInit stops the tasks and gives the widget back.
 */
#include "screens/gacha/UIGachaShopCardRewardBase.h"

#include <memory>
#include <string>

#include "data/CardInfoManager.h"
#include "engine/render/Camera.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/media/tween/FlitterMini.h"
#include "kvl/data/Format.h"
#include "screens/cards/POPUP_CardBookDetail.h"
#include "screens/gacha/GachaResultPopupBase.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

void UIGachaShopCardBillBoard::Setup(float yaw_offset) {
  const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  if (!cameras.empty() && cameras.front() != nullptr) {
    const engine::Vector3 to = cameras.front()->transform().position() - transform().position();
    // A zero vector has no direction to look in, so the present rotation is kept.
    if (to.sqrMagnitude() > 0.0f) transform().set_rotation(engine::Quaternion::LookRotation(to));
  }
  const float yaw = transform().eulerAngles().y;
  // Pitch and roll are dropped. A yaw of 30 with an offset of 90 gives 30 + 90 - 180 = -60.
  transform().set_localEulerAngles({0.0f, yaw + yaw_offset - 180.0f, 0.0f});
}

void UIGachaShopCardRewardBase::InitCard(GachaResultPopupBase& popup,
                                         const CS_GachaProductReward& product, bool piece_mark) {
  mGachaProductData = product;
  mPopup = &popup;
  mCardInfo = CardInfoManager::Instance().GetInfoByIntKey(product.reward_value);
  mSpecialFrameValue = product.special_frame_value;
  mPieceMark = piece_mark;
  mReleasing = false;
  mReleased = false;
  // A widget from an earlier InitCard is used again, so repeated calls do not stack cards under
  // the parent.
  if (!mCardMiddle) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mCardMiddle = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_CardParent.get());
      if (mCardMiddle) mCardMiddle->AddWidgetsDepth(10, 50);
    }
  }
  if (mCardMiddle) mCardMiddle->Setup(mCardInfo, 1, 0, 0, false);
}

void UIGachaShopCardRewardBase::SetSeal(bool is_seal, bool /*is_sound*/) {
  if (is_seal) {
    ShowSeal();
  } else {
    mReleasing = true;
    StartTask(PlayRelaseSealAnimation());
  }
  // Drops as soon as the release starts, not when it ends, so OnSealClicked refuses a second click
  // during the animation.
  IsSeal = is_seal;
}

void UIGachaShopCardRewardBase::OnSealClicked() {
  if (!mIsSealReleaseEnable || !IsSeal) return;
  SetSeal(false, true);
  if (mPopup) mPopup->UpdateSeal();
}

void UIGachaShopCardRewardBase::OnCardClicked() {
  if (mCardInfo == nullptr) return;
  POPUP_CardBookDetail::OpenPopup(mCardInfo->IDN, true, nullptr, nullptr);
}

// The name is taken by value so that it lives in the coroutine's own frame.
engine::Task UIGachaShopCardRewardBase::PlayAndWait(std::string name) {
  auto done = std::make_shared<bool>(false);
  if (!m_Tween || !m_Tween->Play(name, [done] { *done = true; })) co_return;
  // The pointer stays valid during the wait because done is kept in this coroutine's frame, while
  // the callback shares ownership of the flag.
  const bool* finished = done.get();  // no owner in the wait's condition (see FlyIn)
  co_await engine::WaitUntil([finished] { return *finished; });
}

engine::Task UIGachaShopCardRewardBase::PlayRelaseSealAnimation() {
  SoundPort& fx = SoundPort::Get();
  m_BillBoard->Setup(90.0f);
  if (m_Tween) {
    if (std::shared_ptr<FlitterMiniAnim> turn = m_Tween->GetAnim("Turn")) {
      if (std::shared_ptr<FlitterMini> rot = turn->GetTweenByCustomID("Rot")) {
        // Hands the billboard's transform to the "Rot" tween, which must happen before "Turn"
        // plays. If the sequence or tween is missing, this step is skipped.
        FlitterMini::AddArgument(rot->TweenArguments(), "rotation", m_BillBoard->transform());
      }
    }
  }
  co_await PlayAndWait("Turn");
  HaltBackEffect();
  HideSeal();
  // Frame values below 2 play "Act_1", those from 2 up play "Act_2".
  fx.PlayEffectEmitterClone(TURN_CARD_EFFECT_ID, mSpecialFrameValue < 2 ? "Act_1" : "Act_2", 1.0f,
                            m_CardParent.get(), nullptr);
  co_await PlayAndWait("Return");
  AfterReturn();
  if (mGachaProductData.special_effect_value != 0) {
    const float idle = fx.PlayEffectEmitterClone(
        GOOD_CARD_EFFECT_ID,
        KVL::Format("Idle_{0}", static_cast<int>(mGachaProductData.special_effect_value)), 1.0f,
        m_CardParent.get(), nullptr);
    // The wait lasts as many seconds as the play call returned, so mReleased turns true only after
    // it.
    co_await engine::WaitSeconds{idle};
  }
  co_await engine::NextFrame{};
  mReleased = true;
}

void UIGachaShopCardRewardBase::UnInit() {
  // Comes first because a running release still reads the product data that is reset below.
  StopAllTasks();
  if (mCardMiddle) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardMiddle.get());
  }
  mCardMiddle = nullptr;
  mCardInfo = nullptr;
  mPopup = nullptr;
  mGachaProductData = CS_GachaProductReward();
}
