/*
 * Fills the board's two grids and three holders with cards borrowed from the prefab manager, and
 * hands them back on teardown. Init() records the cards in three lists, which UnSetCards() and
 * Uninit() walk, so each Init() needs a matching Uninit().
 */
#include "fx/devscenes/EffectTest.h"

#include "engine/imgui/GUILayout.h"
#include "ui/PrefabManager.h"

// Copies the wired references but not the card lists, the GUI flag or the selection state, so a
// copy does not share the original's borrowed cards and needs its own Init().
EffectTest::EffectTest(const EffectTest& other)
    : UIBase(other),
      m_EnemyGrid(other.m_EnemyGrid),
      m_SelfGrid(other.m_SelfGrid),
      m_Panel_Board(other.m_Panel_Board),
      m_Panel_EnemyDeck(other.m_Panel_EnemyDeck),
      m_Panel_SelfDeck(other.m_Panel_SelfDeck),
      m_Panel_BoardTop(other.m_Panel_BoardTop),
      m_Panel_Top(other.m_Panel_Top),
      m_SingleCard(other.m_SingleCard),
      m_DualLeft(other.m_DualLeft),
      m_DualRight(other.m_DualRight),
      m_Root(other.m_Root),
      m_Background(other.m_Background),
      m_Board(other.m_Board) {}

void EffectTest::Init() {
  UIBase::Init();
  mGUIEnabled = true;
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr) return;
  auto fill = [&](UIGrid* grid, std::vector<engine::Ref<UI_CardMiddle>>& cards) {
    if (grid == nullptr) return;
    for (int i = 0; i < 4; ++i) {
      if (auto* card = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", &grid->gameObject()))
        cards.push_back(card);
    }
    grid->Reposition();
  };
  fill(m_EnemyGrid.get(), mEnemyMiddles);
  fill(m_SelfGrid.get(), mSelfMiddles);
  // This order fixes the list: left is 0, right is 1, single is 2. A missing holder or card moves
  // the later ones down.
  for (engine::GameObject* holder : {m_DualLeft.get(), m_DualRight.get(), m_SingleCard.get()}) {
    if (holder == nullptr) continue;
    if (auto* card = prefabs->GetUI<UI_CardLarge>("UI_CardLarge", holder))
      mCardLargeList.push_back(card);
    // Hidden even when no large card could be made.
    holder->SetActive(false);
  }
}

void EffectTest::Uninit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    for (auto* list : {&mEnemyMiddles, &mSelfMiddles}) {
      for (const auto& card : *list) prefabs->ReleaseUI(card.get());
    }
    for (const auto& card : mCardLargeList) prefabs->ReleaseUI(card.get());
  }
  // The lists are emptied even when there is no manager to take the cards back.
  mCardLargeList.clear();
  mEnemyMiddles.clear();
  mSelfMiddles.clear();
  if (WQYarrow_ImageLoader* background = m_Background.get()) background->UnSet();
  if (WQYarrow_ImageLoader* board = m_Board.get()) board->UnSet();
}

// Clears what the cards show but keeps them in the lists, so they are still released later.
void EffectTest::UnSetCards() {
  for (auto* list : {&mEnemyMiddles, &mSelfMiddles}) {
    for (const auto& card : *list) {
      if (card.get() != nullptr) card->UnSet();
    }
  }
  for (const auto& card : mCardLargeList) {
    if (card.get() != nullptr) card->UnSet();
  }
}

bool EffectTest::DrawButton(std::string_view text) {
  return engine::GUILayout::Button(text,
                                   {engine::GUILayout::Width(200), engine::GUILayout::Height(30)});
}
