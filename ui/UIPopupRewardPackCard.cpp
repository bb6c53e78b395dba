#include "ui/UIPopupRewardPackCard.h"

#include "data/CardInfoManager.h"
#include "engine/core/Transform.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tween/ShortcutExtentionYarrow.h"
#include "engine/tween/Tweens.h"
#include "framework/core/WaitEventDelegate.h"
#include "kvl/data/Format.h"
#include "ui/POPUP_RewardPack.h"
#include "ui/SoundPort.h"

using engine::Vector3;

void UIPopupRewardPackCard::Init(POPUP_RewardPack& popup, const CS_RewardPackCardData& pack,
                                 int index, int total) {
  mPopupRewardPack = &popup;
  mPackCardData = pack;
  mRewardList = pack.card_reward_list;
  mUIIndex = index;
  mUITotal = total;
  mAnimating = false;
  for (size_t i = 0; i < m_CardIcon.size(); ++i) {
    UIIcon* icon = m_CardIcon[i].get();
    if (icon == nullptr) continue;
    const bool shown = i < mRewardList.size();
    icon->SetAlpha(shown ? 1.0f : 0.0f);
    if (shown) icon->SetupGachaShopCardIcon(pack.card_reward_frame_idx);
  }
  m_RewardCountText->set_text(KVL::Format("x{0}", Count()));
  m_CheckBlock->set_alpha(0.0f);
}

void UIPopupRewardPackCard::UnInit() {
  StopAllTasks();
  mRewardList.clear();
  mAnimating = false;
}

float UIPopupRewardPackCard::TargetOffset(int index, int total) {
  if (total % 2 == 1) {
    // The middle pack of an odd count stays (with 1, 5 or 9 packs too).
    const int middle = (total + 1) / 2;
    if (index < middle) return -kFlyOut;
    if (index > middle) return kFlyOut;
    return 0.0f;
  }
  return index > total / 2 ? kFlyOut : -kFlyOut;
}

void UIPopupRewardPackCard::OnCllickedCard() {
  if (mRewardList.empty() || mAnimating) return;
  SoundPort::Get().PlayOneShot("UI_Gacha");
  StartTask(OpenCard(mRewardList.front()), "OpenCard");
}

engine::Task UIPopupRewardPackCard::OpenAll() {
  if (mAnimating) co_return;
  while (!mRewardList.empty()) co_await OpenCard(mRewardList.front());
}

engine::Task UIPopupRewardPackCard::OpenCard(CS_RewardData card) {
  POPUP_RewardPack* popup = mPopupRewardPack.get();
  UIIcon* top = m_CardIcon.empty() ? nullptr : m_CardIcon.front().get();
  if (popup == nullptr || top == nullptr) co_return;
  mAnimating = true;
  engine::Transform& icon = top->transform();
  const Vector3 home = icon.localPosition();
  int pieces = 0;
  if (const CS_RewardApplyData* apply = popup->ApplyData();
      apply != nullptr && apply->IsCardToPiece(card.reward_value)) {
    const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card.reward_value);
    pieces = row ? row->CPMake : 0;
  }
  popup->m_CardMake.PrePlay(card.reward_value, pieces);

  const float aside = home.x + TargetOffset(mUIIndex, mUITotal);
  m_RewardCountText->set_text(std::nullopt);
  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
  wait->AddWaitTime(0.3f);
  engine::Ref<engine::Transform> t(&icon);
  auto rotate = [t](float y, float duration) -> engine::Tween& {
    return engine::Tweens::To<Vector3>([t] { return t ? t->localEulerAngles() : Vector3::zero; },
                                       [t](Vector3 v) {
                                         if (t) t->set_localEulerAngles(v);
                                       },
                                       Vector3(0.0f, y, 0.0f), duration)
        .SetTarget(t.get());
  };
  auto moveX = [t](float x, float duration) -> engine::Tween& {
    return engine::Tweens::To<float>([t] { return t ? t->localPosition().x : 0.0f; },
                                     [t](float v) {
                                       if (!t) return;
                                       Vector3 p = t->localPosition();
                                       t->set_localPosition({v, p.y, p.z});
                                     },
                                     x, duration)
        .SetTarget(t.get());
  };
  auto scale = [t](float s, float duration) -> engine::Tween& {
    return engine::Tweens::To<Vector3>([t] { return t ? t->localScale() : Vector3::one; },
                                       [t](Vector3 v) {
                                         if (t) t->set_localScale(v);
                                       },
                                       Vector3(s, s, 1.0f), duration)
        .SetTarget(t.get());
  };
  auto toOrigin = [t](float duration) -> engine::Tween& {
    return engine::Tweens::To<Vector3>([t] { return t ? t->position() : Vector3::zero; },
                                       [t](Vector3 v) {
                                         if (t) t->set_position(v);
                                       },
                                       Vector3::zero, duration)
        .SetTarget(t.get());
  };
  engine::Sequence& flip = engine::Tweens::CreateSequence();
  flip.Append(rotate(180.0f, 0.2f)).Join(moveX(aside, 0.2f)).Join(scale(1.5f, 0.2f));
  flip.Append(rotate(360.0f, 0.2f)).Join(toOrigin(0.2f)).Join(scale(2.0f, 0.2f));
  if (UISprite* sprite = top->IconSprite())
    flip.Join(ShortcutExtentionYarrow::DOFade(*sprite, 0.0f, 0.2f));
  flip.SetTarget(t.get());
  while (wait->IsWaitting()) co_await engine::NextFrame{};

  mRewardList.erase(mRewardList.begin());
  m_RewardCountText->set_text(KVL::Format("x{0}", Count()));
  engine::Task play = popup->m_CardMake.Play(wait->GetCallback());
  while (play.Step()) co_await engine::NextFrame{};
  while (wait->IsWaitting()) co_await engine::NextFrame{};
  WaitEventDelegate::Release(std::move(wait));

  engine::Tweens::Kill(t.get());
  icon.set_localPosition(home);
  icon.set_localScale(Vector3::one);
  icon.set_localRotation(engine::Quaternion::identity);
  top->SetAlpha(1.0f);
  for (size_t i = 1; i < m_CardIcon.size(); ++i) {
    if (m_CardIcon[i] && static_cast<int>(i) >= Count()) m_CardIcon[i]->SetAlpha(0.0f);
  }
  popup->UpdateCloseButtonText();
  if (Count() == 0) m_CheckBlock->set_alpha(1.0f);
  popup->AddNormalCard(
      pieces > 0 ? CS_RewardData::Make(eREWARD_TYPE::CardPieceIDN, card.reward_value, pieces)
                 : card);
  mAnimating = false;
}
