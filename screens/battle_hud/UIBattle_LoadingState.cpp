/*
 * Fills and animates two parts of the battle HUD: the member slots with their waiting popups, and
 * the upcoming deck that slides in from one side. Init of the loading state stores the battle
 * mode, which decides whether member cards are made and which popup ShowNetworkStatePopup changes.
 * For the waiting deck, SetupDeck decides whether there is anything to show, and Open and Close
 * both go through Slide, which ends in OnSlideEnd and the stored callback. Both widgets take their
 * small cards from PrefabManager in Init and hand them back in UnInit.
 */
#include "screens/battle_hud/UIBattle_LoadingState.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "battle/engine/CardDeck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "player/PlayerData.h"
#include "ui/PrefabManager.h"
#include "ui/UI_CardSmall.h"

namespace {

// Answers null without a prefab manager, a parent or a card; callers store that null too, so that
// list positions keep matching slots and cells.
UI_CardSmall* MakeSmallCard(engine::GameObject* parent, int depth) {
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr || parent == nullptr) return nullptr;
  UI_CardSmall* card = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", parent);
  if (card == nullptr) return nullptr;
  card->AddWidgetsDepth(depth, -1);
  card->ClickEnable(false, nullptr);
  return card;
}

void SetAlpha(UI_CardSmall* card, float alpha) {
  if (card != nullptr && card->m_RootWidget) card->m_RootWidget->set_alpha(alpha);
}

}  // namespace

// ---- loading state

void UIBattle_LoadingState::Init(eBattleMode mode) {
  mBattleMode = mode;
  mPlayerIcon.clear();
  for (const engine::Ref<UILabel>& name : m_PlayerNames) {
    if (name) name->set_text("");
  }
  // In other modes the icon list stays empty, which makes Setup return at its range check.
  if (mode == eBattleMode::Raid) {
    for (const engine::Ref<engine::GameObject>& slot : m_PlayerSlot) {
      UI_CardSmall* card = MakeSmallCard(slot.get(), 20);
      // A slot that no member is set up for stays invisible.
      SetAlpha(card, 0);
      mPlayerIcon.emplace_back(card);
    }
  }
  if (m_RaidLoadingPopup) m_RaidLoadingPopup->set_alpha(0);
  if (m_ArenaLoadingPopup) m_ArenaLoadingPopup->set_alpha(0);
}

// The range comes from the list, so every slot answers null before a raid Init and after UnInit.
UI_CardSmall* UIBattle_LoadingState::Icon(int slot) const {
  return slot >= 0 && slot < static_cast<int>(mPlayerIcon.size()) ? mPlayerIcon[slot].get()
                                                                  : nullptr;
}

void UIBattle_LoadingState::Setup(int slot, const CS_RaidPlayer& player) {
  if (slot < 0 || slot >= static_cast<int>(mPlayerIcon.size())) return;
  if (UI_CardSmall* icon = mPlayerIcon[slot].get()) {
    SetAlpha(icon, 1);
    icon->Setup(static_cast<const CS_CardBaseShortData&>(player));
  }
  if (slot < kSlotCount && m_PlayerNames[slot]) {
    UILabel& name = *m_PlayerNames[slot];
    name.set_text(player.user_nickname);
    // The player's own row is found by comparing nicknames and gets a different colour preset.
    const bool own = player.user_nickname == PlayerData::Instance().AccountNickName();
    name.ApplyColorPreset(own ? "GreenGra" : "WhiteGra");
  }
  if (m_Table) m_Table->Reposition();
}

// Works without the member cards, so it does not depend on the mode given to Init.
void UIBattle_LoadingState::SetConnected(int slot, bool connected) {
  if (slot < 0 || slot >= kSlotCount || !m_States[slot]) return;
  LocalizeText& state = *m_States[slot];
  state.SetText(connected ? "Battle_Load_Complete" : "Battle_Loading");
  if (UIWidget* w = state.gameObject().GetComponent<UIWidget>()) w->set_alpha(1);
  if (TweenAlpha* blink = m_Alpha[slot].get()) {
    if (connected) {
      // The tween is stopped before full alpha is set, so that it can't write over the value on a
      // later frame.
      blink->set_enabled(false);
      blink->set_value(1);
    } else {
      // Rewound first, so that a repeated call starts the blink from its beginning.
      blink->ResetToBeginning();
      blink->PlayForward();
    }
  }
}

void UIBattle_LoadingState::ShowNetworkStatePopup(bool show) {
  const float alpha = show ? 1.0f : 0.0f;
  switch (mBattleMode) {
    case eBattleMode::Arena:
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
      if (m_ArenaLoadingPopup) m_ArenaLoadingPopup->set_alpha(alpha);
      break;
    case eBattleMode::Raid:
      if (m_RaidLoadingPopup) m_RaidLoadingPopup->set_alpha(alpha);
      break;
    default:
      break;
  }
}

// Visibility is read back from the popups' alpha; no separate flag has to be kept in step.
bool UIBattle_LoadingState::IsShow() const {
  return (m_RaidLoadingPopup && m_RaidLoadingPopup->alpha() > 0) ||
         (m_ArenaLoadingPopup && m_ArenaLoadingPopup->alpha() > 0);
}

void UIBattle_LoadingState::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(&mPlayerIcon);
  mPlayerIcon.clear();
}

// ---- waiting deck

void UIBattle_WaitingDeck::Init() {
  mIsValid = false;
  mIsOpen = false;
  mAnimating = false;
  if (m_Target) mTargetStartPos = m_Target->transform().localPosition();
  mCardSmallList.clear();
  if (m_Grid) {
    engine::Transform& grid = m_Grid->transform();
    for (int i = 0; i < grid.childCount(); ++i) {
      mCardSmallList.emplace_back(MakeSmallCard(&grid.GetChild(i)->gameObject(), 10));
    }
  }
  if (m_Target) m_Target->set_alpha(0);
  // Parks the target off to its side. With a target this is a real slide, so the deck is animating
  // right after Init.
  Close(nullptr);
}

// The deck is valid when at least one grid cell has a card to show; cards beyond the last cell are
// ignored. A valid deck is filled but not moved: Open must follow.
void UIBattle_WaitingDeck::SetupDeck(const CardDeck* deck) {
  mIsValid = false;
  for (size_t i = 0; i < mCardSmallList.size(); ++i) {
    UI_CardSmall* card = mCardSmallList[i].get();
    const bool has = deck != nullptr && i < deck->mCardList.size() && deck->mCardList[i] != nullptr;
    if (has) mIsValid = true;
    if (card == nullptr) continue;
    if (has) {
      SetAlpha(card, 1);
      card->Setup(deck->mCardList[i]->m_CardData);
    } else {
      SetAlpha(card, 0);
    }
  }
  if (mIsValid) {
    if (m_Target) m_Target->set_alpha(1);
    if (m_Number) {
      char name[32];
      // Step 3 gives "icon_deckNum_03".
      std::snprintf(name, sizeof name, "icon_deckNum_%02d", static_cast<int>(deck->Step));
      m_Number->set_spriteName(name);
    }
  } else {
    Close(nullptr);
  }
}

// Without a valid deck nothing moves and the callback is dropped uncalled, so check IsValid before
// waiting on it.
void UIBattle_WaitingDeck::Open(std::function<void()> wait) {
  if (!mIsValid) return;
  mIsOpen = true;
  Slide(0, std::move(wait));
}

void UIBattle_WaitingDeck::Close(std::function<void()> wait) {
  mIsOpen = false;
  const float width = m_Target ? static_cast<float>(m_Target->width()) : 0.0f;
  // A target 100 wide parks at x = 200 on the right and at x = -200 on the left; the open position
  // is x = 0.
  Slide(SidePosition == eSidePosition::Right ? 2 * width : -2 * width, std::move(wait));
}

void UIBattle_WaitingDeck::Slide(float toX, std::function<void()> wait) {
  // A slide started over a running one takes its place; the replaced wait still hears the end.
  engine::Tweens::Kill(this);
  if (mWait) std::exchange(mWait, nullptr)();
  mAnimating = true;
  mWait = std::move(wait);
  if (!m_Target) {
    // With nothing to move the slide ends at once, so the callback still runs.
    OnSlideEnd();
    return;
  }
  engine::Transform* at = &m_Target->transform();
  engine::Ref<UIBattle_WaitingDeck> self(*this);
  engine::Sequence& slide = engine::Tweens::CreateSequence();
  // Only x is written, so y and z keep their values. The time is fixed whatever the distance.
  slide.Append(engine::Tweens::To<float>([at] { return at->localPosition().x; },
                                         [at](float x) {
                                           engine::Vector3 p = at->localPosition();
                                           p.x = x;
                                           at->set_localPosition(p);
                                         },
                                         toX, kSlideTime)
                   .SetEase(engine::Ease::OutExpo));
  slide.AppendCallback([self] {
    if (UIBattle_WaitingDeck* deck = self.get()) deck->OnSlideEnd();
  });
  // Kill(this) in Slide and UnInit finds the sequence by this target.
  slide.SetTarget(this);
}

void UIBattle_WaitingDeck::OnSlideEnd() {
  mAnimating = false;
  // An emptied deck is hidden only here, once it has slid out.
  if (!mIsValid && m_Target) m_Target->set_alpha(0);
  // The member is emptied before the call, so a callback may open or close the deck again and
  // store a new wait.
  if (mWait) std::exchange(mWait, nullptr)();
}

void UIBattle_WaitingDeck::UnInit() {
  engine::Tweens::Kill(this);
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(&mCardSmallList);
  mCardSmallList.clear();
}
