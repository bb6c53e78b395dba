// The battle card widget's life on the board: its spawn with the enter effect and idle effects, its
// moves between its deck slot and the battle front, its death and resurrection looks (shader tweens
// and effects), the leave of a beaten deck, the clean-ups, the server's card states and its AI
// targets.
#include <algorithm>

#include "base/UIColor.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/SkillBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/YarrowShader.h"
#include "engine/ui/YarrowTools.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/media/tween/FlitterMini.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "framework/media/widgets/TweenShader.h"
#include "framework/media/widgets/TweenTilt.h"
#include "net/messages/CS_CardBattleSync.h"
#include "net/messages/CS_CardBattleSyncClient.h"
#include "player/PlayerProfileData.h"
#include "screens/battle_hud/BattleCardMove.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/UIDisable.h"
#include "ui/UIIcon.h"
#include "ui/UI_CardLarge.h"
#include "ui/UI_CardMiddle.h"

namespace {

// Picks the enter effect in PlayCardEnterEffect. RaidSupporter is not among these types, so such a
// card enters like an ordinary one.
bool IsSupporter(eBATTLE_CARD_TYPE type) {
  return type == eBATTLE_CARD_TYPE::SupportFriend || type == eBATTLE_CARD_TYPE::SupportGM ||
         type == eBATTLE_CARD_TYPE::SupportMercenary ||
         type == eBATTLE_CARD_TYPE::SupportGuildFriend;
}

// Decides whether a card enters the board already greyed. The four raid and training modes count
// just dead monsters and event monsters, so a dead RaidBoss is not caught there; Duel2 counts a
// dead card of any type, and in other modes even a dead card enters by the usual path.
bool DeadFromModeAtSpawn(eBattleMode mode, const Card& card) {
  switch (mode) {
    case eBattleMode::RaidGuildCrackBoss:
    case eBattleMode::GuildRaidBoss2:
    case eBattleMode::StackDmageRaid:
    case eBattleMode::TrainingCenter:
      return (card.m_BattleCardType == eBATTLE_CARD_TYPE::Monster ||
              card.m_BattleCardType == eBATTLE_CARD_TYPE::MonsterEvent) &&
             card.IsDead();
    case eBattleMode::Duel2:
      return card.IsDead();
    default:
      return false;
  }
}

engine::Shader* FindShader(const char* name) {
  return YarrowShader::FindShader(name);
}

// A grayscale tween of "_Amount" between two values on the widgets, kept or destroyed at its end.
TweenShader* GrayScale(engine::GameObject* object, const std::vector<UIWidget*>& widgets,
                       float seconds, float from, float to, bool destroyAtEnd) {
  // An amount of 0 is the plain picture and 1 the full grey; callers pass 0 seconds to jump
  // straight to the end value. The null result for a missing picture, widget list or shader is
  // expected, since WaitFor, OnFinish and ClearShader accept it.
  engine::Shader* shader = FindShader(UIBattle_Card::kGrayScaleShader);
  if (object == nullptr || widgets.empty() || shader == nullptr) return nullptr;
  // The picture's own shaders come back when the grey goes.
  TweenShader& fx = TweenShader::Begin(UIBattle_Card::CARD_SHADER_GRAYSCALE_FX_GID, *object,
                                       widgets, seconds, shader, destroyAtEnd, true);
  fx.AddProperty("_Amount", TweenShader::ePropertyType::Float, from, to);
  return &fx;
}

// The destroy look on a picture's effect texture: its distortion grows over the dead time.
TweenShader* DestroyLook(UIWidget* texture, float seconds) {
  // Runs under a group id of its own, CARD_SHADER_FX_GID, and on the effect texture's object, so
  // it can play at the same time as the grey on the picture.
  engine::Shader* shader = FindShader(UIBattle_Card::kDestroyShader);
  if (texture == nullptr || shader == nullptr) return nullptr;
  TweenShader& fx = TweenShader::Begin(UIBattle_Card::CARD_SHADER_FX_GID, texture->gameObject(),
                                       texture, seconds, shader, true, false);
  fx.ResetToBeginning();
  fx.AddProperty("_Alpha", TweenShader::ePropertyType::StaticFloat, 0.0f, 1.0f);
  fx.AddProperty("_Distortion", TweenShader::ePropertyType::Float, 0.0f, 1.0f);
  // A presentation draw: never the battle's generator.
  fx.AddProperty("_Size", TweenShader::ePropertyType::StaticFloat,
                 engine::Random::Range(0.001f, 1.0f), 0.0f);
  return &fx;
}

// The burning look of a resurrection: the distortion flares and settles again.
TweenShader* BurningLook(UIWidget* texture, float seconds) {
  engine::Shader* shader = FindShader(UIBattle_Card::kBurningShader);
  if (texture == nullptr || shader == nullptr) return nullptr;
  TweenShader& fx = TweenShader::Begin(UIBattle_Card::CARD_SHADER_FX_GID, texture->gameObject(),
                                       texture, seconds, shader, true, false);
  fx.AddProperty("_Alpha", TweenShader::ePropertyType::StaticFloat, 0.0f, 1.0f);
  // Three values make two legs: from 0 up to 10 and back to 0, so the picture ends undistorted.
  fx.AddProperty("_Distortion", TweenShader::ePropertyType::Float, 0.0f, 10.0f, 0.0f);
  return &fx;
}

// Without a tween, done is dropped, not called at once: when the shader or texture is missing, the
// clean-up of the effect textures does not run from here.
void OnFinish(TweenShader* tween, std::function<void()> done) {
  if (tween != nullptr && done) tween->onFinished.emplace_back(std::move(done), true);
}

void WaitFor(TweenShader* tween, WaitEventDelegate* wait) {
  if (tween == nullptr || wait == nullptr) return;
  // The callback is taken after both tests, so the wait is not told to expect the end of a tween
  // that was not made.
  tween->onFinished.emplace_back(wait->GetCallbackTween(), true);
}

// Takes the look off the widgets and forgets it. A new GrayScale result often goes into the same
// field right after, so clearing first keeps an old grey from running alongside the new one; an
// empty reference is fine.
void ClearShader(engine::Ref<TweenShader>& tween) {
  if (TweenShader* fx = tween.get()) fx->Clear();
  tween = nullptr;
}

}  // namespace

// ---- spawn ----

void UIBattle_Card::Spawn(WaitEventDelegate* wait, bool playEffect) {
  // Puts the card on the board in one of three ways: already greyed, visible at once, or faded in
  // behind the enter effect. The gauge values are brought up to date and the deck is told of the
  // HP in all three.
  if (mCard == nullptr) return;
  Card& card = *mCard;
  const eBATTLE_CARD_TYPE type = card.m_BattleCardType;
  // 1. The badge waits for its player's season; the name table lays out again.
  if (m_BadgeIcon) m_BadgeIcon->gameObject().SetActive(false);
  if (m_NameTable) m_NameTable->Reposition();
  // 2. By mode: the raid players' names and badges, the cards already dead.
  const eBattleMode mode =
      card.mBattle != nullptr ? card.mBattle->mBattleMode : eBattleMode::Simulation;
  const bool bossEffect =
      (mode == eBattleMode::Raid || mode == eBattleMode::RaidGuildCrackBoss ||
       mode == eBattleMode::GuildRaidBoss2 || mode == eBattleMode::StackDmageRaid ||
       mode == eBattleMode::TrainingCenter) &&
      type == eBATTLE_CARD_TYPE::RaidBoss;
  if (mode == eBattleMode::Raid &&
      (type == eBATTLE_CARD_TYPE::Self || type == eBATTLE_CARD_TYPE::RaidFriend ||
       type == eBATTLE_CARD_TYPE::RaidSupporter)) {
    if (m_PlayerName) {
      m_PlayerName->set_text(card.m_PlayerName);
      m_PlayerName->set_color(UIColor::GetColorCode(
          type == eBATTLE_CARD_TYPE::Self ? "BattlePlayerName_Self" : "BattlePlayerName_Friend"));
    }
    if (m_BadgeIcon && PlayerProfileData::Instance().ProfileAvailable()) {
      const std::string icon = PlayerProfileData::GetIconID(card.m_PlayerSeasonBadgeIdn);
      if (!icon.empty()) {
        m_BadgeIcon->gameObject().SetActive(true);
        m_BadgeIcon->SetupBadgeNickname(icon);
      }
    }
    if (m_NameTable) m_NameTable->Reposition();
  }
  const bool dead = DeadFromModeAtSpawn(mode, card);
  HomeEffectPort& effects = HomeEffectPort::Get();
  // Names from an earlier life of the widget must not survive: SetDead and HaltIdleEffects halt
  // the clone named here.
  mCardEffectEmitterName.clear();
  mCardEffectName.clear();
  if (bossEffect && card.mBattle != nullptr && !card.mBattle->SpecificCardEffect.empty()) {
    mCardEffectName = card.mBattle->SpecificCardEffect;
    mCardEffectEmitterName = effects.PlayEffectEmitterClone(
        mCardEffectName, "Idle", CardEffectScale(), false, &m_CardRoot->gameObject(), true);
  }
  // 3. The card's own idle effect.
  if (!dead && !card.m_CardEffectID.empty()) {
    // A boss with an effect of its own plays both, and this name replaces the boss effect's. The
    // boss effect can still be halted, because that is done by effect name without a clone name.
    mCardEffectName = card.m_CardEffectID;
    mCardEffectEmitterName = effects.PlayEffectEmitterClone(
        mCardEffectName, "Idle", CardEffectScale(), false, &m_CardRoot->gameObject(), true);
  }
  // 4. The picture: greyed at once, shown at once, or faded in after the enter effect.
  if (dead) {
    m_CardRoot->set_alpha(1.0f);
    SetCardDeadFX();
  } else if (type != eBATTLE_CARD_TYPE::MonsterEvent && !playEffect) {
    // Event monsters do not come here even when playEffect is false; unless dead, they take the
    // delayed entry below.
    m_CardRoot->set_alpha(1.0f);
  } else {
    // With a SpawnDelay of 0.3 the enter effect starts at 0.3 s, the fade begins at 0.8 and the
    // card is fully visible at 1.0, as the fade takes 0.2.
    const float delay = SpawnDelay(card.m_Index, type);
    Invoke(delay, [self = engine::Ref<UIBattle_Card>(*this)] {
      if (UIBattle_Card* widget = self.get()) widget->PlayCardEnterEffect();
    });
    TweenAlpha& fade = TweenAlpha::Prepare<TweenAlpha>(m_CardRoot->gameObject(), 0.2f);
    fade.from = m_CardRoot->alpha();
    fade.to = 1.0f;
    fade.delay = delay + 0.5f;
    fade.ignoreTimeScale = false;
    // The object may carry a fade from an earlier entry, whose callbacks would fire again at the
    // end of this one.
    fade.onFinished.clear();
    if (wait != nullptr) fade.onFinished.emplace_back(wait->GetCallbackTween(), true);
    fade.ResetToBeginning();
    fade.PlayForward();
  }
  // 5. The gauges take the card's values at once; the shield fills in over the monitor time.
  if (wait) wait->AddWaitTime(BattleData::MONITOR_UPDATE_TIME);
  // Current and last seen values are made equal to the card's, so the HP does not count up from
  // whatever the widget showed before.
  mCurrHPMonitorValue = mLastHPMonitorValue = card.HP();
  mLastHPMaxMonitorValue = card.HPMax();
  mLastShieldMonitorValue = card.Shield();
  if (mMonitor) {
    mHPMaxMonitor->Reset();
    mHPMonitor->Reset();
    mMonitorResting = false;
  }
  if (mBattleDeck) mBattleDeck->OnCardHPChange();
}

void UIBattle_Card::PlayCardEnterEffect() {
  if (mCard == nullptr) return;
  HomeEffectPort::Get().PlayEffectEmitterClone(
      IsSupporter(mCard->m_BattleCardType) ? "UI_CardEnterB" : "UI_CardEnterA", "Act",
      CardEffectScale(), false, &m_CardRoot->gameObject(), true);
}

void UIBattle_Card::Respawn(WaitEventDelegate* wait, bool playEffect) {
  if (mCard == nullptr) return;
  // SetResurrection makes the root visible itself, so the alpha is set here just for the quiet way
  // back. HP and shield follow in both cases.
  if (playEffect) {
    SetResurrection(wait);
  } else {
    m_CardRoot->set_alpha(1.0f);
  }
  SetHpMonitor(mCard->HP(), mCard->Shield(), false, 0, false);
  if (mBattleDeck) mBattleDeck->OnCardHPChange();
}

// ---- death and resurrection ----

void UIBattle_Card::SetCardDeadFX() {
  // The look of a card that was dead before it appeared: the grey jumps to full in 0 seconds and
  // stays, with no sound, no burning and nothing for a wait to hold. The large picture gets the
  // dead marks alone.
  if (UI_CardMiddle* picture = mCardMiddle.get()) picture->SetDeadFromBattle(true);
  if (m_CardLarge != nullptr && m_CardLarge->CardLarge() != nullptr)
    m_CardLarge->CardLarge()->SetDeadFromBattle(true);
  ClearShader(mCardShaderGrayScaleFX);
  mCardShaderGrayScaleFX = GrayScale(mCardMiddle ? &mCardMiddle->gameObject() : nullptr,
                                     SmallFXWidgets(), 0.0f, 0.0f, 1.0f, false);
  OnCardDeadDestroyFXFinished();
}

// Unsets the effect textures of both pictures, since the caller does not say which one burned.
// Death and resurrection share it, and SetCardDeadFX calls it directly because no destroy look
// runs there to end in it.
void UIBattle_Card::OnCardDeadDestroyFXFinished() {
  if (m_CardLarge != nullptr && m_CardLarge->CardLarge() != nullptr &&
      m_CardLarge->CardLarge()->m_CardImageForFX) {
    m_CardLarge->CardLarge()->m_CardImageForFX->UnSet();
  }
  if (UI_CardMiddle* picture = mCardMiddle.get(); picture != nullptr && picture->m_CardImageForFX) {
    picture->m_CardImageForFX->UnSet();
  }
}

void UIBattle_Card::OnCardResurrectionDestroyFXFinished() {
  OnCardDeadDestroyFXFinished();
}

void UIBattle_Card::SetDead(WaitEventDelegate* wait, eBattleAllDeadType deadType) {
  // Icons and buff effects leave before the page hears of the death. After that mCardIsLarge
  // decides which picture plays the long look, while the other one goes to its end state without a
  // show.
  if (mCard == nullptr) return;
  Card& card = *mCard;
  // 1. A server's dead card keeps no cast, gauge or function values.
  if (IsServerRun()) {
    card.mCastingSkill = nullptr;
    card.ResetActiveTime();
    card.ClearFunctionValue();
  }
  // 2-3. The large view's icons go at once, then the small card's.
  if (m_CardLarge) m_CardLarge->SetDead(wait, mCardIsLarge);
  std::vector<engine::Ref<UIBattle_Buff>> icons = std::move(mUIBuffList);
  mUIBuffList.clear();
  for (const auto& icon : icons) {
    if (UIBattle_Buff* buff = icon.get()) {
      buff->RemoveImmediate([this](UIBattle_Buff& removed) { OnRemoveBuffFinished(removed); });
    }
  }
  for (const auto& effect : mBuffEffects) {
    if (effect) ReleaseBuffEffect(*effect);
  }
  mBuffEffects.clear();
  mUIBuffChanged = true;
  // 4. The casting ends unplayed, the page hears of the death, the marks go.
  ActiveSkillCasting(nullptr, true, nullptr);
  if (mPageBattle) mPageBattle->OnBattleCardDead(&card);
  SetSelected(false);
  PlayActivation(false);
  SetTarget(false);
  UpdateActiveTimeGauge(true);
  // 5. The death sound, unless the card was dead before the battle began.
  if (deadType != eBattleAllDeadType::DieWhenBegin) SoundPort::Get().PlayOneShot("UI_CardDead");
  // 6. Both pictures show the dead marks.
  UI_CardMiddle* small = mCardMiddle.get();
  UI_CardLarge* large = m_CardLarge != nullptr ? m_CardLarge->CardLarge() : nullptr;
  if (small != nullptr) small->SetDeadFromBattle(true);
  if (large != nullptr) large->SetDeadFromBattle(true);
  HomeEffectPort& effects = HomeEffectPort::Get();
  const bool boss = card.m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss;
  const auto done = [self = engine::Ref<UIBattle_Card>(*this)] {
    if (UIBattle_Card* widget = self.get()) widget->OnCardDeadDestroyFXFinished();
  };
  if (mCardIsLarge) {
    // 7. Shown large: the large picture greys and burns away over the dead time.
    ClearShader(mCardShaderGrayScaleFXLarge);
    // The wait is tied to this grey, not to the burn below; both last CARD_DEAD_FX_DURATION, and
    // the grey goes from 0 to full in that time.
    mCardShaderGrayScaleFXLarge =
        GrayScale(large != nullptr ? &large->gameObject() : nullptr, LargeFXWidgets(),
                  CARD_DEAD_FX_DURATION, 0.0f, 1.0f, false);
    WaitFor(mCardShaderGrayScaleFXLarge.get(), wait);
    OnFinish(DestroyLook(LargeFXTexture(), CARD_DEAD_FX_DURATION), done);
    ClearShader(mCardShaderGrayScaleFX);
    // The scene shows the large picture, so the small one jumps to grey in 0 seconds and is right
    // when the card flies back.
    mCardShaderGrayScaleFX = GrayScale(small != nullptr ? &small->gameObject() : nullptr,
                                       SmallFXWidgets(), 0.0f, 0.0f, 1.0f, false);
    if (m_CardLarge != nullptr) {
      effects.PlayEffectEmitterClone(boss ? "UI_RaidBossDie_Large" : "UI_CardBurning_Large", "Act",
                                     1.0f, false, &m_CardLarge->gameObject(), true);
    }
    // No idle effect is halted on this path: MoveToBattle had them halted when it set
    // mCardIsLarge.
    return;
  }
  // 8. Shown small: the large picture greys at once; the small one burns away and greys.
  ClearShader(mCardShaderGrayScaleFXLarge);
  mCardShaderGrayScaleFXLarge = GrayScale(large != nullptr ? &large->gameObject() : nullptr,
                                          LargeFXWidgets(), 0.0f, 0.0f, 1.0f, false);
  // Two kinds of death skip the show: one before the battle began and one for a change of phase.
  // Such a card gets the dead marks and loses its own idle effect, but has no burn, no grey tween
  // on the small picture and nothing to wait for.
  const bool burns = deadType != eBattleAllDeadType::DieWhenBegin &&
                     deadType != eBattleAllDeadType::ForChangePhase;
  if (burns) {
    OnFinish(DestroyLook(SmallFXTexture(), CARD_DEAD_FX_DURATION), done);
    ClearShader(mCardShaderGrayScaleFX);
    mCardShaderGrayScaleFX = GrayScale(small != nullptr ? &small->gameObject() : nullptr,
                                       SmallFXWidgets(), CARD_DEAD_FX_DURATION, 0.0f, 1.0f, false);
    // The wait holds for the small card's grey if finish actions are still queued or a whole deck
    // is dead; otherwise the battle can go on while the card burns.
    const bool holds =
        !Lists().finish.empty() || (card.mBattle != nullptr && card.mBattle->HasAllDeadDeck());
    if (holds) WaitFor(mCardShaderGrayScaleFX.get(), wait);
  }
  if (!card.m_CardEffectID.empty()) effects.HaltEffect(card.m_CardEffectID, mCardEffectEmitterName);
  if (burns) {
    if (boss && card.mBattle != nullptr) effects.HaltEffect(card.mBattle->SpecificCardEffect);
    effects.PlayEffectEmitterClone(boss ? "UI_RaidBossDie" : "UI_CardBurning", "Act",
                                   CardEffectScale(), false, &gameObject(), true);
  }
}

void UIBattle_Card::SetResurrection(WaitEventDelegate* wait) {
  if (mCard == nullptr) return;
  // The reverse of SetDead: the page is told, the dead marks come off, and the grey runs from 1
  // down to 0. Here the grey tweens are destroyed at their end, unlike those of death, which stay
  // to keep the card grey.
  UpdateActiveTimeGauge(false);
  if (mPageBattle) mPageBattle->OnBattleCardResurrection(mCard);
  UI_CardMiddle* small = mCardMiddle.get();
  UI_CardLarge* large = m_CardLarge != nullptr ? m_CardLarge->CardLarge() : nullptr;
  if (small != nullptr) small->SetDeadFromBattle(false);
  if (large != nullptr) large->SetDeadFromBattle(false);
  // Set before the shader test below, so the card is visible again even when there is no burning
  // look.
  m_CardRoot->set_alpha(1.0f);
  // Without the burning look nothing more happens.
  if (FindShader(kBurningShader) == nullptr) return;
  const auto done = [self = engine::Ref<UIBattle_Card>(*this)] {
    if (UIBattle_Card* widget = self.get()) widget->OnCardResurrectionDestroyFXFinished();
  };
  if (mCardIsLarge) {
    ClearShader(mCardShaderGrayScaleFXLarge);
    mCardShaderGrayScaleFXLarge =
        GrayScale(large != nullptr ? &large->gameObject() : nullptr, LargeFXWidgets(),
                  CARD_DEAD_FX_DURATION, 1.0f, 0.0f, true);
    // In this branch the grey lasts CARD_DEAD_FX_DURATION and the burn
    // CARD_RESURRECTION_FX_DURATION. The wait follows the grey, so the first of these decides how
    // long it holds.
    WaitFor(mCardShaderGrayScaleFXLarge.get(), wait);
    OnFinish(BurningLook(LargeFXTexture(), CARD_RESURRECTION_FX_DURATION), done);
    ClearShader(mCardShaderGrayScaleFX);
    mCardShaderGrayScaleFX = GrayScale(small != nullptr ? &small->gameObject() : nullptr,
                                       SmallFXWidgets(), 0.0f, 1.0f, 0.0f, true);
    return;
  }
  ClearShader(mCardShaderGrayScaleFXLarge);
  mCardShaderGrayScaleFXLarge = GrayScale(large != nullptr ? &large->gameObject() : nullptr,
                                          LargeFXWidgets(), 0.0f, 1.0f, 0.0f, true);
  OnFinish(BurningLook(SmallFXTexture(), CARD_RESURRECTION_FX_DURATION), done);
  ClearShader(mCardShaderGrayScaleFX);
  mCardShaderGrayScaleFX =
      GrayScale(small != nullptr ? &small->gameObject() : nullptr, SmallFXWidgets(),
                CARD_RESURRECTION_FX_DURATION, 1.0f, 0.0f, true);
  WaitFor(mCardShaderGrayScaleFX.get(), wait);
}

// ---- positions and moves ----

void UIBattle_Card::SetFrontPosition(const engine::Transform& front, bool right, bool single) {
  if (mSelectTween) mSelectTween->set_enabled(false);
  if (mTargetTween) mTargetTween->set_enabled(false);
  // Nothing moves yet: the target is stored for MoveToBattle, and the large view, given the same
  // target, also takes its turn, scale and starting place.
  mMoveTweenPosition = front.position();
  mFrontRight = right;
  if (m_CardLarge != nullptr) m_CardLarge->SetFrontPosition(front, right, single);
}

void UIBattle_Card::SetDeckPosition(const engine::Vector3& position) {
  // This overwrites the front target, so it belongs between the two moves; without it MoveToDeck
  // would fly to the front slot again.
  mMoveTweenPosition = position;
  if (m_CardLarge != nullptr) m_CardLarge->SetDeckPosition(position);
}

void UIBattle_Card::HaltIdleEffects() {
  if (mCard == nullptr) return;
  HomeEffectPort& effects = HomeEffectPort::Get();
  if (mCard->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss && mCard->mBattle != nullptr) {
    effects.HaltEffect(mCard->mBattle->SpecificCardEffect);
  }
  if (!mCard->m_CardEffectID.empty())
    effects.HaltEffect(mCard->m_CardEffectID, mCardEffectEmitterName);
}

void UIBattle_Card::PlayIdleEffects(bool /*keep*/) {
  // A dead card stays without idle effects, so OnMoveToDeckAnimFinished can call this for a card
  // that died at the front.
  if (mCard == nullptr || mCard->IsDead()) return;
  HomeEffectPort& effects = HomeEffectPort::Get();
  if (mCard->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss && mCard->mBattle != nullptr &&
      !mCard->mBattle->SpecificCardEffect.empty()) {
    effects.PlayEffectEmitterClone(mCard->mBattle->SpecificCardEffect, "Idle", CardEffectScale(),
                                   false, &m_CardRoot->gameObject(), true);
  }
  if (!mCard->m_CardEffectID.empty()) {
    effects.PlayEffectEmitterClone(mCard->m_CardEffectID, "Idle", CardEffectScale(), false,
                                   &m_CardRoot->gameObject(), true);
  }
}

void UIBattle_Card::MoveToBattle(WaitEventDelegate* wait) {
  HaltIdleEffects();
  if (mTilt) mTilt->set_enabled(true);
  // Set as the flight starts, not when it ends, so a death on the way already plays on the large
  // picture.
  mCardIsLarge = true;
  for (const auto& icon : mUIBuffList) {
    if (icon) StopBuffEffect(*icon, false);
  }
  engine::Ref<UIBattle_Card> self(*this);
  PlayBattleCardMove(gameObject(), "move_battle", mMoveTweenPosition, wait, [self] {
    if (UIBattle_Card* widget = self.get()) widget->OnMoveToBattleAnimFinished();
  });
  if (m_CardLarge != nullptr) m_CardLarge->MoveToBattle(wait);
}

void UIBattle_Card::OnMoveToBattleAnimFinished() {
  if (mTilt) mTilt->set_enabled(false);
}

void UIBattle_Card::MoveToDeck(WaitEventDelegate* wait) {
  if (mTilt) mTilt->set_enabled(true);
  // Cleared at the start of the flight, so a death on the way back burns the small picture.
  mCardIsLarge = false;
  engine::Ref<UIBattle_Card> self(*this);
  PlayBattleCardMove(gameObject(), "move_deck", mMoveTweenPosition, wait, [self] {
    if (UIBattle_Card* widget = self.get()) widget->OnMoveToDeckAnimFinished();
  });
  if (m_CardLarge != nullptr) m_CardLarge->MoveToDeck(wait);
}

void UIBattle_Card::OnMoveToDeckAnimFinished() {
  if (mTilt) mTilt->set_enabled(false);
  // Buff effects, stopped by MoveToBattle, return only after landing, on the icons that are in the
  // list now, including buffs added while the card was away.
  for (const auto& icon : mUIBuffList) {
    if (icon) PlayBuffEffect(*icon, false, "Hit", false);
  }
  PlayIdleEffects(false);
}

// ---- leaving, clearing, hiding ----

void UIBattle_Card::DestroyCard(WaitEventDelegate* wait, eBattleMode /*mode*/) {
  OnHPChangeCallback = nullptr;
  OnActiveTimeChangeCallback = nullptr;
  OnActiveTimeActiveCallback = nullptr;
  if (mPageBattle != nullptr && mPageBattle->BattleUI() != nullptr)
    mPageBattle->BattleUI()->HideBattleCardInfoIfThis(this);
  if (mTilt) mTilt->set_enabled(false);
  if (wait != nullptr) wait->AddWaitTime(0.5f);
  if (UIWidget* whole = gameObject().GetComponent<UIWidget>()) {
    TweenAlpha::Begin(whole->gameObject(), 0.5f, 0.001f);
  } else {
    TweenAlpha::Begin(m_CardRoot->gameObject(), 0.5f, 0.001f);
  }
  float seconds = 0.0f;
  HomeEffectPort::Get().PlayEffectEmitterCloneDelayed("UI_CardDestroy", "Hit", CardEffectScale(),
                                                      false, &gameObject(), false, 0.0f, &seconds);
  // The call above can fill in seconds: a value of 1.0 adds 1.2 to the wait, and one left at 0
  // adds 0.2.
  if (wait != nullptr) wait->AddWaitTime(seconds + 0.2f);
}

void UIBattle_Card::ClearAll(WaitEventDelegate* wait) {
  std::vector<engine::Ref<UIBattle_Buff>> icons = std::move(mUIBuffList);
  mUIBuffList.clear();
  for (const auto& icon : icons) {
    if (UIBattle_Buff* buff = icon.get()) {
      // Unlike SetDead, this lets each icon leave through Remove with the wait, and mCardIsLarge
      // tells it whether the large view is the one shown.
      buff->Remove(
          Buff::eRemoveType::None, wait,
          [this](UIBattle_Buff& removed) { OnRemoveBuffFinished(removed); }, mCardIsLarge);
    }
  }
  for (const auto& effect : mBuffEffects) {
    if (effect) ReleaseBuffEffect(*effect);
  }
  mBuffEffects.clear();
  mUIBuffChanged = true;
  if (m_CardLarge) m_CardLarge->ClearAll();
  ActiveSkillCasting(nullptr, true, nullptr);
  SetSelected(false);
  PlayActivation(false);
  SetTarget(false);
}

void UIBattle_Card::HideAll(bool hide, bool alsoLarge) {
  m_CardRoot->set_alpha(hide ? 0.0f : 1.0f);
  // The large root is touched just while the card is large. At the deck it rests at alpha 0, and
  // HideAll(false, true) would otherwise bring the waiting view into sight.
  if (alsoLarge && mCardIsLarge && m_CardLarge != nullptr && m_CardLarge->m_CardLargeRoot) {
    m_CardLarge->m_CardLargeRoot->set_alpha(hide ? 0.0f : 1.0f);
  }
}

void UIBattle_Card::ReleaseAll() {
  m_CardRoot->set_alpha(0.0f);
  ClearShader(mCardShaderGrayScaleFX);
  ClearShader(mCardShaderGrayScaleFXLarge);
}

void UIBattle_Card::SetDisable(bool disable) {
  mDisabled = disable;
  if (m_Disabler) m_Disabler->SetDisable(disable);
  // Lifting the disable brings back the picture's own disabled state and the focus mark's alpha
  // from their fields, so a picture that was disabled for another reason stays so.
  if (!disable) {
    if (UI_CardMiddle* picture = mCardMiddle.get()) picture->SetDisable(mCardMiddleDisabled);
    if (m_FocusMark) m_FocusMark->set_alpha(mCardFocusedIconAlpha);
  }
  for (const auto& icon : mUIBuffList) {
    if (icon) icon->SetDisable(disable);
  }
  HomeEffectPort& effects = HomeEffectPort::Get();
  const float darkness = disable ? 0.9f : 0.0f;
  if (!mActiveEffectEmitter.empty())
    effects.SetEmitterRootColorDarkness(mActiveEffectName, mActiveEffectEmitter, darkness);
  if (!mSkillCastingEffectEmitter.empty()) {
    effects.SetEmitterRootColorDarkness(mSkillCastingEffectName, mSkillCastingEffectEmitter,
                                        darkness);
  }
}

void UIBattle_Card::UnInit() {
  // Delayed calls go first, or the enter effect that Spawn scheduled could fire on a widget
  // already back in the pool.
  StopAllTasks();
  CancelInvoke();
  if (mMonitor) mMonitor->Clear();
  mMonitor.reset();
  mHPMonitor = mHPMaxMonitor = mShieldMonitor = nullptr;
  ClearShader(mCardShaderGrayScaleFX);
  ClearShader(mCardShaderGrayScaleFXLarge);
  // A pooled widget must not halt, later, a clone name the player has handed to another card.
  HomeEffectPort& effects = HomeEffectPort::Get();
  if (!mActiveEffectEmitter.empty()) effects.HaltEffect(mActiveEffectName, mActiveEffectEmitter);
  if (!mSkillCastingEffectEmitter.empty())
    effects.StopEffect(mSkillCastingEffectName, mSkillCastingEffectEmitter);
  mActiveEffectName.clear();
  mActiveEffectEmitter.clear();
  mSkillCastingEffectName.clear();
  mSkillCastingEffectEmitter.clear();
  mCardEffectEmitterName.clear();
  mCardEffectName.clear();
  mActiveEffectEndTime = 0.0f;
  ++mSetHPGeneration;
  // The large view returns its icons and picture while it still has its page; the pointer to it is
  // dropped after that.
  if (m_CardLarge) m_CardLarge->UnInit();
  m_CardLarge = nullptr;
  m_HPLargeGaugeLight = nullptr;
  ClearBuff();
  if (mLists) {
    // Queued actions are handed back one by one through PushAction before the lists go, whether
    // they sat in post, in finish or under a skill.
    for (auto& action : mLists->post) PushAction(std::move(action));
    for (auto& action : mLists->finish) PushAction(std::move(action));
    for (auto& group : mLists->bySkill) {
      for (auto& action : group.card_action_list) PushAction(std::move(action));
    }
  }
  mLists.reset();
  OnHPChangeCallback = nullptr;
  OnHPEffectCallback = nullptr;
  OnActiveTimeChangeCallback = nullptr;
  OnActiveTimeActiveCallback = nullptr;
  if (m_Talk) m_Talk->UnInit();
  if (UI_CardMiddle* picture = mCardMiddle.get()) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(picture);
  }
  mCardMiddle = nullptr;
  // The card, deck and page are let go last, as the steps above may still reach them.
  mCard = nullptr;
  mBattleDeck = nullptr;
  mPageBattle = nullptr;
}

// ---- the AI's targets ----

eCOMMAND_TYPE UIBattle_Card::FindAI_Fire(SkillBase*& skill,
                                         std::vector<UIBattle_Card*>& targets) const {
  if (mCard == nullptr || mBattleDeck == nullptr) return eCOMMAND_TYPE::None;
  std::vector<Card*> chosen;
  // The card picks both the skill and the targets as Card objects; the switch then finds the
  // widgets for them in the deck the command aims at.
  const eCOMMAND_TYPE command = mCard->FindAI_Fire(skill, chosen);
  UIBattle_Deck* enemy = mBattleDeck->EnemyDeck();
  switch (command) {
    case eCOMMAND_TYPE::Attack:
      if (enemy != nullptr) targets = enemy->GetBattleCardList(chosen);
      break;
    case eCOMMAND_TYPE::Defense:
      targets = mBattleDeck->GetBattleCardList(chosen);
      break;
    case eCOMMAND_TYPE::Skill: {
      // The call above may have set skill, so it is tested only now. With no skill or no design
      // the own side is taken.
      const bool atEnemy =
          skill != nullptr && skill->mDesign != nullptr && skill->mDesign->TargetIsEnemy();
      UIBattle_Deck* side = atEnemy ? enemy : mBattleDeck;
      if (side != nullptr) targets = side->GetBattleCardList(chosen);
      break;
    }
    default:
      // For other commands, and when there is no enemy deck to search, targets keeps what the
      // caller passed in, so it should come in empty.
      break;
  }
  return command;
}

// ---- server card states ----

void UIBattle_Card::Sync_CardInfo(const CS_CardBattleSync& sync,
                                  const std::vector<CS_CardBuffSyncClient>* clientBuffs) {
  if (mCard == nullptr) return;
  Card& card = *mCard;
  card.Sync_CardState(sync);
  SetHpMonitor(card.HP(), card.Shield(), false, 0, false);
  if (sync.hp == 0) {
    // A dead card takes a short path: the death look without a wait, then passive and act skills.
    // Active skills, active time, buffs and function values from the message are skipped.
    SetDead(nullptr, eBattleAllDeadType::None);
    if (sync.passive_skill_list) card.DoPassiveSkillSync(*sync.passive_skill_list);
    if (sync.act_skill_list) card.DoActSkillSync(*sync.act_skill_list);
    return;
  }
  if (sync.active_skill_list) card.DoActiveSkillSync(*sync.active_skill_list);
  if (sync.passive_skill_list) card.DoPassiveSkillSync(*sync.passive_skill_list);
  if (sync.act_skill_list) card.DoActSkillSync(*sync.act_skill_list);
  card.SetElapseActiveTime(sync.elapse_active_time);
  card.Sync_FireDefenseCooltime(sync.fire_defense_buffid, sync.fire_defense_cooltime,
                                sync.fire_defense_remaincooltime);
  // With a positive id the defense is started again on the card with the battle's own
  // DefenseCommandValue; an id of 0 leaves it alone.
  if (sync.fire_defense_buffid > 0 && card.mBattle != nullptr)
    card.FireDefense(card.mBattle->DefenseCommandValue, true);
  if (sync.active_buffs) {
    for (const CS_CardBuffSync& buff : *sync.active_buffs) {
      AddBuff(buff.buff_id, 0, buff.func_type, buff.buff_type, buff.duration, buff.duration,
              buff.processValue, nullptr);
    }
  }
  if (clientBuffs != nullptr) {
    for (const CS_CardBuffSyncClient& buff : *clientBuffs) SyncClient_AddBuff(buff);
  }
  // A root below full alpha means the card is not fully shown, so it is spawned here without
  // asking for the enter effect. The pooled wait is given back at once: a sync holds nothing up.
  if (m_CardRoot->alpha() < 1.0f) {
    std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
    Begin(wait.get());
    Spawn(wait.get(), false);
    WaitEventDelegate::Release(std::move(wait));
  }
  // Whatever function values the steps above left behind are dropped and the message's own are set
  // last, so a value cannot come from both the buffs and the list.
  card.ClearFunctionValue();
  if (sync.func_list) {
    for (const CS_CardFunctionSync& function : *sync.func_list)
      card.Sync_SkillFunction(function.func_type, function.func_value);
  }
  for (const auto& icon : mUIBuffList) {
    if (icon) PlayBuffEffect(*icon, false, "Hit", false);
  }
}

void UIBattle_Card::SyncClient_CardInfo(const CS_CardBattleSyncClient& sync) {
  // A missing list becomes a null pointer, which Sync_CardInfo skips; a present one is lent, not
  // copied, for the length of the call.
  const std::vector<CS_CardBuffSyncClient>* buffs =
      sync.active_buffs_client ? &*sync.active_buffs_client : nullptr;
  Sync_CardInfo(sync, buffs);
}
