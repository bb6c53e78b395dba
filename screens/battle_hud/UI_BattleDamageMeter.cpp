/*
 * Shows a ranking of battle values per card, for one side or for two sides next to each other,
 * with arrows to switch the value type. The window is used in order: Init picks the types,
 * InitMeter chooses the layout and hands out the decks, Open shows it and refreshes. A refresh
 * runs down from window to layout to player column to card row, while columns and rows ask the
 * window for the current type, the cards of both sides and the growth time. Hiding changes only
 * the panel's alpha, so the objects stay active. The template at the end builds both layouts.
 */
#include "screens/battle_hud/UI_BattleDamageMeter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "battle/engine/BattleData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "framework/media/tween/WQX_Easing.h"
#include "screens/battle_hud/BattleDamageMeterRules.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UI_CardSmall.h"

// ---- card row

void UIBattleDamageMeterCard::Init(UI_BattleDamageMeter* window) {
  // Stored before the early return, because Update needs the window even when no card could be
  // fetched. The mCard test keeps a repeated Init from fetching a second card.
  mWindow = window;
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr || !m_CardParent || mCard) return;
  if (UI_CardSmall* card = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get())) {
    card->AddWidgetsDepth(30, -1);
    mCard = card;
  }
}

// Hands the card back to the PrefabManager if that still exists. Clearing mCard in either case
// lets a later Init fetch a new one.
void UIBattleDamageMeterCard::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mCard)
    prefabs->ReleaseUI(mCard.get());
  mCard = nullptr;
  mIsAnimating = false;
}

void UIBattleDamageMeterCard::Setup(eCardMeterTypeFlag type,
                                    const C_BattleDamageMeterCardData& card, std::int64_t max,
                                    bool first) {
  // Refresh switches off rows it has no card for, so a row has to be switched on again when it
  // gets one.
  gameObject().SetActive(true);
  if (mCard) mCard->Setup(card.card_base_data);
  if (m_UserName) m_UserName->set_text(card.card_name);
  mValue = card.GetValue(type);
  const damage_meter::Bar bar = damage_meter::BarOf(mValue, max);
  if (m_GraphSprite) m_GraphSprite->set_activeIndex(bar.look);
  if (m_Meter) m_Meter->ApplyColorPreset(bar.colorPreset);
  mTargetFill = bar.fill;
  // The first showing starts bar and text at zero and leaves the rest to Update. Otherwise the
  // final values are set at once, which also ends a growth still running.
  if (first) {
    if (m_Graph) m_Graph->set_value(0);
    if (m_Meter) m_Meter->set_text("0");
    mTime = 0;
    mIsAnimating = true;
  } else {
    if (m_Graph) m_Graph->set_value(mTargetFill);
    if (m_Meter) m_Meter->set_text(damage_meter::ValueText(mValue));
    mIsAnimating = false;
  }
}

void UIBattleDamageMeterCard::Update() {
  // While the window is hidden mTime stands still, so the growth waits until it can be seen.
  if (!mIsAnimating || mWindow == nullptr || !mWindow->IsShow()) return;
  // Unscaled time keeps the growth at the same pace when the game's time scale changes.
  mTime += engine::Time::unscaledDeltaTime();
  const float grow = mWindow->m_GrowUpTimeOfGraph;
  // A growth time of zero or less jumps straight to the end and avoids the division. With 2
  // seconds, 0.5 seconds gone gives t = 0.25.
  const float t = grow > 0 ? std::min(1.0f, mTime / grow) : 1.0f;
  // The number grows evenly: at t = 0.25 a value of 1000 reads 250. The product is taken in double
  // because a float would lose digits of large values.
  if (m_Meter)
    m_Meter->set_text(
        damage_meter::ValueText(static_cast<std::int64_t>(t * static_cast<double>(mValue))));
  // The bar runs ahead of the number: at t = 0.25 it has about 0.66 of its target, and both arrive
  // at t = 1.
  if (m_Graph) m_Graph->set_value(WQX_Easing::easeOutCirc(0, 1, t) * mTargetFill);
  if (t >= 1) mIsAnimating = false;
}

// ---- player column

void UIBattleDamageMeterPlayer::Init(UI_BattleDamageMeter* window,
                                     const C_BattleDamageMeterDeckData& deck) {
  mWindow = window;
  mDeck = deck;
  mCurrentDeckGroup = 1;
  // With no tab manager, or with fewer than two deck groups, the column goes on showing the whole
  // deck.
  mCurrentCards = deck.card_list;
  mDeckGroups.clear();
  if (m_PlayerDeckTabManager && m_PlayerDeckTabManager->m_Root) {
    // The set leaves each group once and in rising order: cards of groups 2, 1, 2 give {1, 2}.
    // That order ties the groups to the tabs.
    std::set<int> groups;
    for (const C_BattleDamageMeterCardData& card : deck.card_list)
      groups.insert(card.deck_group_idx);
    mDeckGroups.assign(groups.begin(), groups.end());
    if (!mDeckGroups.empty()) mCurrentDeckGroup = mDeckGroups.front();
    if (mDeckGroups.size() >= 2) {
      m_PlayerDeckTabManager->m_Root->gameObject().SetActive(true);
      m_PlayerDeckTabManager->Init(
          [this](UITabButton* b, bool isBegin) { OnTabChanged(b, isBegin); });
      m_PlayerDeckTabManager->Begin(static_cast<UITabButton*>(nullptr));
      // OnTabChanged ignores calls made while the tabs begin, so the first group has to be chosen
      // here.
      SelectGroup(mCurrentDeckGroup);
    } else {
      m_PlayerDeckTabManager->m_Root->gameObject().SetActive(false);
    }
  }
  if (m_PlayerName) m_PlayerName->set_text(deck.user_name);
  for (UIBattleDamageMeterCard* row : Rows()) row->Init(window);
}

void UIBattleDamageMeterPlayer::UnInit() {
  mCurrentCards.clear();
  if (m_PlayerDeckTabManager) m_PlayerDeckTabManager->UnInit();
  for (UIBattleDamageMeterCard* row : Rows()) row->UnInit();
}

// Changes only the data and keeps the deck's card order. The rows show the new group after the
// next Refresh.
void UIBattleDamageMeterPlayer::SelectGroup(int group) {
  mCurrentDeckGroup = group;
  mCurrentCards.clear();
  for (const C_BattleDamageMeterCardData& card : mDeck.card_list) {
    if (card.deck_group_idx == group) mCurrentCards.push_back(card);
  }
}

void UIBattleDamageMeterPlayer::OnTabChanged(UITabButton* selected, bool isBegin) {
  // Skips the calls made during setup, and those without a selected tab or without a second group
  // to switch to.
  if (isBegin || mDeckGroups.size() < 2 || selected == nullptr) return;
  for (size_t i = 0; i < m_PlayerDeckTabButton.size() && i < 2; ++i) {
    if (m_PlayerDeckTabButton[i].get() != selected) continue;
    // Tabs and groups match by position, not by number: with groups {2, 5} the second tab shows
    // group 5.
    if (i < mDeckGroups.size()) SelectGroup(mDeckGroups[i]);
    // No growth on a tab change; the bars take their final length at once.
    if (mWindow != nullptr) Refresh(mWindow->CurrentMeterType(), false);
    return;
  }
}

// Takes the new order without losing the chosen tab: with two or more groups the list is filtered
// again by the current group. It does not redraw, so a Refresh has to follow.
void UIBattleDamageMeterPlayer::SetCardList(std::vector<C_BattleDamageMeterCardData> cards) {
  mDeck.card_list = std::move(cards);
  if (mDeckGroups.size() >= 2) {
    SelectGroup(mCurrentDeckGroup);
  } else {
    mCurrentCards = mDeck.card_list;
  }
}

void UIBattleDamageMeterPlayer::Refresh(eCardMeterTypeFlag type, bool first) {
  // The top value is over both sides, so the two columns' bars compare.
  std::int64_t max = 0;
  // The window's list also holds the cards of deck groups not on show, so the scale stays the same
  // when the tab changes. If the own side's best is 800 and the enemy's 1000, both columns are
  // given 1000.
  if (mWindow != nullptr) {
    for (const C_BattleDamageMeterCardData& card : mWindow->AllBattleDamagemeterCardDataList()) {
      max = std::max<std::int64_t>(max, card.GetValue(type));
    }
  }
  const std::vector<UIBattleDamageMeterCard*> rows = Rows();
  // The number of rows is fixed by the template. With 6 rows and 4 cards the last two are hidden;
  // cards beyond the last row are not shown.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i < mCurrentCards.size()) {
      rows[i]->Setup(type, mCurrentCards[i], max, first);
    } else {
      rows[i]->gameObject().SetActive(false);
    }
  }
  // Comes after the loop, since the layout depends on which rows are switched on.
  if (m_PlayerGrid) m_PlayerGrid->Reposition();
}

// Reads the rows from the grid's children on every call, in child order, and passes over children
// without the row component. Hidden rows are included, which lets Refresh bring them back.
std::vector<UIBattleDamageMeterCard*> UIBattleDamageMeterPlayer::Rows() const {
  std::vector<UIBattleDamageMeterCard*> rows;
  if (!m_PlayerGrid) return rows;
  const engine::Transform& grid = m_PlayerGrid->transform();
  for (int i = 0; i < grid.childCount(); ++i) {
    if (UIBattleDamageMeterCard* row =
            grid.GetChild(i)->gameObject().GetComponent<UIBattleDamageMeterCard>()) {
      rows.push_back(row);
    }
  }
  return rows;
}

// ---- layout

void UIBattleDamageMeterBase::Init(UI_BattleDamageMeter* window,
                                   const C_BattleDamageMeterDeckData& player,
                                   const std::optional<C_BattleDamageMeterDeckData>& enemy) {
  if (m_Player) m_Player->Init(window, player);
  // The single layout has no enemy column and a battle may come without an enemy deck, so both are
  // tested.
  if (m_Enemy && enemy) m_Enemy->Init(window, *enemy);
}

void UIBattleDamageMeterBase::UnInit() {
  if (m_Player) m_Player->UnInit();
  if (m_Enemy) m_Enemy->UnInit();
}

void UIBattleDamageMeterBase::Refresh(eCardMeterTypeFlag type, bool first) {
  if (m_Player) m_Player->Refresh(type, first);
  if (m_Enemy) m_Enemy->Refresh(type, first);
}

void UIBattleDamageMeterBase::SetPlayerCardsOrder(const std::vector<std::int64_t>& order) {
  if (!m_Player) return;
  // Reorders the column's full deck, not just the group on show, so the order also holds after a
  // tab change.
  m_Player->SetCardList(damage_meter::OrderByPlayers(m_Player->Deck().card_list, order));
}

// ---- window

void UI_BattleDamageMeter::Init() {
  UIBase::Init();
  // The types come from the battle's configuration and are read only here, so that has to be in
  // place before Init.
  mShowCardMeterTypeFlagList =
      damage_meter::ShownTypes(BattleData::Instance().mBattleConfig.battle_damage_meter_type);
  mCurrentMeterTypeIndex = 0;
  // Hidden until a meter is given and opened.
  if (m_Root) m_Root->set_alpha(0);
}

void UI_BattleDamageMeter::InitMeter(const C_BattleDamageMeterDeckData& player,
                                     const std::optional<C_BattleDamageMeterDeckData>& enemy) {
  // With no type to show, both layouts are hidden and none is chosen. Open does nothing as long as
  // mCurrentMeterRoot is null.
  if (mShowCardMeterTypeFlagList.empty()) {
    if (m_SingleRoot) m_SingleRoot->gameObject().SetActive(false);
    if (m_VSRoot) m_VSRoot->gameObject().SetActive(false);
    return;
  }
  // The assignment replaces the cards of an earlier meter before the enemy's are appended. The
  // columns take their common top value from this list.
  mAllBattleDamagemeterCardDataList = player.card_list;
  if (enemy) {
    mAllBattleDamagemeterCardDataList.insert(mAllBattleDamagemeterCardDataList.end(),
                                             enemy->card_list.begin(), enemy->card_list.end());
  }
  UIBattleDamageMeterBase* use = enemy ? m_VSRoot.get() : m_SingleRoot.get();
  UIBattleDamageMeterBase* other = enemy ? m_SingleRoot.get() : m_VSRoot.get();
  if (other != nullptr) other->gameObject().SetActive(false);
  mCurrentMeterRoot = use;
  if (use != nullptr) {
    use->gameObject().SetActive(true);
    use->Init(this, player, enemy);
  }
  // With a single type there is nothing to switch to, so the arrows are made invisible. A click
  // would wrap from index 0 to 0 and only replay the growth.
  const float arrows = mShowCardMeterTypeFlagList.size() >= 2 ? 1.0f : 0.0f;
  if (m_LeftButton) m_LeftButton->set_alpha(arrows);
  if (m_RightButton) m_RightButton->set_alpha(arrows);
  // Leaves the window prepared but hidden; a later call with open set shows it.
  Open(false, false, std::nullopt);
}

void UI_BattleDamageMeter::Open(bool open, bool first,
                                const std::optional<std::vector<std::int64_t>>& order) {
  if (!mCurrentMeterRoot) return;
  if (m_Root) m_Root->set_alpha(open ? 1.0f : 0.0f);
  if (!open) return;
  // Has to come before Refresh, which fills the rows from the reordered list. Without an order the
  // cards stay as they were.
  if (order) mCurrentMeterRoot->SetPlayerCardsOrder(*order);
  Refresh(first);
}

// The panel's alpha is the only record of whether the window is open. Rows ask this in each Update
// while they are growing.
bool UI_BattleDamageMeter::IsShow() const {
  return m_Root && m_Root->alpha() > 0;
}

// Gives None for an index outside the list, which covers the empty list before Init and after
// Uninit. Refresh then leaves everything as it is.
eCardMeterTypeFlag UI_BattleDamageMeter::CurrentMeterType() const {
  if (mCurrentMeterTypeIndex < 0 ||
      mCurrentMeterTypeIndex >= static_cast<int>(mShowCardMeterTypeFlagList.size())) {
    return eCardMeterTypeFlag::None;
  }
  return mShowCardMeterTypeFlagList[mCurrentMeterTypeIndex];
}

void UI_BattleDamageMeter::Refresh(bool first) {
  const eCardMeterTypeFlag type = CurrentMeterType();
  if (type == eCardMeterTypeFlag::None) return;
  // The title's text key ends in "Heal" for that type and in "Damage" for every other, so a new
  // type would get the damage title.
  if (m_Title) {
    m_Title->SetText(std::string("COMMON_BattleDamageMeterTitle_") +
                     (type == eCardMeterTypeFlag::Heal ? "Heal" : "Damage"));
  }
  if (mCurrentMeterRoot) mCurrentMeterRoot->Refresh(type, first);
}

void UI_BattleDamageMeter::OnClickedLeftButton() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int n = static_cast<int>(mShowCardMeterTypeFlagList.size());
  if (n == 0) return;
  // Wraps at the start: with three types, index 0 goes to 2. The refresh that follows lets the
  // bars grow again for the new type.
  mCurrentMeterTypeIndex = mCurrentMeterTypeIndex - 1 < 0 ? n - 1 : mCurrentMeterTypeIndex - 1;
  Refresh(true);
}

void UI_BattleDamageMeter::OnClickedRightRight() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int n = static_cast<int>(mShowCardMeterTypeFlagList.size());
  if (n == 0) return;
  // Wraps at the end: with three types, index 2 goes to 0.
  mCurrentMeterTypeIndex = mCurrentMeterTypeIndex + 1 >= n ? 0 : mCurrentMeterTypeIndex + 1;
  Refresh(true);
}

void UI_BattleDamageMeter::Uninit() {
  mShowCardMeterTypeFlagList.clear();
  mAllBattleDamagemeterCardDataList.clear();
  // Both layouts are released, whichever was in use; a row that never got a card has nothing to
  // hand back.
  if (m_SingleRoot) m_SingleRoot->UnInit();
  if (m_VSRoot) m_VSRoot->UnInit();
  // From here on Open returns at once, until InitMeter chooses a layout again.
  mCurrentMeterRoot = nullptr;
  UIBase::Uninit();
}

// ---- template

namespace {

// Rows built per column, and so the most cards a column can show at once.
constexpr int kRows = 6;

UIBattleDamageMeterPlayer& BuildColumn(const engine::TemplateNode& parent, const char* name,
                                       float x) {
  engine::TemplateNode column = template_parts::Child(parent, name, {x, 0, 0});
  UIBattleDamageMeterPlayer& player = column.Add<UIBattleDamageMeterPlayer>();
  player.m_PlayerName = &template_parts::Widget<UILabel>(
      template_parts::Child(column, "Name", {0, 170, 0}), 240, 30, 4);
  // One tab per deck group of a side that fought with two decks; hidden with one.
  engine::TemplateNode tabs = template_parts::Child(column, "DeckTabs", {0, 145, 0});
  UITabManager& manager = tabs.Add<UITabManager>();
  manager.m_Root = &template_parts::Widget<UIWidget>(tabs, 240, 30, 4);
  // Two tabs, at x -60 and 60, matching the limit of two in OnTabChanged.
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode tab = template_parts::Child(tabs, "Tab_Deck" + std::to_string(i + 1),
                                                     {i == 0 ? -60.0f : 60.0f, 0, 0});
    template_parts::Collider(template_parts::Widget<UISprite>(tab, 110, 28, 5));
    UITabButton& button = tab.Add<UITabButton>();
    button.m_OnOffFrames.emplace_back(
        &template_parts::SpriteStates(tab, {"btn_tab_off", "btn_tab_on"}));
    button.m_TabName =
        &template_parts::Widget<UILabel>(template_parts::Child(tab, "Name"), 100, 24, 6);
    button.m_TabName->set_text(std::to_string(i + 1));
    // The manager and the column get the same buttons in the same order. OnTabChanged finds the
    // group by the button's position in the column's list.
    manager.m_TabButtons.emplace_back(&button);
    player.m_PlayerDeckTabButton.emplace_back(&button);
  }
  player.m_PlayerDeckTabManager = &manager;
  engine::TemplateNode grid = template_parts::Child(column, "Grid", {0, 130, 0});
  UIGrid& g = grid.Add<UIGrid>();
  g.cellHeight = 44;
  player.m_PlayerGrid = &g;
  for (int i = 0; i < kRows; ++i) {
    engine::TemplateNode rowNode = template_parts::Child(grid, "Row" + std::to_string(i));
    UIBattleDamageMeterCard& row = rowNode.Add<UIBattleDamageMeterCard>();
    row.m_CardParent = &template_parts::Child(rowNode, "Card", {-120, 0, 0}).object();
    row.m_UserName = &template_parts::Widget<UILabel>(
        template_parts::Child(rowNode, "CardName", {20, 10, 0}), 180, 20, 5);
    row.m_Meter = &template_parts::Widget<UILabel>(
        template_parts::Child(rowNode, "Meter", {100, -10, 0}), 100, 20, 5);
    engine::TemplateNode graph = template_parts::Child(rowNode, "Graph", {20, -10, 0});
    UISprite& bar = template_parts::Widget<UISprite>(graph, 180, 12, 4);
    UISpriteMulti& looks = graph.Add<UISpriteMulti>();
    // The entries below give no size of their own, so the sprite keeps the widget's 180 by 12 when
    // the look changes.
    looks.m_UseWidgetDimension = true;
    // Setup picks the look by index from damage_meter::BarOf: 0 is the plain bar, 1 the top one.
    looks.m_SpriteDataList = {{"damagemeter_bar"}, {"damagemeter_bar_top"}};
    row.m_GraphSprite = &looks;
    UIProgressBar& progress = graph.Add<UIProgressBar>();
    progress.foregroundWidget = &bar;
    row.m_Graph = &progress;
  }
  return player;
}

// Two columns stand at -150 and 150; a single one is centred. Without versus m_Enemy is not set,
// which the layout's methods test for.
UIBattleDamageMeterBase& BuildLayout(const engine::TemplateNode& parent, const char* name,
                                     bool versus) {
  engine::TemplateNode node = template_parts::Child(parent, name);
  UIBattleDamageMeterBase& layout = node.Add<UIBattleDamageMeterBase>();
  layout.m_Root = &template_parts::Widget<UIWidget>(node, 600, 400, 1);
  layout.m_Player = &BuildColumn(node, "Player", versus ? -150.0f : 0.0f);
  if (versus) layout.m_Enemy = &BuildColumn(node, "Enemy", 150.0f);
  return layout;
}

}  // namespace

void RegisterUI_BattleDamageMeterTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleDamageMeter::kTemplateName),
      [](engine::TemplateBuilder& b) {
        engine::TemplateNode root = b.Root(UI_BattleDamageMeter::kTemplateName);
        root.Layer(template_parts::kUILayer);
        UIPanel& panel = root.Add<UIPanel>();
        template_parts::Widget<UIWidget>(root, 600, 400, 1);
        UI_BattleDamageMeter& meter = root.Add<UI_BattleDamageMeter>();
        // The root is the panel itself, so one alpha hides or shows everything in the window.
        meter.m_Root = &panel;
        engine::TemplateNode title = template_parts::Child(root, "Title", {0, 200, 0});
        template_parts::Widget<UILabel>(title, 300, 30, 5);
        meter.m_Title = &title.Add<LocalizeText>();
        // Both layouts exist from the start; InitMeter switches one on and the other off.
        meter.m_SingleRoot = &BuildLayout(root, "Single", false);
        meter.m_VSRoot = &BuildLayout(root, "VS", true);
        // The sprite is taken from the finished button so that InitMeter can change its alpha. The
        // handler is bound by name, so the text has to match the method.
        meter.m_LeftButton = template_parts::ClickButton(root, "Btn_Left", {-280, 0, 0}, 40, 60, 6,
                                                         meter, "OnClickedLeftButton")
                                 .Get<UISprite>();
        meter.m_RightButton = template_parts::ClickButton(root, "Btn_Right", {280, 0, 0}, 40, 60, 6,
                                                          meter, "OnClickedRightRight")
                                  .Get<UISprite>();
      });
}
