/*
 * Turns boss HP, shield and timer values into the gauges, texts and sliding frames of the
 * raid-type battle modes. UIInit picks one of two gauges by mode and blanks the panel. PostInit
 * then works out where the command frame rests, and BattleStart finds the boss card and hooks its
 * callbacks. From there the card drives the HP handlers, which keep the last values so that the
 * text and the light effect can be redrawn from them. UIUnInit unhooks the callbacks and hands
 * back the borrowed widgets, so it has to run before the panel goes away.
 */
#include "screens/battle_hud/UIBattle_UIRaidMode.h"

#include <algorithm>
#include <cmath>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "data/RaidAnnounceInfoManager.h"
#include "data/RaidInfoManager.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/core/WaitEventDelegate.h"
#include "kvl/data/Format.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerRaidData.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_Talk.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "ui/PrefabManager.h"
#include "ui/ScreensPort.h"

namespace {
// Seconds the boss gauge takes to slide to its fighting place.
constexpr float kGaugeMoveTime = 0.2f;
constexpr float kFrameSpringStrength = 15.0f;
}  // namespace

// ---- rules ----

RaidHPCycle RaidHPCycleOf(double amount, double fraction, int colours) {
  RaidHPCycle cycle;
  amount = std::clamp(amount, 0.0, 1.0);  // HP over its maximum, or below 0, from the server
  // Without a bar size or colours there is nothing to cycle: the whole share goes into front with
  // index 0. This also keeps the division and the modulo below from meeting a zero.
  if (fraction <= 0 || colours <= 0) {
    cycle.front = amount;
    return cycle;
  }
  cycle.index = static_cast<int>(std::trunc((1.0 - amount) / fraction)) % colours;
  const double rest = std::fmod(amount, fraction);
  // A share that is a whole number of bars leaves the current bar full, not empty (at 100% the
  // first bar is full, at exactly one bar the last bar is).
  cycle.front = rest == 0.0 && amount > 0 ? 1.0 : rest / fraction;
  // A bar lies beneath only while more than one bar's worth is left; at exactly one bar, next
  // stays empty. After the last colour the order wraps to 0.
  if (amount > fraction) cycle.next = cycle.index + 1 >= colours ? 0 : cycle.index + 1;
  return cycle;
}

// With a shield up, the second number is the current HP and the maximum is dropped: hp 50 of 200
// with shield 30 reads "30/50", without the shield "50/200". A maximum of 0 or less counts as a
// share of 0.
std::string RaidBossHPText(std::int32_t hp, std::int32_t hpMax, std::int32_t shield, bool percent) {
  const float amount = hpMax > 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) : 0.0f;
  if (shield >= 1) {
    return percent ? KVL::Format("{0}/{1:P2}", shield, amount) : KVL::Format("{0}/{1}", shield, hp);
  }
  return percent ? KVL::Format("{0:P2}", amount) : KVL::Format("{0}/{1}", hp, hpMax);
}

// One big hit can cross several rates at once; they are all removed, but just the lowest is
// returned. With {75, 50, 25} and 40 percent, 75 and 50 go, 50 is returned and 25 stays for later.
// A rate equal to the HP percent counts as reached, and nothing is returned when none is.
std::optional<std::int32_t> TakeCrossedRates(std::vector<std::int32_t>& rates, float hpPercent) {
  std::optional<std::int32_t> lowest;
  for (auto it = rates.begin(); it != rates.end();) {
    if (hpPercent <= static_cast<float>(*it)) {
      lowest = lowest ? std::min(*lowest, *it) : *it;
      // erase gives the iterator after the removed entry, so the loop must not advance in this
      // branch or it would skip a rate.
      it = rates.erase(it);
    } else {
      ++it;
    }
  }
  return lowest;
}

// ---- gauges ----

void RaidBossGauge::SetHPAmount(float amount) {
  if (m_BossHPGauge) m_BossHPGauge->set_fillAmount(amount);
}

// This gauge has a single sprite, so the bar split and the colours are ignored and the total share
// is shown.
void RaidBossGauge::SetHPAmountFrontBack(bool, float amount, float, const engine::Color&,
                                         const engine::Color&) {
  SetHPAmount(amount);
}

float RaidBossGauge::GetHPAmount() const {
  return m_BossHPGauge ? m_BossHPGauge->fillAmount() : 0.0f;
}

// Both sprites get the same fill, and their colours stay as they were; this is the path taken when
// no colour cycle is set.
void GuildCrackBossGauge::SetHPAmount(float amount) {
  mCurrenAmount = amount;
  if (m_BossHPGaugeBack) m_BossHPGaugeBack->set_fillAmount(amount);
  if (m_BossHPGaugeFront) m_BossHPGaugeFront->set_fillAmount(amount);
}

// The front sprite shows the draining bar, the back one the bar beneath, which is still untouched
// and therefore drawn full. The sprites no longer tell the total share, so it is kept in
// mCurrenAmount for GetHPAmount.
void GuildCrackBossGauge::SetHPAmountFrontBack(bool backHide, float amount, float front,
                                               const engine::Color& frontColor,
                                               const engine::Color& backColor) {
  mCurrenAmount = amount;
  if (m_BossHPGaugeFront) {
    m_BossHPGaugeFront->set_fillAmount(front);
    m_BossHPGaugeFront->set_color(frontColor);
  }
  if (m_BossHPGaugeBack) {
    m_BossHPGaugeBack->set_fillAmount(backHide ? 0.0f : 1.0f);
    if (!backHide) m_BossHPGaugeBack->set_color(backColor);
  }
}

// The fill of the visible bar, not the total HP: with cycling on, the two differ. OnHPEffect needs
// this one to lay the light over what the player sees.
float GuildCrackBossGauge::GetFrontAmount() const {
  return m_BossHPGaugeFront ? m_BossHPGaugeFront->fillAmount() : 0.0f;
}

// ---- history ----

void UIBattle_UIRaidModeHistory::Init() {
  mMessageQueue.clear();
  if (m_Frame) m_Frame->set_alpha(0);
  Show(false, true);
}

void UIBattle_UIRaidModeHistory::ShowMessage(const std::string& text) {
  mMessageQueue.push_back(text);
  // A message keeps the line for its delay; the queue moves on when the delay runs out.
  if (mDelayTimer <= 0) CheckNext();
}

// Puts the next queued message on the line and restarts its delay, or starts the hide countdown
// when the queue is empty. Clearing mHideTimer cancels a countdown already running, so a message
// arriving late keeps the line in view.
void UIBattle_UIRaidModeHistory::CheckNext() {
  if (!mMessageQueue.empty()) {
    mHideTimer = 0;
    mDelayTimer = m_DelayForNextMessage;
    if (m_HistoryText) m_HistoryText->set_text(mMessageQueue.front());
    mMessageQueue.pop_front();
    Show(true);
    return;
  }
  mHideTimer = m_HideWaitTime;
}

// Runs one timer at a time: first the message's delay, then the hide wait. With the default values
// a lone message stays about 0.2 + 1.0 seconds before the line slides out. Both timers stand still
// while the line is hidden.
void UIBattle_UIRaidModeHistory::Update() {
  if (!mIsShow) return;
  const float dt = engine::Time::deltaTime();
  if (mDelayTimer > 0) {
    mDelayTimer -= dt;
    if (mDelayTimer <= 0) CheckNext();
    return;
  }
  if (mHideTimer > 0) {
    mHideTimer -= dt;
    if (mHideTimer <= 0) Show(false);
  }
}

void UIBattle_UIRaidModeHistory::Show(bool show, bool forced) {
  // A line already in view keeps its place and just changes its text. Hiding has no such shortcut,
  // since Init hides a line whose flag is already false and still needs it moved.
  if (show && mIsShow) return;
  mIsShow = show;
  engine::Vector3 at = transform().localPosition();
  at.y = show ? m_PositionYShowHide.x : m_PositionYShowHide.y;
  if (show && m_Frame) m_Frame->set_alpha(1.0f);
  if (forced) {
    // A spring still running would go on pulling the line away from the place set below.
    if (auto* spring = gameObject().GetComponent<SpringPosition>()) spring->set_enabled(false);
    transform().set_localPosition(at);
    return;
  }
  SpringPosition::Begin(gameObject(), at, m_SpringStrength);
}

// ---- the panel ----

void UIBattle_UIRaidMode::UIInit(eBattleMode mode, UIBattle_UI* battleUI) {
  mMode = mode;
  mBattleUI = battleUI;
  if (m_Root) m_Root->set_alpha(0);
  if (m_StepText) m_StepText->set_text("");
  if (m_UserTimeText) m_UserTimeText->set_text("");
  if (m_HistoryComp) m_HistoryComp->Init();
  if (m_GuildCrackBossInfo.m_Root) m_GuildCrackBossInfo.m_Root->set_alpha(0);
  mBossHPGaugeCycleChangePercent = 0;
  mBossHPGaugeCycleColorChange.clear();
  mBossGauge = m_RaidBossGauge.get();
  const BattleData& data = BattleData::Instance();
  if (mode == eBattleMode::Raid) {
    if (m_GuildCrackBossGauge) m_GuildCrackBossGauge->gameObject().SetActive(false);
    if (mBossGauge != nullptr) {
      mBossGauge->SetHPAmount(0);
      if (mBossGauge->m_BossHPText) mBossGauge->m_BossHPText->set_text("0/0");
    }
    // The command frame moves under the HUD's button grid and keeps its world position; UIUnInit
    // puts it back under m_UserFrameParent.
    if (battleUI != nullptr && battleUI->m_Menus.m_LB_buttons_grid && m_UserTimeFrame) {
      m_UserTimeFrame->transform().SetParent(&battleUI->m_Menus.m_LB_buttons_grid->transform(),
                                             true);
    }
    if (PrefabManager* prefabs = PrefabManager::Instance();
        prefabs != nullptr && m_UserCardParent) {
      // The card comes from PrefabManager and is given back through ReleaseUI in UIUnInit, as is
      // the guild emblem below.
      if (UI_CardSmall* card =
              prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_UserCardParent.get())) {
        card->AddWidgetsDepth(5, -1);
        mCardSmall = card;
      }
    }
  } else {
    // Every mode other than Raid uses the two-sprite gauge and does without the command frame.
    if (m_RaidBossGauge) m_RaidBossGauge->gameObject().SetActive(false);
    mBossGauge = m_GuildCrackBossGauge.get();
    if (mBossGauge != nullptr) {
      mBossGauge->SetHPAmount(0);
      if (mBossGauge->m_BossHPText) mBossGauge->m_BossHPText->set_text("");
    }
    if (m_UserTimeFrame) m_UserTimeFrame->set_alpha(0);
    GuildCrackBossInfo& info = m_GuildCrackBossInfo;
    if (info.m_Root) info.m_Root->set_alpha(1);
    if (info.m_GuildName) info.m_GuildName->set_text("");
    const PlayerGuildData& guild = PlayerGuildData::Instance();
    if ((mode == eBattleMode::RaidGuildCrackBoss || mode == eBattleMode::GuildRaidBoss2) &&
        guild.GuildData()) {
      if (info.m_GuildName) info.m_GuildName->set_text(guild.GuildData()->guild_name);
      PrefabManager* prefabs = PrefabManager::Instance();
      if (prefabs != nullptr && info.m_GuildEmblemParent) {
        if (UIBase* emblem =
                prefabs->GetUI<UIBase>("UI_GuildEmblem", info.m_GuildEmblemParent.get())) {
          emblem->ClickEnable(false, nullptr);
          ScreensPort::Get().SetupGuildEmblem(*emblem, guild.GuildData()->emblem);
          mGuildEmblem = emblem;
        }
      }
    }
    if ((mode == eBattleMode::GuildRaidBoss2 || mode == eBattleMode::StackDmageRaid) &&
        info.m_RewardPosition) {
      info.m_RewardPosition->SetActive(false);
    }
    if (info.m_RemainEndTimeText) info.m_RemainEndTimeText->UpdateText("");
    if (info.m_RemainPlayTimeText) info.m_RemainPlayTimeText->set_text("");
    if (info.m_RewardCountText) info.m_RewardCountText->set_text("0");
    // Colours of the bars in list order; a missing list gives an empty vector, which
    // SetHPColorCycle takes as no cycling.
    const auto cycleColours = [] {
      std::vector<engine::Color> colours;
      if (const auto list = GlobalData::GetStringAllList("COLORCODE_CrackBossHPCycleColor")) {
        for (const std::string& code : *list) colours.push_back(UIColor::GetColor(code));
      }
      return colours;
    };
    if (mode == eBattleMode::RaidGuildCrackBoss) {
      UpdateBattlePlayerCount(data.GuildCrackBossPlayerCount);
      // The end time comes from the first crack boss battle in the guild's list that carries boss
      // data. If there is none, mGuildCrackBossEndTimeSetted stays as it is and UpdatePlayTime
      // uses that flag to decide whether to write the end time.
      for (const CS_GuildBattleData& battle : guild.BattleInfoList()) {
        if (battle.battle_type == eGuildBattleType::GuildCrackBossRaid && battle.crack_boss_data) {
          mGuildCrackBossEndTime = battle.crack_boss_data->end_time;
          mGuildCrackBossEndTimeSetted = true;
          break;
        }
      }
      const std::optional<CS_GuildCrackBossConfig>& config = guild.CrackBossConfig();
      if (config && config->boss_hp_color_cycle_percent > 0) {
        // The config holds a percentage, the cycle wants a share: 25 becomes 0.25, which makes
        // four bars.
        SetHPColorCycle(config->boss_hp_color_cycle_percent * 0.01, cycleColours());
      }
    } else {
      // The other modes find their config through the battle's dungeon and its raid's ContentType.
      // A gap anywhere in that chain leaves the panel without end time and colour cycle.
      const Battle* battle = battleUI != nullptr && battleUI->PageBattle() != nullptr
                                 ? battleUI->PageBattle()->GetBattle()
                                 : nullptr;
      const RaidInfo* raid = battle != nullptr
                                 ? RaidInfoManager::Instance().GetInfoByIntKey(battle->DungeonIDN)
                                 : nullptr;
      const CS_StackDamageRaidConfig* config =
          raid != nullptr
              ? PlayerRaidData::Instance().FindConfig<CS_StackDamageRaidConfig>(raid->ContentType)
              : nullptr;
      if (config != nullptr) {
        mGuildCrackBossEndTime = config->stack_damage_raid_info.GetCloseTime(TolvTime::REAL_TIME());
        mGuildCrackBossEndTimeSetted = true;
        if (config->boss_hp_color_cycle_percent > 0) {
          SetHPColorCycle(config->boss_hp_color_cycle_percent * 0.01, cycleColours());
        }
      }
    }
  }
  if (mBossGauge != nullptr) {
    if (mBossGauge->m_BossGaugeRoot) {
      // Parks the gauge at its starting place; BattleStart moves it from here to
      // m_BossGaugeAnimTo.
      mBossGauge->m_BossGaugeRoot->transform().set_localPosition(mBossGauge->m_BossGaugeAnimFrom);
      mBossGauge->m_BossGaugeRoot->set_alpha(1);
    }
    if (mBossGauge->m_BossShieldGauge) mBossGauge->m_BossShieldGauge->set_fillAmount(0);
    if (mBossGauge->m_BossActiveTimeGauge) {
      mBossGauge->m_BossActiveTimeGauge->set_activeIndex(0);
      if (auto* fill = mBossGauge->m_BossActiveTimeGauge->gameObject().GetComponent<UISprite>())
        fill->set_fillAmount(0);
    }
    if (mBossGauge->m_BossActiveTimeActive) mBossGauge->m_BossActiveTimeActive->set_alpha(0);
    if (mBossGauge->m_BossHPLightEffect) mBossGauge->m_BossHPLightEffect->set_alpha(0);
  }
  if (battleUI != nullptr) {
    // Copies world positions, so the panel's anchors line up with the HUD's although their parents
    // may differ.
    const auto place = [](const engine::Ref<engine::Transform>& anchor,
                          const engine::Ref<engine::Transform>& from) {
      if (anchor && from) anchor->set_position(from->position());
    };
    place(m_AnchorTC, battleUI->m_AnchotTC);
    place(m_AnchorTL, battleUI->m_AnchorTL);
    place(m_AnchorBC, battleUI->m_AnchorBC);
  }
}

// Relies on UIInit having set the mode and moved the frame to its parent, since the positions are
// local to that parent. The frame starts hidden and ShowRaidCommandWaiting slides it between the
// two places.
void UIBattle_UIRaidMode::PostInit() {
  UIBase::PostInit();
  if (mMode != eBattleMode::Raid || !m_UserTimeFrame) return;
  mUserTimeFrameShowPos = m_UserTimeFrame->transform().localPosition();
  float margin = 0;
  if (mBattleUI != nullptr && mBattleUI->m_MainRoot && mBattleUI->m_RootSafe) {
    // Half the width difference between the full root and the safe area, the strip on one side.
    // With x 20, frame width 200 and roots of 1400 and 1300, the margin is 50 and the hidden x is
    // -270, clear of the left edge.
    margin =
        static_cast<float>(mBattleUI->m_MainRoot->width() - mBattleUI->m_RootSafe->width()) * 0.5f;
  }
  mUserTimeFrameHidePos = {
      -mUserTimeFrameShowPos.x - static_cast<float>(m_UserTimeFrame->width()) - margin,
      mUserTimeFrameShowPos.y, mUserTimeFrameShowPos.z};
  m_UserTimeFrame->transform().set_localPosition(mUserTimeFrameHidePos);
}

// Keeps the rule that a fraction above 0 comes with at least one colour; OnUpdateBossHP indexes
// the colours on the strength of it. Despite its name, mBossHPGaugeCycleChangePercent holds a
// share from this call, not a percentage.
void UIBattle_UIRaidMode::SetHPColorCycle(double fraction, std::vector<engine::Color> colours) {
  if (fraction <= 0 || colours.empty()) {
    mBossHPGaugeCycleChangePercent = 0;
    mBossHPGaugeCycleColorChange.clear();
    return;
  }
  mBossHPGaugeCycleChangePercent = fraction;
  mBossHPGaugeCycleColorChange = std::move(colours);
}

void UIBattle_UIRaidMode::BattleStart(UIBattle_Deck* bossDeck, int currStep) {
  if (m_Root) m_Root->set_alpha(1);
  // Later steps of a crack boss battle keep the gauge as it stands instead of dropping it to
  // empty.
  if (mBossGauge != nullptr && !(mMode == eBattleMode::RaidGuildCrackBoss && currStep != 1))
    mBossGauge->SetHPAmount(0);
  if (m_BossAnnounce) m_BossAnnounce->Init(nullptr);
  mBossCard = nullptr;
  if (bossDeck == nullptr) return;
  for (int i = 0; i < bossDeck->CardCount(); ++i) {
    UIBattle_Card* card = bossDeck->GetCard(i);
    if (card != nullptr && card->GetCard() != nullptr &&
        card->GetCard()->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss) {
      mBossCard = card;
      break;
    }
  }
  if (mBossCard == nullptr) return;
  if (mBossGauge != nullptr && mBossGauge->m_BossGaugeRoot) {
    engine::GameObject& root = mBossGauge->m_BossGaugeRoot->gameObject();
    // At a later step the gauge may already be in place, and then no tween is started.
    if (root.transform().localPosition() != mBossGauge->m_BossGaugeAnimTo) {
      engine::Transform* at = &root.transform();
      engine::Tweens::To<engine::Vector3>([at] { return at->localPosition(); },
                                          [at](engine::Vector3 v) { at->set_localPosition(v); },
                                          mBossGauge->m_BossGaugeAnimTo, kGaugeMoveTime)
          .SetTarget(&root)
          .SetEase(engine::Ease::OutExpo);
    }
  }
  // The callbacks hold a bare pointer to this panel, so they must be cleared before it goes;
  // UIUnInit does that through mBossCard.
  mBossCard->OnHPChangeCallback = [this](int hp, int hpMax, int shield, bool percent) {
    OnUpdateBossHP(hp, hpMax, shield, percent);
  };
  mBossCard->OnHPEffectCallback = [this](float effectTime) { OnHPEffect(effectTime); };
  mBossCard->OnActiveTimeChangeCallback = [this](float amount, bool casting) {
    OnUpdateBossActiveTime(amount, casting);
  };
  mBossCard->OnActiveTimeActiveCallback = [this](bool active) { OnActiveTimeActive(active); };
  if (m_BossAnnounce) m_BossAnnounce->SetBattleCard(mBossCard);
  mBossDeck = bossDeck;
}

void UIBattle_UIRaidMode::BattleFinished() {
  CancelInvoke();
  // The two zeros are not read when hiding.
  ShowRaidCommandWaiting(false, 0, 0);
}

void UIBattle_UIRaidMode::UIUnInit() {
  if (mBattleUI != nullptr && m_UserTimeFrame && m_UserFrameParent) {
    m_UserTimeFrame->transform().SetParent(&m_UserFrameParent->transform(), true);
  }
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (mCardSmall) prefabs->ReleaseUI(mCardSmall.get());
    if (mGuildEmblem) prefabs->ReleaseUI(mGuildEmblem.get());
  }
  mCardSmall = nullptr;
  mGuildEmblem = nullptr;
  // Must come before mBossCard is reset, as that pointer is the way back to the callbacks.
  if (mBossCard != nullptr) {
    mBossCard->OnHPChangeCallback = nullptr;
    mBossCard->OnHPEffectCallback = nullptr;
    mBossCard->OnActiveTimeChangeCallback = nullptr;
    mBossCard->OnActiveTimeActiveCallback = nullptr;
  }
  mBossCard = nullptr;
  mBossDeck = nullptr;
  if (m_BossAnnounce) m_BossAnnounce->UnInit();
  if (m_HistoryComp) m_HistoryComp->UnInit();
  CancelInvoke();
}

// Stores the values even when there is no gauge, then refreshes bar, shield and text from them.
// RaidHPCycleOf yields an index below the colour count, and on the last bar colour 0 stands
// behind.
void UIBattle_UIRaidMode::OnUpdateBossHP(std::int32_t hp, std::int32_t hpMax, std::int32_t shield,
                                         bool markPercent) {
  mLastHP = hp;
  mLastHPMax = hpMax;
  mLastShield = shield;
  mMarkPercent = markPercent;
  if (mBossGauge == nullptr) return;
  // A boss without maximum HP shows empty gauges rather than dividing by zero.
  const float amount = hpMax > 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) : 0.0f;
  if (mBossHPGaugeCycleChangePercent <= 0) {
    mBossGauge->SetHPAmount(amount);
  } else {
    const int colours = static_cast<int>(mBossHPGaugeCycleColorChange.size());
    const RaidHPCycle cycle = RaidHPCycleOf(amount, mBossHPGaugeCycleChangePercent, colours);
    mBossGauge->SetHPAmountFrontBack(false, amount, static_cast<float>(cycle.front),
                                     mBossHPGaugeCycleColorChange[cycle.index],
                                     mBossHPGaugeCycleColorChange[cycle.next.value_or(0)]);
  }
  if (mBossGauge->m_BossShieldGauge) {
    // The shield is measured against maximum HP: 300 on a boss with 1200 fills a quarter.
    mBossGauge->m_BossShieldGauge->set_fillAmount(
        shield >= 1 && hpMax > 0 ? static_cast<float>(shield) / static_cast<float>(hpMax) : 0.0f);
  }
  ShowHPText();
}

void UIBattle_UIRaidMode::ShowHPText() {
  if (mBossGauge == nullptr || !mBossGauge->m_BossHPText) return;
  // The toggle can turn a percentage into plain numbers, but not the reverse: it has no effect
  // unless the card asked for percent.
  mBossGauge->m_BossHPText->set_text(
      RaidBossHPText(mLastHP, mLastHPMax, mLastShield, mMarkPercent && !mMarkHPPercentToggle));
}

// Flashes the light over the shield bar while a shield is up, otherwise over the visible HP bar.
// It reads the fills and mLastShield left by OnUpdateBossHP, so the light matches the latest HP
// update received.
void UIBattle_UIRaidMode::OnHPEffect(float effectTime) {
  if (mBossGauge == nullptr || !mBossGauge->m_BossHPLightEffect) return;
  UISprite& light = *mBossGauge->m_BossHPLightEffect;
  const float fill = mLastShield >= 1 && mBossGauge->m_BossShieldGauge
                         ? mBossGauge->m_BossShieldGauge->fillAmount()
                         : mBossGauge->GetFrontAmount();
  light.set_fillAmount(fill);
  // Back to opaque first, since the fade starts from the current alpha and an earlier flash may
  // have left it at 0.
  light.set_alpha(1);
  TweenAlpha::Begin(light.gameObject(), effectTime, 0.0f);
}

void UIBattle_UIRaidMode::OnUpdateBossActiveTime(float amount, bool isCastingSkill) {
  if (mBossGauge == nullptr || !mBossGauge->m_BossActiveTimeGauge) return;
  UISpriteMulti& gauge = *mBossGauge->m_BossActiveTimeGauge;
  const int index = isCastingSkill ? 1 : 0;
  if (gauge.activeIndex() != index) gauge.set_activeIndex(index);
  if (auto* fill = gauge.gameObject().GetComponent<UISprite>()) fill->set_fillAmount(amount);
}

void UIBattle_UIRaidMode::OnActiveTimeActive(bool isActive) {
  if (mBossGauge != nullptr && mBossGauge->m_BossActiveTimeActive) {
    mBossGauge->m_BossActiveTimeActive->set_alpha(isActive ? 1.0f : 0.0f);
  }
}

// Does nothing outside development builds. The text is redrawn at once from the stored values,
// without waiting for the next HP change.
void UIBattle_UIRaidMode::OnHPGaugeClicked() {
  if (!GlobalData::g_IsDevVersion()) return;
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->ShowWithTime(0.2f, 0.2f, 0.2f, "!! DEV VERSION ONLY !!");
  mMarkHPPercentToggle = !mMarkHPPercentToggle;
  ShowHPText();
}

void UIBattle_UIRaidMode::ShowRaidCommandWaiting(bool active, float waitingTime,
                                                 std::int32_t cardIdn) {
  // Acts on changes alone, so repeated calls neither restart the slide nor set up the card again.
  // A different cardIdn passed while already active is therefore ignored, and the countdown moves
  // on through UpdateRaidCommandWaiting.
  if (active == mCommandWaitingAcitve) return;
  mCommandWaitingAcitve = active;
  if (active) {
    if (mCardSmall) mCardSmall->Setup(cardIdn);
    if (m_UserTimeFrame)
      SpringPosition::Begin(m_UserTimeFrame->gameObject(), mUserTimeFrameShowPos,
                            kFrameSpringStrength);
    UpdateRaidCommandWaiting(waitingTime);
  } else if (m_UserTimeFrame) {
    SpringPosition::Begin(m_UserTimeFrame->gameObject(), mUserTimeFrameHidePos,
                          kFrameSpringStrength);
  }
}

void UIBattle_UIRaidMode::UpdatePlayTime(const std::string& timeText) {
  if (mMode != eBattleMode::RaidGuildCrackBoss && mMode != eBattleMode::GuildRaidBoss2 &&
      mMode != eBattleMode::StackDmageRaid) {
    return;
  }
  GuildCrackBossInfo& info = m_GuildCrackBossInfo;
  if (info.m_RemainPlayTimeText) info.m_RemainPlayTimeText->set_text(timeText);
  // The remaining time is worked out anew at each call; without a known end time the label keeps
  // its text.
  if (mGuildCrackBossEndTimeSetted && info.m_RemainEndTimeText) {
    const std::string left =
        TolvTime::Parser(mGuildCrackBossEndTime - TolvTime::REAL_TIME(), false);
    const char* key = mMode == eBattleMode::RaidGuildCrackBoss ? "Battle_GuildCrackBossEndTime"
                                                               : "Battle_StackDamageRaidEndTime";
    info.m_RemainEndTimeText->SetText(key, std::vector<LocalizeText::Param>{left});
  }
}

// waitingTime is the time already waited, not the time left. Rounding up keeps a started second on
// display: with a timeout of 10 and 3.2 waited, 6.8 shows as 7.
void UIBattle_UIRaidMode::UpdateRaidCommandWaiting(float waitingTime) {
  if (!m_UserTimeText) return;
  const int left =
      static_cast<int>(std::ceil(BattleData::Instance().RaidCommandTimeout - waitingTime));
  m_UserTimeText->set_text(GlobalData::GetLocalizeText("Battle_RaidCommandWaiting", left));
}

void UIBattle_UIRaidMode::UpdateBattleStep(int currStep, int maxStep) {
  if (!m_StepText) return;
  // A battle with a single step needs no step counter.
  if (maxStep == 1) {
    m_StepText->set_text("");
    return;
  }
  m_StepText->set_text(GlobalData::GetLocalizeText("Battle_DungeonBattleStep",
                                                   KVL::Format("{0}/{1}", currStep, maxStep)));
}

void UIBattle_UIRaidMode::UpdateBattlePlayerCount(int count) {
  if (mMode != eBattleMode::RaidGuildCrackBoss || !m_GuildCrackBossInfo.m_BattlePlayerCountText)
    return;
  m_GuildCrackBossInfo.m_BattlePlayerCountText->SetText("Battle_GuildCrackBossPlayerCount",
                                                        std::vector<LocalizeText::Param>{count});
}

// Announces the boss's HP thresholds as they are passed. The rates are loaded at the first call
// and shrink as TakeCrossedRates removes them, so later calls do not repeat an announcement.
void UIBattle_UIRaidMode::CheckBossAnnounce(WaitEventDelegate* wait) {
  if (mBossAnnounceEmpty) return;
  const std::int32_t raid = BattleData::Instance().RaidIDN;
  if (!mBossAnnounceList) {
    const RaidAnnounceInfo* row = RaidAnnounceInfoManager::Instance().GetInfoByIntKey(raid);
    if (row == nullptr) {
      // Remembers that this raid has no announcements, which spares later calls the lookup.
      mBossAnnounceEmpty = true;
      return;
    }
    // A copy, because rates are erased from it and the shared table row must stay whole.
    mBossAnnounceList = row->AnnounceHPRateList;
    std::sort(mBossAnnounceList->begin(), mBossAnnounceList->end(), std::greater<>());
  }
  if (mBossCard == nullptr || mBossCard->GetCard() == nullptr) return;
  const std::optional<std::int32_t> rate =
      TakeCrossedRates(*mBossAnnounceList, mBossCard->GetCard()->HPPercent());
  ShowAnnounce(rate ? PlayerRaidData::GetBossAnnounceKey(raid, *rate) : std::string(), wait);
}

void UIBattle_UIRaidMode::ShowAnnounce(const std::string& textOrKey, WaitEventDelegate* wait) {
  if (textOrKey.empty() || !m_BossAnnounce) return;
  std::function<void()> done;
  // The callback is fetched after the checks above, so with an empty text or no bubble, wait is
  // left untouched and gets no callback that nobody would call.
  if (wait != nullptr) done = wait->GetCallbackTween();
  m_BossAnnounce->AddTalk(textOrKey, std::move(done));
}

void UIBattle_UIRaidMode::ShowPlayerHistory(const std::string& text) {
  if (text.empty() || !m_HistoryComp) return;
  m_HistoryComp->ShowMessage(text);
}
