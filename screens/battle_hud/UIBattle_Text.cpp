/*
 * Turns battle actions into texts that float over cards. ShowBattleText picks the words, type and
 * start time for an action and returns the time at which the next text may start, so calls can be
 * chained. Word, Text and Number take a pooled text and show it; the text waits out its delay,
 * plays while following its card, then calls back so that the container can return it to the pool.
 * The container's Init must run first, since without a pool no text appears. Reward effects take a
 * separate path, a list of delays that the container's Update counts down.
 */
#include "screens/battle_hud/UIBattle_Text.h"

#include <algorithm>
#include <cmath>

#include "base/GlobalData.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/EnumInfo.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/home/HomeEffectPort.h"

namespace {

// Flags are bits of one value, so a single action can carry several of them.
bool HasFlag(eCardActionDamageFlag flags, eCardActionDamageFlag flag) {
  return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(flag)) != 0;
}

bool In(eFUNCTION_TYPE f, std::initializer_list<eFUNCTION_TYPE> list) {
  return std::find(list.begin(), list.end(), f) != list.end();
}

// The key of an immunity text for the blocked function `blocked` (the action's intValue).
std::string ImmuneKey(const CardAction& action) {
  using F = eFUNCTION_TYPE;
  const F function = action.function_type;
  // The action's function_type is the immunity itself; intValue holds the function it blocked, and
  // s is the state which that function would have caused.
  const eCARD_STATE_TYPE s = SkillFunctionBase::GetStateType(static_cast<F>(action.intValue));
  if (function == F::ImmuneWeaken) return "Battle_Text_Immune_Weaken";
  // Damage and Heal are let through here, so they can still reach the more specific keys below or
  // the general one at the end.
  if (s != eCARD_STATE_TYPE::None && s != eCARD_STATE_TYPE::Damage && s != eCARD_STATE_TYPE::Heal) {
    return "Battle_Text_Immune_State";
  }
  if (In(function, {F::ImmuneStun, F::ImmuneSleep, F::ImmuneSilence, F::ImmuneExhaust, F::ImmuneCC,
                    F::ImmuneFreeze, F::ImmuneInstantKill, F::ImmuneMarkerDamage,
                    F::ImmuneMarkerState, F::ImmuneMarkerDeBuff})) {
    return "Battle_Text_Immune_State";
  }
  if (function == F::ImmuneDotDamage) return "Battle_Text_Immune_DotDamage";
  // Only None, Damage and Heal get this far, so a full immunity that blocked damage or healing
  // falls to the general key.
  if (function == F::ImmuneAll && s == eCARD_STATE_TYPE::None) return "Battle_Text_Immune_Weaken";
  return "Battle_Text_Immune";
}

}  // namespace

// ---- one text ----

const char* UIBattle_Text::ClipOf(eBattleTextType type) {
  using T = eBattleTextType;
  // StartAnimation plays the clip named here and Update waits for the same name to end, so the
  // answer for a type must not change while its text runs.
  switch (type) {
    case T::Damage:
    case T::Critical:
    case T::Block:
      return "Anim_Text_Damage";
    case T::Resurrection:
    case T::Heal:
    case T::Shield:
      return "Anim_Text_Heal";
    case T::MarkerDamage:
    case T::MarkerState:
    case T::MarkerDeBuff:
      return "Anim_Text_Marker";
    default:
      return "Anim_Text_State";
  }
}

std::pair<engine::Color, engine::Color> UIBattle_Text::ColorsOf(eBattleTextType type) {
  using T = eBattleTextType;
  // Turns 0 to 255 into 0 to 1, so 198 becomes about 0.776. Of each pair the first colour is the
  // top of the gradient, which also tints the skill icon's frame.
  const auto rgb = [](int r, int g, int b) {
    return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, 1.0f);
  };
  switch (type) {
    case T::Damage:
      return {rgb(198, 8, 0), rgb(254, 94, 0)};
    case T::Heal:
      return {rgb(32, 194, 0), rgb(179, 255, 0)};
    case T::Miss:
    case T::Counter:
    case T::Immune:
      return {rgb(191, 182, 172), rgb(255, 249, 229)};
    case T::Gold:
      return {rgb(255, 185, 0), rgb(255, 245, 163)};
    case T::Exp:
    case T::State:
      return {rgb(0, 107, 255), rgb(159, 247, 255)};
    case T::SkillFuncInc:
      return {rgb(194, 73, 0), rgb(255, 180, 0)};
    case T::SkillFuncDec:
    case T::MarkerDamage:
    case T::MarkerState:
    case T::MarkerDeBuff:
      return {rgb(119, 0, 194), rgb(210, 0, 255)};
    case T::ActiveTimeInc:
      return {rgb(195, 74, 0), rgb(255, 179, 0)};
    case T::ActiveTimeDec:
      return {rgb(119, 0, 194), rgb(208, 0, 255)};
    case T::Shield:
      return {rgb(5, 152, 172), rgb(2, 93, 106)};
    default:
      // Critical, Block and Resurrection have no entry of their own and come out white when drawn
      // with the word label.
      return {engine::Color::white, engine::Color::white};
  }
}

// Builds the symbol label's text by putting a colour letter before the sign and before each digit.
// Damage with "120" gives "rmr1r2r0" and Heal with "50" gives "gpg5g0". A type without a sign,
// such as Shield, gives "g7" for "7".
std::string UIBattle_Text::SymbolTextOf(eBattleTextType type, std::string_view digits) {
  using T = eBattleTextType;
  std::string colour = "g";
  std::string sign;
  switch (type) {
    case T::Damage:
    case T::Critical:
    case T::Block:
      colour = "r";
      sign = "m";
      break;
    case T::Resurrection:
    case T::Heal:
      sign = "p";
      break;
    case T::ActiveTimeInc:
      colour = "y";
      sign = "t";
      break;
    case T::ActiveTimeDec:
      colour = "p";
      sign = "t";
      break;
    default:
      break;
  }
  std::string text;
  if (!sign.empty()) text += colour + sign;
  for (const char c : digits) text += colour + c;
  return text;
}

// Sets up a pooled text for a new use. Whatever an earlier use may have changed has to be set
// again here: alphas, positions, scale, icons and callback.
void UIBattle_Text::Show(UIBattle_Card* target, eBattleTextType type, std::string key,
                         std::string text, float delay, float scale,
                         std::function<void(UIBattle_Text&)> onFinished, eBattleTextType icon,
                         bool number, const SkillBase* skill, bool increase) {
  using T = eBattleTextType;
  gameObject().SetActive(true);
  mTarget = target;
  mTextType = type;
  mKey = std::move(key);
  // Numbers carry no skill, which makes ShowSkillIcon hide the frame and StartAnimation leave the
  // fill alone.
  mSkill = number ? nullptr : skill;
  mIncrease = increase;
  mDelay = std::max(0.0f, delay);
  mStartDelay = mDelay;
  mPlayed = 0;
  // Zero turns off the scaling with the large card. The container sets the real value after Show,
  // since this line would wipe an earlier one.
  mDynamicScaleEnd = 0;
  mOnFinished = std::move(onFinished);
  mIsRunning = true;
  transform().set_localScale({scale, scale, 1});
  if (m_TextParent) {
    // Keeps the text out of sight while its delay runs.
    m_TextParent->set_alpha(0.0f);
    m_TextParent->transform().set_localPosition(engine::Vector3::zero);
    m_TextParent->transform().set_localScale(engine::Vector3::one);
  }
  // A number draws from the symbol sprites when there is a symbol label; words take the gradient.
  const bool symbols = number && m_SymbolText;
  if (symbols) {
    // A hidden number arrives as an empty text and must stay empty; SymbolTextOf would still add
    // the sign and show "rm" for damage.
    m_SymbolText->set_text(text.empty() ? std::string() : SymbolTextOf(type, text));
    m_SymbolText->set_alpha(1.0f);
    m_Text->set_alpha(0.0f);
  } else {
    const auto [top, bottom] = ColorsOf(type);
    m_Text->set_text(text);
    m_Text->set_applyGradient(true);
    m_Text->set_gradientTop(top);
    m_Text->set_gradientBottom(bottom);
    m_Text->set_alpha(1.0f);
    // ShowSkillIcon may have moved the words right in an earlier use, so they go back to the
    // middle before it runs again.
    m_Text->transform().set_localPosition(engine::Vector3::zero);
    if (m_SymbolText) m_SymbolText->set_alpha(0.0f);
  }
  // Called after the words are set, because the frame's place depends on the label's width.
  ShowSkillIcon(mSkill);
  if (m_Icon) {
    // A number's own type names its icon; words take the one they were given.
    const T shown = number ? type : icon;
    const bool on = shown == T::Critical || shown == T::Block;
    m_Icon->gameObject().SetActive(on);
    if (on) {
      m_Icon->set_activeIndex(shown == T::Critical ? 0 : 1);
      const float half = static_cast<float>(m_Icon->height()) / 2;
      const UILabel& label = symbols ? *m_SymbolText : *m_Text;
      // Labels of 40 and an icon of 30 put the icon at y = 15 + 20 + 4 = 39 over a number and at
      // 15 + 40 + 4 = 59 over words. A number with hidden digits has nothing to clear, so its icon
      // sits at 19.
      const float above = number ? (text.empty() ? 0.0f : static_cast<float>(label.height()) / 2)
                                 : static_cast<float>(label.height());
      m_Icon->transform().set_localPosition({0, half + above + 4, 0});
    }
  }
  if (target != nullptr) transform().set_position(target->WorldPosition());
  // A text without delay has to start here, because Update starts the animation only when a
  // positive delay runs out.
  if (mDelay <= 0.0f) StartAnimation();
}

void UIBattle_Text::SetDepth(int depth) {
  m_Text->set_depth(depth);
  if (m_SymbolText) m_SymbolText->set_depth(depth);
  if (UISprite* icon = m_Icon ? m_Icon->mSprite() : nullptr) icon->set_depth(depth);
  const auto sprite = [](const engine::Ref<UIIcon>& icon) {
    return icon ? icon->IconSprite() : nullptr;
  };
  // Three layers on top of each other: the icon at the text's depth, the fill one above it and the
  // frame one above that.
  if (UISprite* icon = sprite(m_SkillIcon)) icon->set_depth(depth);
  if (UISprite* fill = sprite(m_SkillIconFill)) fill->set_depth(depth + 1);
  if (UISprite* frame = sprite(m_SkillIconFrame)) frame->set_depth(depth + 2);
}

// The frame sits left of the words, which move right to make room for it.
void UIBattle_Text::ShowSkillIcon(const SkillBase* skill) {
  if (!m_SkillIconFrame) return;
  UISprite* frame = m_SkillIconFrame->IconSprite();
  if (frame == nullptr) return;
  // A fill tween from an earlier use may still be running and would overwrite the amount set
  // below. StartAnimation registers the tween under this sprite, which is how it is found.
  if (UISprite* fill = m_SkillIconFill ? m_SkillIconFill->IconSprite() : nullptr)
    engine::Tweens::Kill(fill);
  const SkillInfo* info =
      skill != nullptr ? SkillInfoManager::Instance().GetInfoByIntKey(skill->Idn()) : nullptr;
  // Numbers and words without a skill end here with the frame hidden. A skill without an info row
  // goes on, with an empty icon name.
  if (skill == nullptr || skill->mDesign == nullptr) {
    frame->set_alpha(0.0f);
    return;
  }
  const std::string type(KVL::EnumText::ToString(skill->mDesign->type));
  m_SkillIconFrame->SetupSkillIcon(type, "uiframe");
  frame->set_color(ColorsOf(mTextType).first);
  frame->set_alpha(1.0f);
  if (m_SkillIcon) m_SkillIcon->SetupSkillIcon(type, info != nullptr ? info->IconID : "");
  if (m_SkillIconFill) {
    m_SkillIconFill->SetupSkillIcon(type, "uigauge");
    // The fill starts at the opposite end from the tween's goal: an increase runs from 0 to 1, a
    // decrease from 1 to 0.
    if (UISprite* fill = m_SkillIconFill->IconSprite())
      fill->set_fillAmount(mIncrease ? 0.0f : 1.0f);
  }
  // With a label 100 wide and a frame 40 wide the frame goes to x = -50 - 20 - 4 = -74 and the
  // words to x = 22.
  const float halfLabel = static_cast<float>(m_Text->width()) / 2;
  const float halfFrame = static_cast<float>(frame->width()) / 2;
  m_SkillIconFrame->transform().set_localPosition({-halfLabel - halfFrame - 4, 0, 0});
  m_Text->transform().set_localPosition({halfFrame + 2, 0, 0});
}

void UIBattle_Text::StartAnimation() {
  if (mSkill != nullptr && m_SkillIconFill) {
    if (UISprite* fill = m_SkillIconFill->IconSprite()) {
      // The tween runs on after this method returns, so its functions hold a reference and test it
      // before touching the sprite.
      engine::Ref<UISprite> target = fill;
      // The duration is divided by the text speed, so at speed 2 the fill takes half of
      // kAnimationTime, in step with the text.
      engine::Tweens::To<float>([target] { return target ? target->fillAmount() : 0.0f; },
                                [target](float f) {
                                  if (target) target->set_fillAmount(f);
                                },
                                mIncrease ? 1.0f : 0.0f, kAnimationTime / mAnimSpeed)
          .SetEase(engine::Ease::Linear)
          .SetTarget(fill);
    }
  }
  const char* clip = ClipOf(mTextType);
  engine::AnimationState* state = m_Anim ? m_Anim->state(clip) : nullptr;
  if (state == nullptr) {
    // Without its clip the text shows as it is for the clip's time.
    if (m_TextParent) m_TextParent->set_alpha(1.0f);
    return;
  }
  state->speed = mAnimSpeed;
  m_Anim->Play(clip);
}

void UIBattle_Text::Update() {
  if (!mIsRunning) return;
  const float dt = engine::Time::deltaTime();
  if (mDelay > 0.0f) {
    // A waiting text does not follow its card. It catches up in the frame the delay ends, before
    // the animation starts, so it appears where the card is by then.
    mDelay -= dt;
    if (mDelay > 0.0f) return;
    mDelay = 0.0f;
    FollowTarget();
    StartAnimation();
    return;
  }
  FollowTarget();
  // The clip ends the text; without one its length at the text speed does.
  const char* clip = ClipOf(mTextType);
  // The same test as in StartAnimation: with the clip its end finishes the text, without it the
  // time counted below does.
  if (m_Anim && m_Anim->state(clip) != nullptr) {
    if (!m_Anim->IsPlaying(clip)) Finish();
    return;
  }
  // Counted at the text speed, so at speed 2 the text ends after half of kAnimationTime.
  mPlayed += dt * mAnimSpeed;
  if (mPlayed >= kAnimationTime) Finish();
}

void UIBattle_Text::FollowTarget() {
  if (mTarget == nullptr) return;
  // The position is followed for every target; the scale below changes only while the card is
  // shown large and its battle text is not waiting.
  transform().set_position(mTarget->WorldPosition());
  const UIBattle_CardLarge* large = mTarget->CardLarge();
  if (mDynamicScaleEnd <= 0.0f || !mTarget->IsCardLarge() || mTarget->BattleTextWaiting() ||
      large == nullptr) {
    return;
  }
  // A large card at full scale gives t = 0 and a text scale of 1. As the card shrinks the text
  // nears mDynamicScaleEnd: with an end of 0.8 and the card at 0.5 the text is at 0.9.
  const float t = 1.0f - large->transform().localScale().x;
  const float scale = 1.0f + (mDynamicScaleEnd - 1.0f) * t;
  transform().set_localScale({scale, scale, 1});
}

void UIBattle_Text::Finish() {
  mIsRunning = false;
  mTarget = nullptr;
  mSkill = nullptr;
  if (m_Anim) m_Anim->Stop();
  // The callback returns this text to the pool, where it may be taken for a new use. So it is
  // moved out and the member cleared first, and nothing here touches the text after the call.
  auto done = std::move(mOnFinished);
  mOnFinished = nullptr;
  if (done) done(*this);
}

// ---- the container ----

void UIBattle_TextContainer::Init(BattleHudHost& page) {
  mPage = &page;
  mFilled = 0;
  const float speed = BattleData::Instance().mBattleConfig.client_config.text_anim_speed;
  // A speed of zero or less becomes 1; texts divide by it to get the length of the icon's fill.
  mAnimSpeed = speed > 0.0f ? speed : 1.0f;
  // The source is only a template to copy, so it stays hidden; Show switches on the copies.
  m_BattleTextSource->gameObject().SetActive(false);
  engine::GameObject* parent = m_BattleTextParent.get();
  mPool = std::make_shared<WQX_ComponentPool<UIBattle_Text>>(
      &m_BattleTextSource->gameObject(),
      [parent, this](engine::GameObject* source) -> engine::GameObject* {
        engine::GameObject& made = engine::Instantiate(*source, &parent->transform());
        if (UIBattle_Text* text = made.GetComponent<UIBattle_Text>()) {
          text->Init(mAnimSpeed);
          // Each new text draws above the ones already waiting.
          text->SetDepth(mPool ? mPool->GetQueueSize() : mFilled++);
        }
        return &made;
      },
      m_TextDefaultPoolCount);
}

void UIBattle_TextContainer::UnInit() {
  // These texts go back without Finish, so their callbacks do not run. A callback would erase from
  // mRunning in the middle of this loop.
  for (UIBattle_Text* text : mRunning) {
    if (mPool) mPool->Release(text);
  }
  mRunning.clear();
  mPendingEffects.clear();
  if (mPool) mPool->Destroy();
  mPool.reset();
  mPage = nullptr;
}

float UIBattle_TextContainer::ShowRewardExpText(const std::vector<UIBattle_Card*>& cards, int exp,
                                                float delay) {
  // The amount only decides whether the effect plays; no number is shown. The result is 0 on all
  // paths, so the effects add nothing to the caller's timing.
  if (exp <= 0) return 0;
  for (UIBattle_Card* card : cards) {
    const Card* data = card != nullptr ? card->GetCard() : nullptr;
    if (data == nullptr || data->m_BattleCardType != eBATTLE_CARD_TYPE::Self) continue;
    PlayEffectLater("UI_GetExp", card->gameObject(), 0.38f, delay);
    // Only cards of type Self take a slot: three of them with a delay of 1 play at 1, 1.38 and
    // 1.76 s.
    delay += 0.38f;
  }
  return 0;
}

float UIBattle_TextContainer::ShowRewardGoldText(UIBattle_Card& card, int gold, float delay) {
  // As with experience, the amount is just a switch and the returned time stays 0.
  if (gold > 0) PlayEffectLater("UI_GoldDrop", card.gameObject(), 0.28f, delay);
  return 0;
}

void UIBattle_TextContainer::PlayEffectLater(std::string id, engine::GameObject& target,
                                             float scale, float delay) {
  if (delay <= 0) {
    HomeEffectPort::Get().PlayEffectEmitterClone(id, "Act", scale, false, &target, false);
    return;
  }
  // The target is held as a reference, so that Update can skip the effect if the object is no
  // longer there when the delay ends.
  mPendingEffects.push_back(
      {delay, std::move(id), engine::Ref<engine::GameObject>(&target), scale});
  // Update switches itself off when the list is empty, so a new entry has to wake it or the effect
  // would never play.
  SetUpdateWanted(true);
}

void UIBattle_TextContainer::Update() {
  // Idle until an effect waits: off the frame's update list meanwhile.
  if (mPendingEffects.empty()) {
    SetUpdateWanted(false);
    return;
  }
  const float step = engine::Time::deltaTime();
  // Due effects are moved out first and played after the list has been cleaned, so an effect that
  // leads to a new entry cannot disturb the removal.
  std::vector<PendingEffect> due;
  std::erase_if(mPendingEffects, [&](PendingEffect& effect) {
    effect.left -= step;
    if (effect.left > 0) return false;
    due.push_back(std::move(effect));
    return true;
  });
  for (PendingEffect& effect : due) {
    if (engine::GameObject* target = effect.target.get()) {
      HomeEffectPort::Get().PlayEffectEmitterClone(effect.id, "Act", effect.scale, false, target,
                                                   false);
    }
  }
}

// Takes a text and records it as running until its callback removes it. On null the callers show
// nothing, yet ShowBattleText still moves its time on as if they had.
UIBattle_Text* UIBattle_TextContainer::Pop() {
  if (!mPool) return nullptr;
  UIBattle_Text* text = mPool->POP();
  if (text == nullptr) return nullptr;
  mRunning.push_back(text);
  return text;
}

void UIBattle_TextContainer::Word(UIBattle_Card& card, std::string key, eBattleTextType type,
                                  float delay, eBattleTextType icon) {
  // The look-up comes before the key is moved into the call below, which would leave it unusable
  // here.
  std::string shown = GlobalData::GetLocalizeText(key);
  Text(card, std::move(key), std::move(shown), type, delay, icon);
}

void UIBattle_TextContainer::Text(UIBattle_Card& card, std::string key, std::string shown,
                                  eBattleTextType type, float delay, eBattleTextType icon,
                                  const SkillBase* skill, bool increase) {
  UIBattle_Text* text = Pop();
  if (text == nullptr) return;
  text->Show(
      &card, type, std::move(key), std::move(shown), delay, BaseScale(card),
      [this](UIBattle_Text& done) {
        // Runs from Finish: the text leaves the running list before the pool gets it back, so
        // UnInit does not release it a second time.
        std::erase(mRunning, &done);
        if (mPool) mPool->Release(&done);
      },
      icon, false, skill, increase);
  // Has to follow Show, which resets this value to zero.
  text->SetDynamicScaleEnd(DynamicScaleEnd(card));
}

float UIBattle_TextContainer::DynamicScaleEnd(const UIBattle_Card& card) const {
  // For a card that is not large the zero switches off the scaling in FollowTarget, and the text
  // keeps the scale it started with.
  return card.IsCardLarge() ? SideScale(card) : 0.0f;
}

float UIBattle_TextContainer::SideScale(const UIBattle_Card& card) const {
  const UIBattle_Deck* deck = card.Battle_Deck();
  // With m_TextMiddleScale at 1, a text on an enemy's small card is drawn at 0.7. On a large one
  // it starts at 1 and nears 0.7 as the card shrinks. A card without a deck counts as not enemy.
  return m_TextMiddleScale * (deck != nullptr && deck->IsEnemy() ? 0.7f : 0.95f);
}

float UIBattle_TextContainer::BaseScale(const UIBattle_Card& card) const {
  return card.IsCardLarge() ? 1.0f : SideScale(card);
}

void UIBattle_TextContainer::Number(UIBattle_Card& card, int value, bool hidden,
                                    eBattleTextType type, float delay) {
  UIBattle_Text* text = Pop();
  if (text == nullptr) return;
  // When hidden, the text still runs with its type and icon but has no digits. A value of zero is
  // not hidden and shows as 0.
  text->Show(
      &card, type, {}, hidden ? std::string() : std::to_string(value), delay, BaseScale(card),
      [this](UIBattle_Text& done) {
        std::erase(mRunning, &done);
        if (mPool) mPool->Release(&done);
      },
      eBattleTextType::None, true);
  text->SetDynamicScaleEnd(DynamicScaleEnd(card));
}

float UIBattle_TextContainer::ShowBattleTextDirect(UIBattle_Card& card, std::string_view key,
                                                   eBattleTextType type, float delay) {
  Word(card, std::string(key), type, delay);
  return delay + m_TextDelayTime;
}

// Shows the texts for one action from time d on and returns the time for the next one. Most texts
// take T, and a word leading into a number takes half of that. An action that shows nothing hands
// back d as it stood, leaving no gap.
float UIBattle_TextContainer::ShowBattleText(UIBattle_Card& card, const CardAction& action, float d,
                                             bool& forcedWaiting) {
  using F = eFUNCTION_TYPE;
  const float T = m_TextDelayTime;
  const auto flag = [&](eCardActionDamageFlag f) { return HasFlag(action.damage_flag, f); };

  // A marker state first: its effect on the card, then its text once the effect has landed.
  const struct {
    eCardActionDamageFlag flag;
    eCARD_STATE_TYPE state;
    eBattleTextType type;
  } markers[] = {
      {eCardActionDamageFlag::MarkerDamage, eCARD_STATE_TYPE::MarkerDamage,
       eBattleTextType::MarkerDamage},
      {eCardActionDamageFlag::MarkerState, eCARD_STATE_TYPE::MarkerState,
       eBattleTextType::MarkerState},
      {eCardActionDamageFlag::MarkerDeBuff, eCARD_STATE_TYPE::MarkerDeBuff,
       eBattleTextType::MarkerDeBuff},
  };
  // At most one marker is shown per action: the loop stops at the first flag found, so the table's
  // order decides when several are set.
  for (const auto& marker : markers) {
    if (!flag(marker.flag)) continue;
    const float m = card.PlayMarkEffect(marker.state, action.special_state_count, d);
    // Only ever set to true here, so the caller must give it a starting value.
    if (m > 0.0f) forcedWaiting = true;
    Word(card, "Battle_Text_" + ToName(marker.state), marker.type, d + m);
    // With d = 1, an effect of 0.5 and T = 0.3, the marker's text starts at 1.5 and the action's
    // own text at 1.8.
    d = d + m + T;
    break;
  }

  switch (action.action_type) {
    case eCardActionType::Damage: {
      // A miss returns before the HP display is touched and shows no number.
      if (flag(eCardActionDamageFlag::Evade)) {
        Word(card, "Battle_Text_DamageMiss", eBattleTextType::Miss, d);
        return d + T;
      }
      const Card* model = card.GetCard();
      // The damage arrives as a positive amount, so 120 becomes a change of -120. For an
      // IsRGCBCard card the change passed is 0, though the number is still shown.
      const int change = model != nullptr && model->IsRGCBCard() ? 0 : -action.intValue;
      // Called before the words below push d back, so the HP change is timed with the first word
      // and not with the number.
      card.SetHpMonitor(change, change, true, d, true);
      // These words stack up ahead of the number: with d = 1 and T = 0.4, Counter is at 1,
      // Reflection at 1.2, the number at 1.4, and 1.8 is returned.
      if (flag(eCardActionDamageFlag::Counter)) {
        Word(card, "Battle_Text_DamageCounter", eBattleTextType::Counter, d);
        d += T / 2;
      }
      if (flag(eCardActionDamageFlag::Reflection)) {
        Word(card, "Battle_Text_DamageReflection", eBattleTextType::Damage, d);
        d += T / 2;
      }
      if (flag(eCardActionDamageFlag::Solidarity)) {
        Word(card, "Battle_Text_DamageSolidarity", eBattleTextType::Damage, d);
        d += T / 2;
      }
      if (flag(eCardActionDamageFlag::Immune)) {
        Word(card, "Battle_Text_Immune", eBattleTextType::Immune, d);
        d += T;
      }
      // With both flags set, Critical wins over Block for the number's type and icon.
      const eBattleTextType type = flag(eCardActionDamageFlag::Critical) ? eBattleTextType::Critical
                                   : flag(eCardActionDamageFlag::Block)  ? eBattleTextType::Block
                                                                         : eBattleTextType::Damage;
      // A true boolValue hides the digits, but the text keeps its time slot.
      Number(card, action.intValue, action.boolValue, type, d);
      return d + T;
    }
    case eCardActionType::Heal:
      if (action.function_type == F::RatioHPDrain) {
        Word(card, "Battle_Text_HealHPDrain", eBattleTextType::Heal, d);
        d += T / 2;
      }
      // An Exhaust heal shows its state word in place of an amount.
      if (action.function_type == F::Exhaust) {
        Word(card, "Battle_Text_State_Exhaust", eBattleTextType::State, d);
      } else {
        Number(card, action.intValue, false, eBattleTextType::Heal, d);
      }
      return d + T;
    case eCardActionType::Resurrection:
      Number(card, action.intValue, false, eBattleTextType::Resurrection, d);
      return d + T;
    case eCardActionType::AddBuff: {
      const F f = action.function_type;
      if (In(f, {F::Attack, F::AttackPierce, F::AttackAmp, F::AttackDrain, F::AttackDefense,
                 F::AttackHPRatio, F::AttackHPRatioMax, F::AttackHPRatioEnemy,
                 F::AttackHPRatioEnemyMax, F::AttackShield})) {
        // For the word the Block flag is tested first, so it wins when both are set.
        const eBattleTextType icon = flag(eCardActionDamageFlag::Block) ? eBattleTextType::Block
                                     : flag(eCardActionDamageFlag::Critical)
                                         ? eBattleTextType::Critical
                                         : eBattleTextType::None;
        Word(card, "Battle_Text_BuffAttack", eBattleTextType::Damage, d, icon);
      } else if (In(f, {F::Heal, F::HealPercent})) {
        Word(card, "Battle_Text_BuffHeal", eBattleTextType::Heal, d);
      } else if (f == F::GainActive) {
        // Zero counts as an increase here.
        if (action.floatValue2 >= 0) {
          Word(card, "Battle_Text_BuffGainActiveInc", eBattleTextType::ActiveTimeInc, d);
        } else {
          Word(card, "Battle_Text_BuffGainActiveDec", eBattleTextType::ActiveTimeDec, d);
        }
      } else if (In(f, {F::MarkerDamage, F::MarkerState, F::MarkerDeBuff})) {
        Word(card, "Battle_Text_Buff" + ToName(f), eBattleTextType::SkillFuncDec, d);
      } else if (In(f, {F::Shield, F::ShieldMaxHP, F::ShieldAttackPower})) {
        Word(card, "Battle_Text_BuffShield", eBattleTextType::Shield, d);
      } else if (f >= F::EvadeChance && f <= F::DamageImmuneChance) {
        // This branch takes a range of eFUNCTION_TYPE, so it relies on the enum's order: a value
        // added between EvadeChance and DamageImmuneChance would be announced here too.
        const std::string name = GlobalData::GetLocalizeText("Battle_Text_Func_" + ToName(f));
        Text(card, "Battle_Text_BuffCountBuff",
             GlobalData::GetLocalizeText("Battle_Text_BuffCountBuff", name, action.floatValue2),
             eBattleTextType::SkillFuncDec, d);
      } else if (f == F::TimerActiveSkill) {
        // For this function floatValue2 carries the skill's key as a whole number.
        const SkillInfo* skill =
            SkillInfoManager::Instance().GetInfoByIntKey(static_cast<int>(action.floatValue2));
        const std::string name =
            skill != nullptr ? GlobalData::GetLocalizeText(skill->NameKey) : std::string();
        // An unknown skill or a name that is not allowed shows nothing and takes no time.
        if (skill == nullptr || !SkillInfo::IsBattleTextSkillNameAllow(name)) return d;
        Text(card, "Battle_Text_Func_TimerActiveSkill_R",
             GlobalData::GetLocalizeText("Battle_Text_Func_TimerActiveSkill_R", name),
             eBattleTextType::SkillFuncDec, d);
      } else {
        return d;
      }
      return d + T;
    }
    case eCardActionType::SkillCoolTimeUpdate: {
      Card* model = card.GetCard();
      // Here intValue picks the card's active skill. Without a card or such a skill there is
      // nothing to name, and d comes back unchanged.
      ActiveSkillBase* skill = model != nullptr ? model->GetActiveSkill(action.intValue) : nullptr;
      if (skill == nullptr || action.function_type != F::AddCoolTime) return d;
      const SkillInfo* row = SkillInfoManager::Instance().GetInfoByIntKey(skill->Idn());
      const std::string name =
          row != nullptr ? GlobalData::GetLocalizeText(row->NameKey) : std::string();
      // The sign picks the words and the icon's direction: 2.5 fills the gauge, while -2.5 empties
      // it and is shown as 2.5, since the words already say it is a decrease.
      if (action.floatValue2 > 0) {
        Text(card, "Battle_Text_AddCoolTime_Inc",
             GlobalData::GetLocalizeText("Battle_Text_AddCoolTime_Inc", name, action.floatValue2),
             eBattleTextType::SkillFuncInc, d, eBattleTextType::None, skill, true);
      } else {
        Text(card, "Battle_Text_AddCoolTime_Dec",
             GlobalData::GetLocalizeText("Battle_Text_AddCoolTime_Dec", name,
                                         std::abs(action.floatValue2)),
             eBattleTextType::SkillFuncDec, d, eBattleTextType::None, skill, false);
      }
      return d + T;
    }
    case eCardActionType::Immune:
      Word(card, ImmuneKey(action), eBattleTextType::Immune, d);
      return d + T;
    case eCardActionType::SkillFunction: {
      const F f = action.function_type;
      // The AddBuff case announces this function, so it is left out here.
      if (f == F::TimerActiveSkill) return d;
      if (f == F::GainActive) {
        // The amount comes from intValue, but floatValue decides between increase and decrease,
        // and zero counts as a decrease.
        Number(
            card, action.intValue, false,
            action.floatValue > 0 ? eBattleTextType::ActiveTimeInc : eBattleTextType::ActiveTimeDec,
            d);
        return d + T;
      }
      std::string key = "Battle_Text_Func_" + ToName(f);
      // The string table decides which functions are announced: one without an entry is skipped
      // and takes no time.
      if (!GlobalData::LocalizeTextContain(key)) return d;
      const bool dec = In(f, {F::RemoveBuff, F::Aim, F::Stun, F::Sleep, F::Silence, F::Exhaust,
                              F::Freeze, F::InstantKill, F::Solidarity, F::Sacrifice});
      // The second part is again a range that depends on the enum's order, from RemoveTaunt to
      // RemoveInstantKill.
      const bool inc = In(f, {F::Taunt, F::ImmuneAll, F::RemoveDeBuff, F::RemoveDotDamage}) ||
                       (f >= F::RemoveTaunt && f <= F::RemoveInstantKill);
      if (dec || inc) {
        // A function that matches both tests is shown as a decrease, because dec is asked first.
        Word(card, std::move(key),
             dec ? eBattleTextType::SkillFuncDec : eBattleTextType::SkillFuncInc, d);
        return d + T;
      }
      // A stat change: its name and whether it went down or up.
      const bool down = action.floatValue < 0;
      // Joined before the key is moved into the call below: the stat's name, a space, then the
      // word for the direction.
      std::string words = GlobalData::GetLocalizeText(key) + " " +
                          GlobalData::GetLocalizeText(down ? "Battle_Text_FuncDecrease"
                                                           : "Battle_Text_FuncIncrease");
      Text(card, std::move(key), std::move(words),
           down ? eBattleTextType::SkillFuncDec : eBattleTextType::SkillFuncInc, d);
      return d + T;
    }
    case eCardActionType::State:
      Word(card, "Battle_Text_" + ToName(action.function_type), eBattleTextType::State, d);
      return d + T;
    default:
      // Other actions add no text, but d may already include the time of a marker shown above.
      return d;
  }
}
