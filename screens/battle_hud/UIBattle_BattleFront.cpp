/*
 * Runs three pieces of the battle screen: the front layer for large cards, the top text layer and
 * the event alarm. Large views circulate between a pool and the front: popping one moves it under
 * the card parent, pushing it back cleans it up and returns it to the pool's parent. The alarm
 * keeps one callback, which either the OK button or the countdown answers through Close. Init must
 * run before cards are popped, and UnInit gives up the pool.
 */
#include "screens/battle_hud/UIBattle_BattleFront.h"

#include "base/GlobalData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "net/messages/CS_BattleEventData.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_Text.h"
#include "ui/SoundPort.h"

void UIBattle_BattleFront::Init(BattleHudHost& page) {
  mPage = &page;
  m_LargeCardBackBlackout->set_alpha(0.0f);
  // The source serves only as a pattern for the pool's copies and is not shown itself.
  m_BattleCardLargeSource->gameObject().SetActive(false);
  engine::GameObject* parent = m_FrontPoolParent.get();
  mPool = std::make_shared<WQX_ComponentPool<UIBattle_CardLarge>>(
      &m_BattleCardLargeSource->gameObject(),
      [parent](engine::GameObject* source) -> engine::GameObject* {
        return &engine::Instantiate(*source, &parent->transform());
      },
      kLargePoolCount);
}

// Gives null before Init, after UnInit or when the pool has none to hand out, so callers must
// check. Position, scale and layer are set again because the view may come back from an earlier
// use.
UIBattle_CardLarge* UIBattle_BattleFront::PopBattleCardLarge() {
  if (!mPool) return nullptr;
  UIBattle_CardLarge* view = mPool->POP();
  if (view == nullptr) return nullptr;
  view->transform().SetParent(&m_BattleCardParent->transform(), false);
  view->transform().set_localPosition(engine::Vector3::zero);
  view->transform().set_localScale(engine::Vector3::one);
  view->gameObject().set_layer(m_BattleCardParent->layer());
  return view;
}

// The view is uninitialised before it returns to the pool. After UnInit the call does nothing.
void UIBattle_BattleFront::PushBattleCardLarge(UIBattle_CardLarge* view) {
  if (view == nullptr || !mPool) return;
  view->UnInit();
  view->transform().SetParent(&m_FrontPoolParent->transform(), false);
  mPool->Release(view);
}

void UIBattle_BattleFront::SetSingleParent(UIBattle_Card& card) {
  card.SetFrontPosition(m_BattleCardParent->transform(), false, true);
}

void UIBattle_BattleFront::SetDualParent(UIBattle_Card& owner, UIBattle_Card& target) {
  // Without its dual places the front uses its single place for both.
  engine::Transform& single = m_BattleCardParent->transform();
  engine::Transform& slot1 = m_BattleCardDualParents.size() > 0 && m_BattleCardDualParents[0]
                                 ? m_BattleCardDualParents[0]->transform()
                                 : single;
  engine::Transform& slot2 = m_BattleCardDualParents.size() > 1 && m_BattleCardDualParents[1]
                                 ? m_BattleCardDualParents[1]->transform()
                                 : single;
  // The owner's side alone decides the places: an enemy owner goes to slot 2 and its target to
  // slot 1, otherwise the reverse. An owner without a deck counts as not enemy.
  const bool ownerEnemy = owner.Battle_Deck() != nullptr && owner.Battle_Deck()->IsEnemy();
  if (ownerEnemy) {
    owner.SetFrontPosition(slot2, true, false);
    target.SetFrontPosition(slot1, false, false);
  } else {
    owner.SetFrontPosition(slot1, false, false);
    target.SetFrontPosition(slot2, true, false);
  }
}

void UIBattle_BattleFront::ActiveFrontBlackout(bool active, float seconds) {
  // Zero or negative time sets the alpha at once instead of starting a tween.
  if (seconds <= 0) {
    m_LargeCardBackBlackout->set_alpha(active ? 0.5f : 0.0f);
    return;
  }
  TweenAlpha::Begin(m_LargeCardBackBlackout->gameObject(), seconds, active ? 0.5f : 0.0f);
}

void UIBattle_BattleFront::UnInit() {
  if (mPool) mPool->Destroy();
  mPool.reset();
  mPage = nullptr;
}

void UIBattle_Top::Init(BattleHudHost& page) {
  m_TextContainer->Init(page);
}

void UIBattle_Top::UnInit() {
  m_TextContainer->UnInit();
}

void UIBattle_BattleEventAlarm::Init() {
  m_Root->set_alpha(0.0f);
  mCounting = false;
  mCallback = nullptr;
}

void UIBattle_BattleEventAlarm::Open(const CS_BattleEventData& event,
                                     std::function<void(bool)> callback) {
  mCallback = std::move(callback);
  mElapsed = 0;
  // Raised before the animation starts, so that a close still playing backwards finds a different
  // number and does not hide the alarm just opened.
  ++mOpenCount;
  m_Root->set_alpha(1.0f);
  SoundPort::Get().PlayOneShot("UI_RewardGet");
  PlayOpenAnim(true);
  m_Description->set_text(event.active_message.empty()
                              ? GlobalData::GetLocalizeText("COMMON_BattleEventAlarm")
                              : event.active_message);
  // With no timeout the bar stays full and only the OK button answers.
  if (event.active_timeout < 1) {
    m_ProgressBar->set_value(1.0f);
    mCounting = false;
  } else {
    m_ProgressBar->set_value(0.0f);
    mTimeout = static_cast<float>(event.active_timeout);
    mCounting = true;
  }
}

void UIBattle_BattleEventAlarm::Update() {
  if (!mCounting) return;
  // Unscaled time keeps the countdown independent of the game's time scale.
  mElapsed += engine::Time::unscaledDeltaTime();
  if (mElapsed < mTimeout) {
    // The bar shows the time left: 2.5 seconds into a timeout of 10 it stands at 0.75.
    m_ProgressBar->set_value((mTimeout - mElapsed) / mTimeout);
    return;
  }
  m_ProgressBar->set_value(1.0f);
  mCounting = false;
  SoundPort::Get().PlayOneShot("UI_Button_D");
  Close(false);
}

void UIBattle_BattleEventAlarm::OnClickedOk() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mCounting = false;
  Close(true);
}

void UIBattle_BattleEventAlarm::PlayOpenAnim(bool forward) {
  engine::Animation* anim = m_OpenAnim.get();
  engine::AnimationState* state = anim != nullptr ? anim->state(kOpenClip) : nullptr;
  // Without the clip there is no end to wait for, so closing hides the alarm immediately.
  if (state == nullptr) {
    if (!forward) m_Root->set_alpha(0.0f);
    return;
  }
  if (forward) {
    // From its start, even over a close still running.
    anim->Stop(kOpenClip);
    state->speed = 1.0f;
    anim->Play(kOpenClip);
    return;
  }
  // Backwards from where it stands; the alarm hides at the end unless it opened again meanwhile.
  state->speed = -1.0f;
  const std::uint32_t opened = mOpenCount;
  // The reference lets the end of the clip notice that the alarm was destroyed in the meantime.
  engine::Ref<UIBattle_BattleEventAlarm> self(*this);
  anim->Play(kOpenClip, [self, opened] {
    UIBattle_BattleEventAlarm* alarm = self.get();
    if (alarm != nullptr && alarm->mOpenCount == opened) alarm->m_Root->set_alpha(0.0f);
  });
}

void UIBattle_BattleEventAlarm::Close(bool accepted) {
  PlayOpenAnim(false);
  mCounting = false;
  // The callback is taken out before it runs, so it is answered once at most and may itself open
  // the alarm again without its new callback being cleared afterwards.
  auto callback = std::move(mCallback);
  mCallback = nullptr;
  if (callback) callback(accepted);
}
