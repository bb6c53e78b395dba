/*
 * Runs the two player frames of a versus battle and the arena panel that holds them. The panel's
 * UIInit prepares both frames and its BattleStart gives each a deck, whose HP changes then move
 * that frame's gauges. Command waiting slides a turn box in, splits the time gauge between the
 * sides and pushes the card grid along with the player's own box. A dropped player starts a
 * countdown with a popup that may be created later than it was asked for, so its callbacks check
 * whether it is still wanted.
 */
#include "screens/battle_hud/UIBattle_VSUser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "data/CardInfoManager.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/SpringPanel.h"
#include "framework/media/widgets/JQNumericMonitoringFloat.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/POPUP_Progress.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

constexpr float kChatFadeTime = 0.5f;
constexpr float kTurnSpringStrength = 15.0f;
constexpr float kTurnMarkFadeTime = 0.5f;
// The progress popup opens with this block alpha.
constexpr float kNetWaitPopupBlockAlpha = 0.1f;

// In these modes Init adds the monitor that animates the HP gauge. In others the gauges take only
// the direct changes from OnUpdateTotalHP.
bool IsVersusMode(eBattleMode mode) {
  switch (mode) {
    case eBattleMode::Duel:
    case eBattleMode::Duel2:
    case eBattleMode::Arena:
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
      return true;
    default:
      return false;
  }
}

// An empty player list counts as everyone online, so no wait begins.
bool EveryPlayerOnline() {
  for (const BattleData::InNetworkBattlePlayer& player :
       BattleData::Instance().mInNetworkBattlePlayerList) {
    if (player.current_state != eNetworkBattlePlayerState::Online) return false;
  }
  return true;
}

// Unset widgets are skipped, which lets callers switch optional icons without checking them first.
template <class T>
void Show(const engine::Ref<T>& widget, bool show) {
  if (widget) widget->gameObject().SetActive(show);
}

void SetLocalX(engine::Transform& transform, float x) {
  engine::Vector3 at = transform.localPosition();
  at.x = x;
  transform.set_localPosition(at);
}

}  // namespace

// ---- the frame ----

void UIBattle_VSUser::Init(eBattleMode mode, bool isRight) {
  // Brings the frame to a neutral state before the mode adds its own icons, so nothing from an
  // earlier battle stays visible.
  mBattleMode = mode;
  mIsRight = isRight;
  if (m_Nickname) m_Nickname->set_text("");
  if (m_ChatText) m_ChatText->set_text("");
  // A percentage from 0 to 100. Starting at 0 makes the first HP report count as a rise.
  mHPMonitorValue = 0;
  mHPIncrement = true;
  if (m_HPGauge) m_HPGauge->set_fillAmount(0);
  if (m_HPGaugeBack) m_HPGaugeBack->set_fillAmount(0);
  if (m_Flag) m_Flag->set_activeIndex(isRight ? 1 : 0);
  // -1 means that no balloon is showing; from 0 up it is the balloon's age in seconds.
  mChatTime = -1;
  if (m_ChatBalloon) m_ChatBalloon->set_alpha(0);
  Show(m_DuelIcon, false);
  Show(m_ArenaTierIcon, false);
  Show(m_ArenaDivisionIcon, false);
  Show(m_PvPFlagIcon, false);
  Show(m_DeckNumberIcon, false);
  Show(m_NetWaitIcon, false);
  if (m_NetWaitTimeText) m_NetWaitTimeText->set_text("");
  switch (mode) {
    case eBattleMode::Duel:
    case eBattleMode::Duel2:
      if (m_DuelIcon) {
        m_DuelIcon->set_activeIndex(isRight ? 1 : 0);
        Show(m_DuelIcon, true);
      }
      break;
    case eBattleMode::Arena:
      if (m_ArenaTierIcon) {
        const std::optional<CS_ArenaBattleUser>& user =
            isRight ? BattleData::Instance().ArenaUserEnemy : BattleData::Instance().ArenaUserSelf;
        Show(m_ArenaTierIcon, true);
        Show(m_ArenaDivisionIcon, true);
        // The icons are already shown by now; without a user record only the tier and division
        // setup is left out.
        if (user)
          m_ArenaTierIcon->SetupArenaTierDivision(user->tier, user->division,
                                                  m_ArenaDivisionIcon.get());
      }
      break;
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
      Show(m_PvPFlagIcon, true);
      break;
    default:
      break;
  }
  if (m_ProfileImage)
    m_ProfileImage->m_DefaultImageResourcePath = PlayerData::PROFILE_DEFAULT_IMAGE;
  // A new manager replaces the old one, so a repeated Init does not leave two monitors on the same
  // gauge.
  mMonitor = std::make_shared<JQNumericMonitoringManager>();
  if (IsVersusMode(mode)) {
    mMonitor->Add(std::make_unique<JQNumericMonitoringFloat>(
        [this] { return mHPMonitorValue; },
        [this](float value, JQNumericMonitoringType) { UpdateHPGauge(value); },
        BattleData::MONITOR_UPDATE_TIME));
  }
}

void UIBattle_VSUser::BattleStart(UIBattle_Deck* deck) {
  mBattleDeck = deck;
  const CardDeck* cards = deck != nullptr ? deck->GetCardDeck() : nullptr;
  if (m_Nickname) m_Nickname->set_text(cards != nullptr ? cards->mVSNickName : std::string());
  PlayFlagAnimation();
  // 0 stands for no key card, and Tooltip_Draw then shows nothing.
  mKeyCardIDN = cards != nullptr ? cards->mKeyCardIDN : 0;
  if (WQYarrow_ImageLoader* loader = m_ProfileImage.get()) {
    if (const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(mKeyCardIDN)) {
      const URLData::ImageURL image =
          URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID);
      loader->Setup(image.tag, image.url, image.path);
    } else {
      // Without a card row the loader is cleared, so the picture of an earlier opponent does not
      // stay.
      loader->UnSet();
    }
  }
  if (deck != nullptr) {
    deck->SetHPChangeCallback(
        [this](std::int32_t total, std::int32_t max) { OnUpdateTotalHP(total, max); });
  }
}

void UIBattle_VSUser::PlayFlagAnimation() {
  // Set even when there is no flag widget to animate.
  mFlagAnimation = true;
  if (!m_Flag) return;
  if (auto* anim = m_Flag->gameObject().GetComponent<engine::Animation>()) anim->Play();
}

// One gauge jumps and the other follows. On a loss from 80 to 50 the front gauge drops to 0.5 at
// once and the back one runs down behind it. On a gain the back jumps ahead and the front fills up
// to it. An equal share leaves the direction as it was.
void UIBattle_VSUser::OnUpdateTotalHP(std::int32_t total, std::int32_t max) {
  // A side without maximum HP shows empty gauges rather than dividing by zero.
  const float share = max > 0 ? static_cast<float>(total) / static_cast<float>(max) * 100.0f : 0.0f;
  if (share > mHPMonitorValue) {
    if (m_HPGaugeBack) m_HPGaugeBack->set_fillAmount(share / 100.0f);
    mHPIncrement = true;
  } else if (share < mHPMonitorValue) {
    if (m_HPGauge) m_HPGauge->set_fillAmount(share / 100.0f);
    mHPIncrement = false;
  }
  // Stored last, because the comparisons above need the old share. The monitor then runs towards
  // the new one.
  mHPMonitorValue = share;
}

// Receives the running percentage and moves the gauge that did not jump.
void UIBattle_VSUser::UpdateHPGauge(float value) {
  UISprite* gauge = mHPIncrement ? m_HPGauge.get() : m_HPGaugeBack.get();
  if (gauge != nullptr) gauge->set_fillAmount(value * 0.01f);
}

void UIBattle_VSUser::OnChatMessage(const std::string& sender, const std::string& text) {
  if (text.empty() || sender.empty()) return;
  // Chat is matched by the shown nickname, so before BattleStart has filled it in no message gets
  // through.
  if (!m_Nickname || m_Nickname->text() != sender) return;
  if (m_ChatText) {
    m_ChatText->set_supportEncoding(false);  // the player's words, not markup
    m_ChatText->set_text(text);
  }
  if (m_ChatBalloon) {
    // Read after the new text is set, since the label's height may depend on it. A height of 60
    // gives a balloon of 160, unless the minimum is larger.
    const int textHeight = m_ChatText ? m_ChatText->height() : 0;
    m_ChatBalloon->set_height(std::max(m_ChatBalloonMinHeight, textHeight + 100));
    m_ChatBalloon->set_alpha(1);
  }
  // Restarts the age, so a new message gets its full showing time even while the last one is
  // fading.
  mChatTime = 0;
}

// The deck number takes the place of the PvP flag. Deck 3 gives "icon_deckNum_03".
void UIBattle_VSUser::SetupDeckNumber(int deckGroupIdx) {
  Show(m_PvPFlagIcon, false);
  if (m_DeckNumberIcon) {
    char name[32];
    std::snprintf(name, sizeof name, "icon_deckNum_%02d", deckGroupIdx);
    m_DeckNumberIcon->set_spriteName(name);
    Show(m_DeckNumberIcon, true);
  }
  // The first deck starts without the flag animation; it plays from the second deck on.
  mFlagAnimation = false;
  if (deckGroupIdx >= 2) PlayFlagAnimation();
}

// ---- the wait for a dropped player ----

void UIBattle_VSUser::UpdateVersusNetworkState(float timeout) {
  // Takes down the current wait before deciding on a new one. A repeated call thus restarts the
  // countdown instead of stacking popups, and a call with everyone back simply ends it.
  if (m_NetWaitIconTween) m_NetWaitIconTween->set_enabled(false);
  Show(m_NetWaitIcon, false);
  CloseNetWaitProgress();
  mNetWait = false;
  if (EveryPlayerOnline() || timeout <= 0) return;
  Show(m_NetWaitIcon, true);
  if (m_NetWaitIconTween) {
    m_NetWaitIconTween->ResetToBeginning();
    m_NetWaitIconTween->PlayForward();
  }
  mNetWait = true;
  mNetWaitTimeout = timeout;
  // Keeps the full length, against which Update measures the bar.
  mNetWaitTotal = timeout;
  if (m_NetWaitTimeText) m_NetWaitTimeText->set_text(std::to_string(static_cast<int>(timeout)));
  // Set before the popup is requested, because the creation callback reads it and may come at once
  // or later.
  mNetWaitProgressOpening = true;
  // The callbacks hold a Ref instead of a plain pointer, since this frame may be gone when they
  // run; get() then gives null. The closing callback forgets the popup, so Update no longer writes
  // to it.
  POPUP_Progress::OpenPopup(
      kNetWaitPopupBlockAlpha,
      [self = engine::Ref<UIBattle_VSUser>(*this)](PopupBase& popup) {
        if (UIBattle_VSUser* user = self.get()) {
          if (auto* progress = dynamic_cast<POPUP_Progress*>(&popup))
            user->OnNetWaitProgressCreated(*progress);
        }
      },
      [self = engine::Ref<UIBattle_VSUser>(*this)](int, const ValueArray&) {
        if (UIBattle_VSUser* user = self.get()) user->mNetWaitProgress = nullptr;
      });
}

void UIBattle_VSUser::OnNetWaitProgressCreated(POPUP_Progress& popup) {
  // Closing the wait clears this flag too, so a popup that arrives afterwards finds it false and
  // is closed straight away.
  const bool wanted = mNetWaitProgressOpening;
  mNetWaitProgressOpening = false;
  // The players may be back (or the wait given up) by the time the popup is made.
  if (!wanted || EveryPlayerOnline()) {
    popup.CloseAdvance(1, 0);
    return;
  }
  mNetWaitProgress = &popup;
  popup.ShowProgress(kNetWaitTextKey, 1.0f, 1.0f, 0.0f);
  // Uses the time left now, which may be less than when the popup was requested.
  if (popup.m_Text)
    popup.m_Text->SetText(kNetWaitTextKey,
                          {{LocalizeText::Param(static_cast<int>(mNetWaitTimeout))}});
}

void UIBattle_VSUser::CloseNetWaitProgress() {
  mNetWaitProgressOpening = false;
  // The popup is taken out of the field before it is closed, so a closing callback that runs at
  // once finds nothing left to clear.
  POPUP_Progress* popup = mNetWaitProgress.get();
  mNetWaitProgress = nullptr;
  if (popup != nullptr) popup->CloseAdvance(1, 0);
}

// Can be called with no wait running, as UnInit does on its way out.
void UIBattle_VSUser::BattleFinished() {
  CloseNetWaitProgress();
  mNetWait = false;
  if (m_NetWaitIconTween) m_NetWaitIconTween->set_enabled(false);
  Show(m_NetWaitIcon, false);
}

void UIBattle_VSUser::Update() {
  if (!mNetWait) return;
  // Unscaled time keeps the countdown in real seconds even when the game runs slower, faster or is
  // paused.
  mNetWaitTimeout -= engine::Time::unscaledDeltaTime();
  // Fractions are cut off, so 4.7 s shows as 4. The last step can go below zero and is held at 0.
  const int seconds = std::max(0, static_cast<int>(mNetWaitTimeout));
  if (m_NetWaitTimeText) m_NetWaitTimeText->set_text(std::to_string(seconds));
  if (POPUP_Progress* popup = mNetWaitProgress.get()) {
    // With 30 s in total and 15 s left the bar stands at 0.5. The check on the total also prevents
    // a division by zero.
    if (popup->m_Progress && mNetWaitTotal > 0)
      popup->m_Progress->set_value(std::max(0.0f, mNetWaitTimeout) / mNetWaitTotal);
    if (popup->m_Text) popup->m_Text->SetText(kNetWaitTextKey, {{LocalizeText::Param(seconds)}});
  }
  // Ends only the counting. The icon and popup stay until the next network update or the end of
  // the battle.
  if (mNetWaitTimeout <= 0) mNetWait = false;
}

// ---- the key card's tooltip ----

void UIBattle_VSUser::Tooltip_Draw(bool show) {
  // Hiding is not handled here: a call with false returns without closing anything.
  if (!show || mKeyCardIDN <= 0) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  std::string text = GlobalData::GetLocalizeText("Main_KeyCardTooltipTitle",
                                                 GlobalData::GetLeaderBuffDesc(mKeyCardIDN));
  // Development builds add the arena user's rating and the power of each card to the tooltip.
  if (GlobalData::g_IsDevVersion() && mBattleMode == eBattleMode::Arena) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->ShowWithTime(0.2f, 0.2f, 0.2f, "!! DEV VERSION ONLY !!");
    const std::optional<CS_ArenaBattleUser>& user =
        mIsRight ? BattleData::Instance().ArenaUserEnemy : BattleData::Instance().ArenaUserSelf;
    if (user) {
      text.push_back('\n');
      text += KVL::Format("Rating : {0}", user->rating_point);
      for (const CS_AttributeCardBaseData& card : user->card_list) {
        // A card without a row in the table is listed by its number instead of its name.
        const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn);
        const std::string name = info != nullptr ? GlobalData::GetLocalizeText(info->NameKey)
                                                 : std::to_string(card.card_idn);
        text += KVL::Format("\n{0} : {1}", name, card.fighting_power);
      }
    }
  }
  auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
  UIWidget* at = m_ProfileImage ? m_ProfileImage->gameObject().GetComponent<UIWidget>() : nullptr;
  tooltip->Setup(at, {text});
  tooltip->SetCharacterSpacing(0.0f, 4.0f);
  tooltips->Open(std::move(tooltip), nullptr);
}

void UIBattle_VSUser::UnInit() {
  if (m_ProfileImage) m_ProfileImage->UnSet();
  BattleFinished();
}

void UIBattle_VSUser::LateUpdate() {
  // Comes before the chat part, which returns early on frames without a balloon.
  if (mMonitor) mMonitor->Update();
  if (mChatTime < 0) return;
  mChatTime += engine::Time::deltaTime();
  // Negative during the idle time. A quarter of a second after it ends, with a fade of 0.5 s, the
  // alpha is 1 - 0.25 / 0.5 = 0.5.
  const float fade = mChatTime - m_ChatBalloonIdleTime;
  if (fade <= 0) return;
  const float alpha = std::max(0.0f, 1.0f - fade / kChatFadeTime);
  if (m_ChatBalloon) m_ChatBalloon->set_alpha(alpha);
  // Ends the timing, so later frames skip the balloon until the next message.
  if (alpha <= 0) mChatTime = -1;
}

// ---- the arena panel ----

float UIBattle_UIArenaMode::BoxWidth(int k) const {
  // The distance a turn box travels to leave the view. Without a background it is 0, and the box
  // is then not moved aside by its own width.
  const engine::Ref<UISprite>& background = m_TurnInfoBG[static_cast<std::size_t>(k)];
  return background ? static_cast<float>(background->width()) : 0.0f;
}

float UIBattle_UIArenaMode::SafeMargin() const {
  if (mBattleUI == nullptr || !mBattleUI->m_MainRoot || !mBattleUI->m_RootSafe) return 0.0f;
  // The safe area is taken as centred, so half the difference lies on each side: 2000 against 1800
  // gives 100.
  return static_cast<float>(mBattleUI->m_MainRoot->width() - mBattleUI->m_RootSafe->width()) * 0.5f;
}

void UIBattle_UIArenaMode::UIInit(eBattleMode mode, UIBattle_UI* battleUI) {
  mBattleMode = mode;
  mBattleUI = battleUI;
  Show(m_Frame, false);
  if (m_TimeGaugeAlert) m_TimeGaugeAlert->set_alpha(0);
  // Both sides start with half of the gauge, meeting in the middle.
  if (m_TimeGaugeLeft) m_TimeGaugeLeft->set_value(0.5f);
  if (m_TimeGaugeRight) m_TimeGaugeRight->set_fillAmount(0.5f);
  for (int k = 0; k < 2; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    Show(m_TurnOn[i], false);
    Show(m_TurnOnAnim[i], false);
    if (m_TurnInfo[i]) {
      // The own box waits one width to the left of its resting x of 0, the enemy's one width to
      // the right.
      SetLocalX(m_TurnInfo[i]->transform(), k == 0 ? -BoxWidth(k) : BoxWidth(k));
      Show(m_TurnInfo[i], false);
    }
    if (m_TurnInfoText[i]) m_TurnInfoText[i]->set_text("");
  }
  mTurnShown = {false, false};
  mTimeAlret = false;
  for (std::size_t i = 0; i < m_VSUsers.size(); ++i) {
    // Slot 0 is the player's own side and slot 1 the enemy's, here and throughout the panel.
    if (m_VSUsers[i]) m_VSUsers[i]->Init(mode, i == 1);
  }
  if (battleUI != nullptr) {
    // Copies the world position of the HUD's anchor and leaves the panel's own anchor alone when
    // either is unset.
    const auto place = [](const engine::Ref<engine::Transform>& anchor,
                          const engine::Ref<engine::Transform>& from) {
      if (anchor && from) anchor->set_position(from->position());
    };
    place(m_AnchorTC, battleUI->m_AnchotTC);
    place(m_AnchorBL, battleUI->m_AnchorBL);
    place(m_AnchorBR, battleUI->m_AnchorBR);
  }
  if (m_TimeGaugeArrow) tmpLastArrowPos = m_TimeGaugeArrow->localPosition();
}

void UIBattle_UIArenaMode::UIUnInit() {
  for (auto& user : m_VSUsers) {
    if (user) user->UnInit();
  }
  HomeEffectPort::Get().DestroyEffect(TIME_GRINDING_EFFECT_ID);
  // Cleared along with the destroyed effect, so the next command wait loads it again.
  mIsLoadEffect = false;
  mLBGridTransform = nullptr;
}

void UIBattle_UIArenaMode::BattleStart(UIBattle_Deck* left, UIBattle_Deck* right) {
  Show(m_Frame, true);
  if (m_VSUsers[0]) m_VSUsers[0]->BattleStart(left);
  if (m_VSUsers[1]) m_VSUsers[1]->BattleStart(right);
}

void UIBattle_UIArenaMode::ShowArenaCommandWaiting(bool isSelf, float remain, UIGrid* grid) {
  const int k = isSelf ? 0 : 1;
  const std::size_t i = static_cast<std::size_t>(k);
  mTurnShown[i] = true;
  if (m_TurnInfo[i]) {
    engine::Transform& box = m_TurnInfo[i]->transform();
    // Moved out before it is shown, so the box does not appear for a moment at its last place.
    SetLocalX(box, isSelf ? -BoxWidth(k) : BoxWidth(k));
    Show(m_TurnInfo[i], true);
    if (isSelf) {
      // LateUpdate measures the box's movement from this point on.
      mLastSelfTurnInfoPos = box.position();
      if (grid != nullptr) {
        mLBGridTransform = &grid->transform();
        // The grid's home place: LateUpdate does not let it go left of this x, and hiding puts it
        // back here.
        mLBGridTransformWorldPos = grid->transform().position();
      }
    }
  }
  // Loaded on the first wait and kept until UIUnInit. A load that fails is tried again at the next
  // wait.
  if (!mIsLoadEffect) {
    const int queue = m_EffectPanel ? m_EffectPanel->startingRenderQueue : 3000;
    mIsLoadEffect = HomeEffectPort::Get().LoadEffectImmediate(TIME_GRINDING_EFFECT_ID, queue);
  }
  if (mIsLoadEffect) {
    const char* emitter = isSelf ? "Idle_1" : "Idle_2";
    engine::GameObject* arrow = m_TimeGaugeArrow ? &m_TimeGaugeArrow->gameObject() : nullptr;
    HomeEffectPort::Get().PlayEffectEmitterStaticName(TIME_GRINDING_EFFECT_ID, emitter, emitter,
                                                      1.0f, false, arrow, true);
  }
  if (m_TurnInfo[i]) {
    engine::Vector3 to = m_TurnInfo[i]->transform().localPosition();
    // Only x springs to 0; the box keeps its height and depth.
    to.x = 0;
    SpringPosition::Begin(m_TurnInfo[i]->gameObject(), to, kTurnSpringStrength);
  }
  UpdateArenaCommandWaitingTime(isSelf, remain);
  Show(m_TurnOn[i], true);
  // Needed because hiding fades this mark to 0 without switching the object off.
  if (m_TurnOn[i]) m_TurnOn[i]->set_alpha(1);
  Show(m_TurnOnAnim[i], true);
  if (m_TurnOnAnim[i]) {
    if (auto* anim = m_TurnOnAnim[i]->gameObject().GetComponent<engine::Animation>()) anim->Play();
  }
}

void UIBattle_UIArenaMode::UpdateArenaCommandWaitingTime(bool isSelf, float remain) {
  const BattleData& data = BattleData::Instance();
  // Rounded up, so 0.3 s still reads as 1 and 0 appears only when the time is over.
  const int seconds = static_cast<int>(std::ceil(remain));
  UILabel* text = m_TurnInfoText[isSelf ? 0 : 1].get();
  if (seconds > data.ArenaCommandWaitingAlertTime) {
    if (text != nullptr)
      text->set_text(GlobalData::GetLocalizeText("Battle_ArenaCommandWaiting", seconds));
  } else {
    if (text != nullptr)
      text->set_text(GlobalData::GetLocalizeText("Battle_ArenaCommandWaitingWarning", seconds));
    // This runs repeatedly within a second, so the last shaken number is remembered and the text
    // shakes once per new second.
    if (isSelf && seconds != mWaiting_time) {
      mWaiting_time = seconds;
      if (m_MyTurnInfoTextAnim) m_MyTurnInfoTextAnim->Play("Shake");
    }
  }
  const float timeout = data.ArenaCommandWaitingTimout;
  // The side on turn shrinks from half the gauge to nothing, and the other side takes the rest.
  // With 15 of 30 s left, the values are 0.25 and 0.75. A timeout of zero leaves the side on turn
  // empty.
  const float a = timeout > 0 ? remain / timeout * 0.5f : 0.0f;
  if (isSelf) {
    if (m_TimeGaugeLeft) m_TimeGaugeLeft->set_value(a);
    if (m_TimeGaugeRight) m_TimeGaugeRight->set_fillAmount(1 - a);
    SetTimeAlert(remain <= data.ArenaCommandWaitingAlertTime);
  } else {
    if (m_TimeGaugeRight) m_TimeGaugeRight->set_fillAmount(a);
    if (m_TimeGaugeLeft) m_TimeGaugeLeft->set_value(1 - a);
  }
}

void UIBattle_UIArenaMode::HideArenaCommandWaiting(bool isSelf) {
  const int k = isSelf ? 0 : 1;
  const std::size_t i = static_cast<std::size_t>(k);
  mTurnShown[i] = false;
  if (m_TurnInfo[i]) {
    engine::Transform& box = m_TurnInfo[i]->transform();
    engine::Vector3 to = box.localPosition();
    // Goes one safe margin further than the box width, so the box also clears the strip outside
    // the safe area: 300 wide with a margin of 100 ends at -400.
    to.x = isSelf ? -BoxWidth(k) - SafeMargin() : BoxWidth(k) + SafeMargin();
    SpringPosition& spring =
        SpringPosition::Begin(m_TurnInfo[i]->gameObject(), to, kTurnSpringStrength);
    if (isSelf) {
      // Movement is counted from here again, so the way back does not include an older distance.
      mLastSelfTurnInfoPos = box.position();
      // Puts the grid exactly on its home place and stops it following the box. The Ref covers a
      // panel that is gone before the spring ends.
      spring.onFinished = [self = engine::Ref<UIBattle_UIArenaMode>(*this)] {
        UIBattle_UIArenaMode* arena = self.get();
        if (arena == nullptr || !arena->mLBGridTransform) return;
        arena->mLBGridTransform->set_position(arena->mLBGridTransformWorldPos);
        arena->mLBGridTransform = nullptr;
      };
    }
  }
  if (m_TurnOn[i]) TweenAlpha::Begin(m_TurnOn[i]->gameObject(), kTurnMarkFadeTime, 0.0f);
  Show(m_TurnOnAnim[i], false);
  SetTimeAlert(false);
  HomeEffectPort::Get().HaltEffect(TIME_GRINDING_EFFECT_ID);
}

void UIBattle_UIArenaMode::SetTimeAlert(bool on) {
  // Called on each time update of the own turn, so an unchanged state must not restart the
  // animation.
  if (on == mTimeAlret) return;
  mTimeAlret = on;
  if (!m_TimeGaugeAlert) return;
  auto* anim = m_TimeGaugeAlert->gameObject().GetComponent<engine::Animation>();
  if (on) {
    // With a clip, the animation takes over from a nearly invisible start. Without one nothing
    // would raise the alpha, so it is set to full at once.
    if (anim != nullptr && anim->GetClipCount() > 0) {
      m_TimeGaugeAlert->set_alpha(0.01f);
      anim->Play();
    } else {
      m_TimeGaugeAlert->set_alpha(1.0f);
    }
  } else {
    if (anim != nullptr) anim->Stop();
    m_TimeGaugeAlert->set_alpha(0.0f);
  }
}

// Moves the grid sideways by as much as the own turn box moved since the last frame. If the box
// goes from -300 to -200, the grid shifts by 100. On the way back, the limit stops it at its home
// x.
void UIBattle_UIArenaMode::LateUpdate() {
  if (!mLBGridTransform || !m_TurnInfo[0]) return;
  const engine::Vector3 now = m_TurnInfo[0]->transform().position();
  if (now == mLastSelfTurnInfoPos) return;
  engine::Vector3 at = mLBGridTransform->position();
  at.x = std::max(mLBGridTransformWorldPos.x, at.x + (now.x - mLastSelfTurnInfoPos.x));
  mLBGridTransform->set_position(at);
  mLastSelfTurnInfoPos = now;
}

// Within the lock range the arrow's position is only remembered, as the starting point for the
// ends. Below the minimum it is offset from there: at half the minimum, t is 0.5, which moves it
// half the size to the left and half the size up.
void UIBattle_UIArenaMode::OnArenaTimeGaugeLeftValueChanged() {
  if (!m_TimeGaugeLeft || !m_TimeGaugeArrow) return;
  const float v = m_TimeGaugeLeft->value();
  const float m = m_TimeGaugeLeft->thumbLockMinValue;
  const float M = m_TimeGaugeLeft->thumbLockMaxValue;
  const engine::Vector2 S = m_TimeGaugeLRSize;
  const engine::Vector3 L = tmpLastArrowPos;
  engine::Vector3 at = m_TimeGaugeArrow->localPosition();
  if (v < m && m > 0) {
    const float t = 1.0f - v / m;
    at = {L.x - S.x * t, L.y + S.y * t, at.z};
  } else if (v > M && M > 0) {
    const float t = v / M;
    at = {L.x + S.x * t, L.y + S.y * t, at.z};
  } else {
    tmpLastArrowPos = at;
    return;
  }
  m_TimeGaugeArrow->set_localPosition(at);
}

// The wait is shown on the enemy's frame alone.
void UIBattle_UIArenaMode::UpdateVersusNetworkState(float timeout) {
  if (m_VSUsers[1]) m_VSUsers[1]->UpdateVersusNetworkState(timeout);
}

void UIBattle_UIArenaMode::BattleFinished() {
  for (auto& user : m_VSUsers) {
    if (user) user->BattleFinished();
  }
}

// The enemy's step comes first in the parameters, although its frame is the second slot.
void UIBattle_UIArenaMode::UpdateBattleStep(int enemyStep, int myStep) {
  if (m_VSUsers[0]) m_VSUsers[0]->SetupDeckNumber(myStep);
  if (m_VSUsers[1]) m_VSUsers[1]->SetupDeckNumber(enemyStep);
}

void UIBattle_UIArenaMode::OnBattleChat(const std::string& sender, const std::string& text) {
  // Both frames get the message, and each compares the sender with its own nickname.
  for (auto& user : m_VSUsers) {
    if (user) user->OnChatMessage(sender, text);
  }
}
