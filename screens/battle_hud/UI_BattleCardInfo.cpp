/*
 * Drives the battle HUD's card window: it binds one board card at a time and mirrors that card's
 * live numbers into labels, gauges and sub-panels. Init builds the helpers and the monitors, Setup
 * binds a card, and Open and Close move the window. LateUpdate then copies the card's values into
 * target fields, and the monitors carry those towards the displayed fields, from which the HP
 * block is redrawn. The bound card is shared by nearly every method, so Setup assigns it before
 * refreshing anything and Close clears it last among the steps that need it. Two free functions
 * hold the walking order and the turn-time arithmetic apart from the widgets.
 */
#include "screens/battle_hud/UI_BattleCardInfo.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "data/CardInfoManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/YarrowTools.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "framework/media/widgets/JQNumericMonitoringInt.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "screens/battle_hud/BattleCardMove.h"
#include "screens/battle_hud/UIBattleCardDetail.h"
#include "screens/battle_hud/UIBattleCardInfoBuff.h"
#include "screens/battle_hud/UIBattleCardInfoEquip.h"
#include "screens/battle_hud/UIBattleCardInfoSkill.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/Tooltip_Card.h"
#include "ui/UI_CardMiddle.h"

// Searches three runs in order and returns the first place that is not hidden, or the first place
// at all with takeHidden. With decks of 3 and 2 cards and current {0, 2} going forward, the first
// run starts at 3 and is empty, so the search goes on at {1, 0}. The last run passes over the
// current place again, so a card that is the sole visible one gets itself back. The result is
// empty when nothing qualifies.
std::optional<BattleCardPlace> NextBattleCardPlace(const std::vector<bool> hidden[2],
                                                   BattleCardPlace current, bool forward,
                                                   bool takeHidden) {
  const int own = current.first;
  const int other = 1 - own;
  // The size is made signed so that an empty deck walked backwards starts at -1 and fails the
  // loop's test, instead of wrapping to a huge index.
  const auto size = [&](int deck) { return static_cast<int>(hidden[deck].size()); };
  // The three runs: the rest of the own deck, the other deck whole, the own deck whole.
  const std::pair<int, int> runs[3] = {
      {own, forward ? current.second + 1 : current.second - 1},
      {other, forward ? 0 : size(other) - 1},
      {own, forward ? 0 : size(own) - 1},
  };
  for (const auto& [deck, start] : runs) {
    // Both bounds are tested on each step because a run can begin outside the deck at either end:
    // -1 going back from the first card, or the deck's size going forward from the last.
    for (int i = start; i >= 0 && i < size(deck); i += forward ? 1 : -1) {
      if (!hidden[deck][static_cast<std::size_t>(i)] || takeHidden) return BattleCardPlace{deck, i};
    }
  }
  return std::nullopt;
}

// Divides the base time by the speed factor, so a higher ratio shortens it: a base of 3 s with a
// ratio of 0.5 gives 3 / 1.5 = 2 s. A ratio of -0.8 would give 0.2, which is raised to 0.5, so the
// result is 6 s; the floor also rules out dividing by zero or a negative.
CardInfoTurnTime CardInfoTurnTimeOf(const Card& card) {
  CardInfoTurnTime turn;
  const float a = card.m_ActiveTime /
                  std::max(1.0f + card.GetFunctionValue(eFUNCTION_TYPE::RatioActiveTime), 0.5f);
  if (const ActiveSkillBase* skill = card.mCastingSkill) {
    const float c = skill->CastingTime() /
                    std::max(1.0f + card.GetFunctionValue(eFUNCTION_TYPE::RatioSkillTime), 0.5f);
    // This is the share of the cast still to come, while the active-time share below is the part
    // already done, hence the opposite arithmetic. With c = 2 and left = 0.25 there are 0.5 s
    // remaining and the bar stands at 0.75.
    const float left = skill->RemainCastingTimePercent();
    turn.casting = true;
    turn.total = c;
    turn.remain = c * left;
    turn.bar = 1.0f - left;
    return turn;
  }
  const float fraction = card.GetActiveTimePercent();
  turn.total = a;
  turn.remain = a - a * fraction;
  turn.bar = fraction;
  return turn;
}

// Must run before Setup, since the monitors and the first equipment-set row are made here. The
// window is left closed: parked at its close position with alpha 0.
void UI_BattleCardInfo::Init(UIBattle_UI* hud, float screenWidth, float screenHeight) {
  UIBase::Init();
  mBattleUI = hud;
  mIsOpen = false;
  mMoving = false;
  UpdatePause = false;
  mHPWaitShieldMonitor = false;
  transform().set_localPosition(engine::Vector3::zero);
  if (m_MainRoot) {
    const float back = m_BackToGameButton ? static_cast<float>(m_BackToGameButton->height()) : 0.0f;
    const int height = static_cast<int>(screenHeight - back);
    m_MainRoot->set_height(height);
    if (m_Background) m_Background->set_width(height);
    const float width = static_cast<float>(m_MainRoot->width());
    // Positions are offsets from the screen's centre. On a screen 1280 wide with a root 400 wide,
    // the closed x is -640 - 200 = -840 and the open x is -640 + 200 - 4 = -444.
    m_ClosePosition = {-screenWidth / 2 - width / 2, back / 2, 0};
    // The HUD has no safe area of its own, so the window rests against the screen's left edge.
    m_OpenPosition = {-screenWidth / 2 + width / 2 - 4, 0, 0};
    m_MainRoot->transform().set_localPosition(m_ClosePosition);
    m_MainRoot->set_alpha(0);
  }
  if (m_TopArrow) m_TopArrow->set_alpha(0);
  if (m_BottomArrow) m_BottomArrow->set_alpha(0);
  // The picture is kept if it already exists, so another Init does not fetch a second one; Uninit
  // gives it back.
  if (!mCardMiddle && m_CardParent) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mCardMiddle = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_CardParent.get());
    }
  }
  if (m_Detail) m_Detail->Init();
  if (m_Skill) m_Skill->Init(4);
  const eEQUIP_SOCKET_TYPE sockets[] = {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor,
                                        eEQUIP_SOCKET_TYPE::Accessary};
  for (std::size_t i = 0; i < m_Equips.size() && i < 3; ++i) {
    if (m_Equips[i]) m_Equips[i]->Init(sockets[i]);
  }
  mEquipSetList.clear();
  if (m_EquipSetSource) {
    m_EquipSetSource->Init();
    // The source row has to be element 0: SetupEquipSet fills it first, and Uninit treats index 0
    // differently from the copies behind it.
    mEquipSetList.push_back(m_EquipSetSource.get());
  }
  if (m_Buff) m_Buff->Init(6);
  // Each monitor pairs a getter for the target value with a callback that receives the value to
  // display. The lambdas capture this window directly, so the manager must not outlive it; Uninit
  // clears it for that reason.
  mMonitor = std::make_shared<JQNumericMonitoringManager>();
  const float gap = BattleData::MONITOR_UPDATE_TIME;
  mMonitor->Add(std::make_unique<JQNumericMonitoringInt>([this] { return mLastHPMaxMonitorValue; },
                                                         [this](int v, JQNumericMonitoringType) {
                                                           mCurrHPMaxMonitorValue = v;
                                                           RedrawHP();
                                                         },
                                                         gap));
  mMonitor->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mLastShieldMonitorValue; },
      [this](int v, JQNumericMonitoringType state) {
        // The shield drains first: HP waits while the shield animates.
        if (state == JQNumericMonitoringType::Start) mHPWaitShieldMonitor = true;
        // Reset releases HP as well as Finish, otherwise switching cards in the middle of a shield
        // animation would leave the HP number blocked.
        if (state == JQNumericMonitoringType::Finish || state == JQNumericMonitoringType::Reset) {
          mHPWaitShieldMonitor = false;
        }
        mCurrShieldMonitorValue = v;
        RedrawHP();
      },
      gap));
  // The last argument is the gate for HP: it yields false from the shield's Start until its Finish
  // or Reset.
  mMonitor->Add(std::make_unique<JQNumericMonitoringInt>([this] { return mLastHPMonitorValue; },
                                                         [this](int v, JQNumericMonitoringType) {
                                                           mCurrHPMonitorValue = v;
                                                           RedrawHP();
                                                         },
                                                         gap,
                                                         [this] { return !mHPWaitShieldMonitor; }));
  mMonitor->Add(std::make_unique<JQNumericMonitoringInt>([this] { return mAttackMonitorValue; },
                                                         [this](int v, JQNumericMonitoringType) {
                                                           if (m_Attack)
                                                             m_Attack->set_text(std::to_string(v));
                                                         },
                                                         gap));
  mMonitor->Add(std::make_unique<JQNumericMonitoringInt>([this] { return mDefenseMonitorValue; },
                                                         [this](int v, JQNumericMonitoringType) {
                                                           if (m_Defence)
                                                             m_Defence->set_text(std::to_string(v));
                                                         },
                                                         gap));
}

// Undoes Init. The monitors go first because their callbacks write to this window's labels and
// gauges, and the base class is shut down last.
void UI_BattleCardInfo::Uninit() {
  if (mMonitor) mMonitor->Clear();
  mMonitor.reset();
  if (UI_CardMiddle* middle = mCardMiddle.get()) {
    // The member is emptied before the release, so it does not refer to an object that has been
    // handed back.
    mCardMiddle = nullptr;
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(middle);
  }
  mCastingSkill = nullptr;
  if (m_Detail) m_Detail->UnInit();
  if (m_Skill) m_Skill->UnInit();
  for (const auto& equip : m_Equips) {
    if (equip) equip->UnInit();
  }
  // The first row is the template's own; the others are copies with copied widgets.
  for (std::size_t i = 0; i < mEquipSetList.size(); ++i) {
    if (i == 0) {
      mEquipSetList[i]->UnInit();
    } else {
      YarrowTools::Destroy(&mEquipSetList[i]->gameObject());
    }
  }
  mEquipSetList.clear();
  if (m_Buff) m_Buff->UnInit();
  mBattleCard = nullptr;
  mBattleUI = nullptr;
  UIBase::Uninit();
}

// Updates only the targets. The displayed HP, maximum and shield change later through the monitor
// callbacks, and attack and defence have no displayed copy because their callbacks write straight
// to the labels. Without a card the previous targets stay as they are.
void UI_BattleCardInfo::ReadSources() {
  const Card* card = mBattleCard != nullptr ? mBattleCard->GetCard() : nullptr;
  if (card == nullptr) return;
  mLastHPMonitorValue = card->HP();
  mLastHPMaxMonitorValue = card->HPMax();
  mLastShieldMonitorValue = card->Shield();
  mAttackMonitorValue = card->AttackPower();
  mDefenseMonitorValue = card->DefensePower();
}

// Runs from the callbacks of three monitors (maximum HP, shield and HP) and reads only the
// displayed values, so text and gauges stay in step during an animation. At 750 of 1000 HP the
// share is 0.75, and the percent form formats that same share.
void UI_BattleCardInfo::RedrawHP() {
  // A card without maximum HP shows empty bars rather than dividing by zero.
  const float max = static_cast<float>(mCurrHPMaxMonitorValue);
  const float hpShare = max > 0 ? static_cast<float>(mCurrHPMonitorValue) / max : 0.0f;
  if (m_NowHPGuage) m_NowHPGuage->set_value(hpShare);
  const bool percent = mBattleCard != nullptr && mBattleCard->MarkHPPercent();
  if (m_NowHP)
    m_NowHP->set_text(percent ? KVL::Format("{0:P2}", hpShare)
                              : std::to_string(mCurrHPMonitorValue));
  if (m_MaxHP)
    m_MaxHP->set_text(percent ? "/ 100%" : "/ " + std::to_string(mCurrHPMaxMonitorValue));
  // The shield has no maximum of its own: its gauge is measured against maximum HP, so 200 shield
  // on 1000 HP fills 0.2. Below 1 the text is blanked rather than showing a zero.
  if (mCurrShieldMonitorValue < 1) {
    if (m_ShieldGaugeText) m_ShieldGaugeText->set_text("");
    if (m_ShieldGauge) m_ShieldGauge->set_value(0);
  } else {
    if (m_ShieldGaugeText) m_ShieldGaugeText->set_text(std::to_string(mCurrShieldMonitorValue));
    if (m_ShieldGauge)
      m_ShieldGauge->set_value(max > 0 ? static_cast<float>(mCurrShieldMonitorValue) / max : 0.0f);
  }
}

// Binds a card without opening the window. Repeating the current card does nothing, which keeps
// the scroll position and running animations; after Close the same card is accepted again because
// Close clears the binding.
void UI_BattleCardInfo::Setup(UIBattle_Card* battleCard) {
  if (battleCard == nullptr || battleCard == mBattleCard) return;
  mBattleCard = battleCard;
  // Needs the new binding in place, since the marking compares every board widget with it.
  FocusedCard(false);
  SetupTitle();
  // The targets are read before the monitors are reset, so that the reset finds the new card's
  // numbers and not those of the card shown before.
  ReadSources();
  mHPWaitShieldMonitor = false;
  if (mMonitor) mMonitor->Reset();
  // Forced because the new card may happen to have the same times as the last one, in which case
  // the change test alone would skip the texts and colours.
  UpdateTurnTime(true);
  if (const Card* card = battleCard->GetCard(); card != nullptr && mCardMiddle) {
    mCardMiddle->Setup(card->m_CardData);
    mCardMiddle->UpdateFromSecretFlags(card->m_SecretValue);
  }
  if (m_Skill) m_Skill->Setup(battleCard->GetCard());
  for (const auto& equip : m_Equips) {
    if (equip) equip->Setup(battleCard->GetCard());
  }
  if (m_EquipGrid) m_EquipGrid->Reposition();
  SetupEquipSet();
  if (m_Buff) m_Buff->Setup(battleCard);
  if (m_Detail) m_Detail->Setup(battleCard);
  // Comes last, since the sections filled above determine the height of the scroll content.
  RelayoutScroll();
}

// The block is visible only if at least one of the card's sets has an activated skill, but then it
// lists every set that has a skill, activated or not. Rows are kept between cards: three listed
// sets use the source and two copies, and a following card with one set reuses the source and
// switches the two copies off.
void UI_BattleCardInfo::SetupEquipSet() {
  const Card* card = mBattleCard != nullptr ? mBattleCard->GetCard() : nullptr;
  bool activated = false;
  if (card != nullptr) {
    for (const std::int32_t set : card->mEquipmentSetList)
      activated = activated || card->IsActivatedSetSkill(set);
  }
  if (m_EquipSetRoot) m_EquipSetRoot->set_alpha(activated ? 1.0f : 0.0f);
  std::size_t used = 0;
  if (activated && m_EquipSetSource) {
    for (const std::int32_t set : card->mEquipmentSetList) {
      if (!card->IsExistsSetSkill(set)) continue;
      // All existing rows are taken, so one more is copied from the source. It is appended at
      // exactly index used, which the Setup call below relies on.
      if (used == mEquipSetList.size()) {
        engine::GameObject* parent = m_EquipSetGrid ? &m_EquipSetGrid->gameObject() : nullptr;
        engine::GameObject* copy = YarrowTools::AddChild(parent, &m_EquipSetSource->gameObject());
        auto* row = copy != nullptr ? copy->GetComponent<UIBattleCardInfoEquipSet>() : nullptr;
        // If no copy can be made, the rows filled so far are still shown and the remaining sets
        // are left out.
        if (row == nullptr) break;
        row->Init();
        mEquipSetList.push_back(row);
      }
      mEquipSetList[used++]->Setup(card, set);
    }
  }
  for (std::size_t i = used; i < mEquipSetList.size(); ++i)
    mEquipSetList[i]->gameObject().SetActive(false);
  if (m_EquipSetGrid) m_EquipSetGrid->Reposition();
}

// Expects a bound card widget and does not test for one; Setup, its caller, has already turned
// null away. The side's colours are applied before the check for card data, so they are right even
// for a widget without a card.
void UI_BattleCardInfo::SetupTitle() {
  const Card* card = mBattleCard->GetCard();
  const bool enemy = mBattleCard->Battle_Deck() != nullptr && mBattleCard->Battle_Deck()->IsEnemy();
  const std::size_t side = enemy ? 1 : 0;
  if (side < m_TitleBGColors.size()) {
    if (m_TitleBG) m_TitleBG->set_color(m_TitleBGColors[side]);
    if (m_Background) m_Background->set_color(m_TitleBGColors[side]);
  }
  if (card == nullptr) return;
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card->m_CardData.card_idn);
  // The grade comes from the card table, then from the card's own design, then defaults to 1.
  // Sprite indexes start at 0, so grade 3 selects index 2, and a grade of 0 is held at index 0.
  const int grade = row ? row->Grade : card->mDesign != nullptr ? card->mDesign->grade : 1;
  if (m_CardGradeSprite) m_CardGradeSprite->set_activeIndex(std::max(0, grade - 1));
  if (m_CardName) m_CardName->set_text(row ? Tooltip_Card::GetName(row, false) : std::string());
}

// Tells every widget in both decks whether it is the bound one. When closing, this has to happen
// while the card is still bound, or no widget would match.
void UI_BattleCardInfo::FocusedCard(bool isClose) {
  for (UIBattle_Deck* deck : mDecks) {
    if (deck == nullptr) continue;
    for (UIBattle_Card* widget : deck->GetBattleCards()) {
      if (widget != nullptr) widget->CardInfoFocused(widget == mBattleCard, isClose);
    }
  }
}

// Works in two parts: labels, colours and sprites are rewritten only when the state or a length
// changes, while the remaining time and the gauge are refreshed on every call.
void UI_BattleCardInfo::UpdateTurnTime(bool forced) {
  const Card* card = mBattleCard != nullptr ? mBattleCard->GetCard() : nullptr;
  if (card == nullptr) return;
  const CardInfoTurnTime turn = CardInfoTurnTimeOf(*card);
  // During a cast the total is the cast's length, so the remembered turn length stands in for a
  // and does not count as a change. With a 5 s turn, a 2 s cast moves the pair (a, c) from (5, 0)
  // to (5, 2), and the end of the cast brings c back to 0.
  const float a = turn.casting ? mCurrActiveTime : turn.total;
  const float c = turn.casting ? turn.total : 0.0f;
  // The skill pointer is compared as an identity and not dereferenced here. It catches one cast
  // following another of equal length, which the two times would miss.
  if (forced || card->mCastingSkill != mCastingSkill || a != mCurrActiveTime ||
      c != mCurrCastingTime) {
    mCastingSkill = card->mCastingSkill;
    mCurrActiveTime = a;
    mCurrCastingTime = c;
    const std::vector<engine::Color>& colors =
        turn.casting ? m_SkillCastingTextGradientColors : m_ActiveTurnTextGradientColors;
    if (m_NowState) {
      m_NowState->SetText(turn.casting ? "UI_BattleCardInfo_SkillCasting"
                                       : "UI_BattleCardInfo_ActiveTurn");
      // A gradient needs a top and a bottom colour; with a shorter list the label keeps the
      // colours it had.
      if (UILabel* label = m_NowState->Label(); label != nullptr && colors.size() >= 2) {
        label->set_gradientTop(colors[0]);
        label->set_gradientBottom(colors[1]);
      }
    }
    if (m_NowStateMax)
      m_NowStateMax->set_text("[sub]/ " + PlayerCardData::ActiveTimeDesc(turn.total) + "[/sub]");
    const int sprite = turn.casting ? 1 : 0;
    if (m_NowStateBarSprite) m_NowStateBarSprite->set_activeIndex(sprite);
    if (m_NowStateBarHighLightSprite) m_NowStateBarHighLightSprite->set_activeIndex(sprite);
    // Hidden once on entering a cast, because the per-call update at the end leaves this sprite
    // alone while casting.
    if (turn.casting && m_NowStateFullGuage) m_NowStateFullGuage->set_alpha(0);
  }
  if (m_NowStateValue) {
    m_NowStateValue->SetText("UI_BattleCardInfo_ActiveTimeRemain",
                             std::vector<LocalizeText::Param>{KVL::Format("{0:F1}", turn.remain)});
  }
  if (m_NowStateGuage) m_NowStateGuage->set_value(turn.bar);
  if (!turn.casting && m_NowStateFullGuage)
    m_NowStateFullGuage->set_alpha(turn.bar >= 1.0f ? 1.0f : 0.0f);
}

// The table is laid out first so that the scroll view and the collider are measured from the new
// content. It also returns the view to its start, so it should run on a change of content and not
// every frame.
void UI_BattleCardInfo::RelayoutScroll() {
  if (m_Table) m_Table->Reposition();
  if (!m_ScrollView) return;
  m_ScrollView->ResetPosition();
  m_ScrollView->UpdateScrollbars(true);
  if (m_ScrollCollider) {
    m_ScrollCollider->set_height(static_cast<int>(m_ScrollView->bounds().size().y));
    m_ScrollCollider->ResizeCollider();
  }
}

// Called every frame because scrolling changes which way there is more to see. The scrollbars are
// updated before the two flags are read.
void UI_BattleCardInfo::UpdateArrows() {
  if (!m_ScrollView) return;
  m_ScrollView->UpdateScrollbars(false);
  if (m_TopArrow) m_TopArrow->set_alpha(m_ScrollView->mShouldMoveUp ? 1.0f : 0.0f);
  if (m_BottomArrow) m_BottomArrow->set_alpha(m_ScrollView->mShouldMoveDown ? 1.0f : 0.0f);
}

// Open and Close both switch the collider off before the slide, and only the arrival of an opening
// slide switches it on again.
void UI_BattleCardInfo::SetScrollColliderEnabled(bool enabled) {
  if (!m_ScrollCollider) return;
  if (auto* collider = m_ScrollCollider->gameObject().GetComponent<engine::BoxCollider>())
    collider->set_enabled(enabled);
}

// Moves the root to a position local to its parent, by the window's own sequence if there is one
// and by a plain position tween otherwise. Opening makes the root visible before it moves; closing
// hides it on arrival, so the slide out can still be seen.
void UI_BattleCardInfo::Slide(const engine::Vector3& to, bool opening) {
  if (!m_MainRoot) return;
  mMoving = true;
  if (opening) m_MainRoot->set_alpha(1);
  const auto arrived = [this, opening] {
    mMoving = false;
    if (opening) {
      SetScrollColliderEnabled(true);
    } else if (m_MainRoot) {
      m_MainRoot->set_alpha(0);
    }
  };
  if (FlitterMiniContainer* tweens = m_MainTween.get()) {
    // The window's own sequence, its "MoveTo" aimed at the open or close place.
    tweens->StopAll();
    engine::Transform& root = m_MainRoot->transform();
    const engine::Transform* parent = root.parent();
    // The sequence is given a world position, so the local target is converted through the parent;
    // the plain tween below takes the local one unchanged.
    const engine::Vector3 world = parent != nullptr ? parent->TransformPoint(to) : to;
    // The callback carries a reference to the window and checks it, since the window may be gone
    // by the time the sequence ends.
    engine::Ref<UI_BattleCardInfo> self(*this);
    PlayBattleCardMove(m_MainRoot->gameObject(), opening ? "open" : "close", world, nullptr,
                       [self, arrived] {
                         if (self) arrived();
                       });
    return;
  }
  TweenPosition& tween = TweenPosition::Begin(m_MainRoot->gameObject(), kSlideTime, to);
  // Drops callbacks left by an earlier slide. Otherwise a close interrupted by an open could still
  // run its own arrival step and set the alpha to 0.
  tween.onFinished.clear();
  tween.onFinished.emplace_back(arrived, true);
}

void UI_BattleCardInfo::OnClickedDetail() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (m_Detail) m_Detail->SetShow(!m_Detail->IsShow(), false);
}

// Only starts the slide; the card comes from Setup. The window counts as open from this moment, so
// LateUpdate already refreshes a bound card while the window is moving.
void UI_BattleCardInfo::Open() {
  if (mIsOpen) return;
  mIsOpen = true;
  SetScrollColliderEnabled(false);
  Slide(m_OpenPosition, true);
}

// Clearing the card stops LateUpdate at once, so the numbers stay frozen while the window slides
// out. IsOpen is false from here on, but IsMoving remains true until the slide ends.
void UI_BattleCardInfo::Close() {
  if (!mIsOpen) return;
  FocusedCard(true);
  mIsOpen = false;
  mBattleCard = nullptr;
  mCastingSkill = nullptr;
  if (m_Detail) m_Detail->SetShow(false, true);
  SetScrollColliderEnabled(false);
  Slide(m_ClosePosition, false);
}

// Does nothing when another card is shown, so a caller can pass a card without first checking what
// the window displays.
void UI_BattleCardInfo::CloseIfThis(UIBattle_Card* battleCard) {
  if (mIsOpen && battleCard == mBattleCard) Close();
}

// Flattens both decks into lists of hidden flags, finds the bound card's place in them and lets
// NextBattleCardPlace choose. The click sound plays even if there is nowhere to go.
void UI_BattleCardInfo::Walk(bool forward) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mBattleCard == nullptr) return;
  std::vector<bool> hidden[2];
  std::optional<BattleCardPlace> current;
  for (int d = 0; d < 2; ++d) {
    if (mDecks[d] == nullptr) continue;
    for (int i = 0; i < mDecks[d]->CardCount(); ++i) {
      UIBattle_Card* widget = mDecks[d]->GetCard(i);
      const Card* card = widget != nullptr ? widget->GetCard() : nullptr;
      // A slot without a widget or card is still recorded, as hidden, so that positions in the
      // list match the deck's own indexes.
      hidden[d].push_back(card == nullptr ||
                          card->IsContainSecretValue(eCardSecretValueFlag::BattleCardInfoHidden));
      if (widget == mBattleCard) current = BattleCardPlace{d, i};
    }
  }
  // The bound card is in neither deck, so there is no place to walk from.
  if (!current) return;
  // Development builds reach the hidden cards too.
  const std::optional<BattleCardPlace> next =
      NextBattleCardPlace(hidden, *current, forward, GlobalData::g_IsDevVersion());
  // Getting the current place back means no other card qualifies, and the window stays as it is.
  if (!next || next == current) return;
  if (hidden[next->first][static_cast<std::size_t>(next->second)]) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->ShowWithTime(0.2f, 0.2f, 0.2f, "!! DEV VERSION ONLY !!");
  }
  // The deck pointer cannot be null here, because a missing deck has an empty list and so yields
  // no place. Setup itself ignores an empty slot.
  Setup(mDecks[next->first]->GetCard(next->second));
}

// The per-frame refresh, skipped while UpdatePause is set. Targets are read before the monitors
// run, so that they work with this frame's values.
void UI_BattleCardInfo::LateUpdate() {
  if (mBattleCard == nullptr || !mIsOpen || UpdatePause) return;
  ReadSources();
  if (mMonitor) mMonitor->Update();
  UpdateTurnTime(false);
  if (m_Skill) m_Skill->UpdateState();
  for (const auto& equip : m_Equips) {
    if (equip) equip->UpdateState();
  }
  if (const Card* card = mBattleCard->GetCard();
      card != nullptr && !card->mEquipmentSetList.empty()) {
    // Goes through all rows, including those SetupEquipSet switched off for this card.
    for (UIBattleCardInfoEquipSet* row : mEquipSetList) row->UpdateState();
  }
  // The buff section reports when the layout has to be redone. Relaying out only then matters
  // because it resets the scroll position, which would otherwise undo the player's scrolling on
  // every frame.
  if (m_Buff && m_Buff->UpdateState(false)) RelayoutScroll();
  if (m_Detail && m_Detail->IsShow()) m_Detail->UpdateState(false);
  // Last, so that the arrows reflect any new layout made just above.
  UpdateArrows();
}
