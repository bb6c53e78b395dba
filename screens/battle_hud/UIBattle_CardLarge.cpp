/*
 * Keeps the large copy of a battle card ready for a skill scene: hidden after Init, flown to a
 * front slot by MoveToBattle and hidden again when MoveToDeck's flight ends. Both flights aim at
 * one stored position, so SetFrontPosition or SetDeckPosition has to come before the move. Icons
 * given to AddBuff stay in one list until RemoveBuff, ClearAll or SetDead takes them out and
 * OnRemoveBuffFinished returns them to the page. Ticks are saved up at the deck, and whatever
 * changes that list calls CatchUp first, so its icons have the right time behind them.
 */
#include "screens/battle_hud/UIBattle_CardLarge.h"

#include <algorithm>

#include "battle/engine/Card.h"
#include "engine/ui/YarrowTools.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "framework/media/widgets/TweenTilt.h"
#include "kvl/data/Format.h"
#include "screens/battle_hud/BattleCardMove.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/UIBattle_Buff.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "ui/PrefabManager.h"

void UIBattle_CardLarge::Init(BattleHudHost& page, UIBattle_Card& card, bool isEnemy) {
  gameObject().SetActive(true);
  mPage = &page;
  mCard = &card;
  mIsEnemy = isEnemy;
  mMirrored = false;
  mHP = mHPMax = mShield = 0;
  mAtDeck = true;
  mGatheredTime = 0;
  // Invisible until a move shows it.
  if (m_CardLargeRoot) m_CardLargeRoot->set_alpha(0);
  const ::Card* model = card.GetCard();
  // A picture left from an earlier Init goes back first, so a second Init without UnInit does not
  // leave two.
  ReleaseCardImage();
  PrefabManager* prefabs = PrefabManager::Instance();
  if (m_CardLargeParent && model != nullptr && prefabs != nullptr) {
    // The image is set up unmirrored: the side turns it when it reaches a front slot.
    if (UI_CardLarge* image =
            prefabs->GetUI<UI_CardLarge>("UI_CardLarge", m_CardLargeParent.get())) {
      image->AddWidgetsDepth(5, 0);
      image->Setup(model->m_CardData);
      image->GetFXWidgets(false);
      image->UpdateFromSecretFlags(model->m_SecretValue);
      mCardLarge = image;
    }
  }
  if (m_HPFrame) {
    m_HPFrame->gameObject().SetActive(
        model == nullptr || model->m_BattleCardType != eBATTLE_CARD_TYPE::TrainingCenterBoss);
  }
  mTilt = gameObject().GetComponent<TweenTilt>();
  // The tilt is on just during the flights: both moves switch it on and their end callbacks switch
  // it off.
  if (mTilt) mTilt->set_enabled(false);
  if (m_HPGauge) m_HPGauge->set_value(0);
  if (m_HPGaugeSprite) m_HPGaugeSprite->set_activeIndex(0);
  if (m_HPGaugeThumb) m_HPGaugeThumb->set_activeIndex(0);
  if (m_ShieldGauge) m_ShieldGauge->set_value(0);
  if (m_ShieldGaugeSprite) m_ShieldGaugeSprite->set_activeIndex(1);
  if (m_ShieldGaugeThumb) m_ShieldGaugeThumb->set_activeIndex(1);
  if (m_BuffGrid) {
    // The icon added last stands first (the small card's grid runs the other way).
    m_BuffGrid->sorting = UIGrid::Sorting::Custom;
    m_BuffGrid->onCustomSort = &UIBattle_CardLarge::SortBuff;
  }
}

bool UIBattle_CardLarge::SortBuff(const engine::Transform& a, const engine::Transform& b) {
  const auto* ia = a.gameObject().GetComponent<UIBattle_Buff>();
  const auto* ib = b.gameObject().GetComponent<UIBattle_Buff>();
  // An entry without an icon goes after those that have one, and two such entries compare as
  // equal, as a sort's ordering needs.
  if (ia == nullptr || ib == nullptr) return ia != nullptr;
  // A higher index comes first: icons 3, 7 and 5 stand as 7, 5, 3.
  return ib->mSortIdx < ia->mSortIdx;
}

std::vector<UIWidget*> UIBattle_CardLarge::CollectShaderWidgets() {
  std::vector<UIWidget*> widgets;
  UI_CardLarge* image = mCardLarge.get();
  if (image == nullptr) return widgets;
  for (const engine::Ref<UIWidget>& w : image->GetFXWidgets(false)) {
    if (w) widgets.push_back(w.get());
  }
  return widgets;
}

void UIBattle_CardLarge::ReleaseCardImage() {
  if (UI_CardLarge* image = mCardLarge.get()) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(image);
  }
  mCardLarge = nullptr;
}

void UIBattle_CardLarge::UnInit() {
  // The icons go first, while mPage is still set: OnRemoveBuffFinished hands them to the page and
  // would skip that with a null page.
  ClearAll();
  mGatheredTime = 0;
  mPage = nullptr;
  mCard = nullptr;
  ReleaseCardImage();
}

// ---- values

void UIBattle_CardLarge::UpdateHP(int hp, float fraction) {
  // The gauge is set before the text, because UpdateHPText reads the percentage back from the
  // gauge.
  if (m_HPGauge) m_HPGauge->set_value(fraction);
  if (m_HPGaugeLight) m_HPGaugeLight->set_fillAmount(fraction);
  mHP = hp;
  UpdateHPText();
}

void UIBattle_CardLarge::UpdateHPMax(int max) {
  mHPMax = max;
  UpdateHPText();
}

void UIBattle_CardLarge::UpdateShield(int shield, float fraction) {
  mShield = shield;
  if (m_ShieldGauge) m_ShieldGauge->set_value(fraction);
  if (m_HPGaugeLight) m_HPGaugeLight->set_fillAmount(fraction);
  UpdateHPText();
}

void UIBattle_CardLarge::UpdateHPText() {
  if (!m_HPText) return;
  const bool percent = mCard != nullptr && mCard->MarkHPPercent();
  // With 300 HP of 1000 the text reads 300/1000, and a shield of 50 turns it into 50/300: the
  // maximum gives way to the HP. A card marked for percent shows the gauge's fraction in place of
  // the HP numbers.
  const float share = m_HPGauge ? m_HPGauge->value() : 0.0f;
  if (mShield < 1) {
    m_HPText->set_color(engine::Color::white);
    m_HPText->set_text(percent ? KVL::Format("{0:P2}", share)
                               : KVL::Format("{0}/{1}", mHP, mHPMax));
  } else {
    m_HPText->set_color(mCard != nullptr ? mCard->m_ShieldTextColor : engine::Color::white);
    m_HPText->set_text(percent ? KVL::Format("{0}/{1:P2}", mShield, share)
                               : KVL::Format("{0}/{1}", mShield, mHP));
  }
}

// ---- buff icons

void UIBattle_CardLarge::AddBuff(UIBattle_Buff& icon) {
  // Time gathered so far belongs to the icons already here; played after the new one had joined,
  // it would age that one too.
  CatchUp();
  mBuffList.emplace_back(&icon);
  if (m_BuffGrid) {
    icon.transform().SetParent(&m_BuffGrid->transform(), false);
    icon.transform().set_localPosition({0, 0, 0});
    icon.transform().set_localRotation(engine::Quaternion::identity);
    icon.transform().set_localScale({1, 1, 1});
    YarrowTools::SetLayer(&icon.gameObject(), gameObject().layer());
    YarrowTools::MarkParentAsChanged(&icon.gameObject());
  }
}

void UIBattle_CardLarge::RemoveBuff(std::int32_t id, Buff::eRemoveType type,
                                    WaitEventDelegate* wait, bool cardShownLarge) {
  CatchUp();
  std::vector<engine::Ref<UIBattle_Buff>> removed;
  for (const auto& icon : mBuffList) {
    if (icon && icon->mBuffID == id) removed.push_back(icon);
  }
  // Matches leave the list before Remove starts, so an icon fading out gets no more ticks from
  // here, and a callback that comes at once cannot disturb a loop over mBuffList. Empty references
  // go too.
  std::erase_if(mBuffList, [id](const auto& icon) { return !icon || icon->mBuffID == id; });
  for (const auto& icon : removed) {
    if (UIBattle_Buff* buff = icon.get()) {
      buff->Remove(
          type, wait, [this](UIBattle_Buff& done) { OnRemoveBuffFinished(done); }, cardShownLarge);
    }
  }
}

void UIBattle_CardLarge::OnRemoveBuffFinished(UIBattle_Buff& icon) {
  icon.Clear();
  if (mPage != nullptr) mPage->PushBuff(&icon);
  YarrowTools::MarkParentAsChanged(&icon.gameObject());
  if (m_BuffGrid) m_BuffGrid->Reposition();
}

void UIBattle_CardLarge::ClearAll() {
  CatchUp();
  std::vector<engine::Ref<UIBattle_Buff>> icons = std::move(mBuffList);
  mBuffList.clear();
  for (auto& icon : icons) {
    if (icon) OnRemoveBuffFinished(*icon);
  }
}

void UIBattle_CardLarge::SetDead(WaitEventDelegate* /*wait*/, bool /*cardShownLarge*/) {
  CatchUp();
  std::vector<engine::Ref<UIBattle_Buff>> icons = std::move(mBuffList);
  mBuffList.clear();
  for (auto& icon : icons) {
    if (UIBattle_Buff* buff = icon.get()) {
      buff->RemoveImmediate([this](UIBattle_Buff& done) { OnRemoveBuffFinished(done); });
    }
  }
}

void UIBattle_CardLarge::Tick(float deltaTime, bool frozen, std::int32_t heldBuffId) {
  // Unfrozen ticks of 0.1 and 0.2 followed by a frozen one of 0.1 play 0.3 unfrozen here, then
  // gather 0.1 as frozen. At the front nothing is gathered, so this test fails and the icons tick
  // directly.
  if (mGatheredTime > 0 && (frozen != mGatheredFrozen || heldBuffId != mGatheredHeldBuffId))
    CatchUp();
  if (mAtDeck) {
    mGatheredTime += deltaTime;
    mGatheredFrozen = frozen;
    mGatheredHeldBuffId = heldBuffId;
    return;
  }
  for (const auto& icon : mBuffList) {
    if (UIBattle_Buff* buff = icon.get()) buff->Tick(deltaTime, frozen, heldBuffId);
  }
}

void UIBattle_CardLarge::CatchUp() {
  if (mGatheredTime <= 0) return;
  const float time = mGatheredTime;
  // Zeroed before the loop, so a call that comes back here from an icon's tick cannot play the
  // same time twice.
  mGatheredTime = 0;
  for (const auto& icon : mBuffList) {
    if (UIBattle_Buff* buff = icon.get()) buff->Tick(time, mGatheredFrozen, mGatheredHeldBuffId);
  }
}

// ---- placement and moves

void UIBattle_CardLarge::SetFrontSide(bool posRight, bool isSingle) {
  // The right slot faces left: the image turns and the buffs go to its left.
  mMirrored = posRight || (isSingle && mIsEnemy);
  if (UI_CardLarge* image = mCardLarge.get()) image->SetImageReverse(mMirrored);
  if (m_BuffGrid) {
    // The marker follows the slot alone: a single enemy in the left slot is turned, yet keeps its
    // buffs on the right.
    const engine::Ref<engine::GameObject>& marker =
        posRight ? m_LeftBuffPosition : m_RightBuffPosition;
    if (marker) m_BuffGrid->transform().set_localPosition(marker->transform().localPosition());
    m_BuffGrid->directionReverseByMaxPerLine = posRight;
  }
  engine::Vector3 scale = transform().localScale();
  scale.x = scale.y = mIsEnemy ? kEnemyScale : kOwnScale;
  transform().set_localScale(scale);
}

void UIBattle_CardLarge::SetFrontPosition(const engine::Transform& front, bool posRight,
                                          bool isSingle) {
  SetFrontSide(posRight, isSingle);
  // The flight starts from where the small card stands now, so the view seems to leave it.
  if (mCard != nullptr) transform().set_position(mCard->WorldPosition());
  mMoveTweenPosition = front.position();
}

void UIBattle_CardLarge::MoveToBattle(WaitEventDelegate* wait) {
  // Between scenes the view waits put away.
  gameObject().SetActive(true);
  // Has to run as the view leaves the deck: from then on Tick passes time straight on and would
  // leave the gathered part unplayed until the freeze or the held buff changed.
  CatchUp();
  mAtDeck = false;
  if (mTilt) mTilt->set_enabled(true);
  engine::Ref<UIBattle_CardLarge> self(*this);
  // The view shows while it is at the front (its template's sequence may fade it instead).
  if (m_CardLargeRoot) m_CardLargeRoot->set_alpha(1);
  PlayBattleCardMove(gameObject(), "move_battle", mMoveTweenPosition, wait, [self] {
    if (UIBattle_CardLarge* view = self.get()) view->OnMoveToBattleAnimFinished();
  });
}

void UIBattle_CardLarge::OnMoveToBattleAnimFinished() {
  if (mTilt) mTilt->set_enabled(false);
}

void UIBattle_CardLarge::MoveToDeck(WaitEventDelegate* wait) {
  // mAtDeck stays false until the flight has ended, so the icons keep ticking live while the view
  // can still be seen.
  if (mTilt) mTilt->set_enabled(true);
  engine::Ref<UIBattle_CardLarge> self(*this);
  PlayBattleCardMove(gameObject(), "move_deck", mMoveTweenPosition, wait, [self] {
    if (UIBattle_CardLarge* view = self.get()) view->OnMoveToDeckAnimFinished();
  });
}

void UIBattle_CardLarge::OnMoveToDeckAnimFinished() {
  mAtDeck = true;
  if (mTilt) mTilt->set_enabled(false);
  if (m_CardLargeRoot) m_CardLargeRoot->set_alpha(0);
  gameObject().SetActive(false);
}

void UIBattle_CardLarge::PlayTween(std::string_view name, WaitEventDelegate* wait) {
  FlitterMiniContainer* container = m_Tween.get();
  if (container == nullptr) container = gameObject().GetComponent<FlitterMiniContainer>();
  if (container == nullptr) return;
  std::shared_ptr<FlitterMiniAnim> anim = container->GetAnim(name);
  if (!anim) return;
  // The callback is taken only now that a sequence is known to exist, so a missing one does not
  // leave the wait with a callback nobody calls.
  std::function<void()> done = wait != nullptr ? wait->GetCallbackTween() : std::function<void()>();
  container->set_enabled(true);
  container->PlayAnim(anim, [done = std::move(done)] {
    if (done) done();
  });
}
