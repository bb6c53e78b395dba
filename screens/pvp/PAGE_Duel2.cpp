/*
 * Runs the duel 2 page and builds its object tree in code. The registered builder adds the page
 * component first, then the entry step, the round step and the battle panel, each of which is
 * written back into the page's refs. On Begin the EnterSet flag of the player model picks the
 * step, and the GoTo methods end one step before they begin the other. The battle panel lies over
 * the round step, so a back action closes it first and Refresh reaches it only together with that
 * step. What has to outlive one page instance is kept in a static record.
 */
#include "screens/pvp/PAGE_Duel2.h"

#include <cstdio>

#include "app/GameMain.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "player/SaveData.h"
#include "screens/pvp/Dialogue_Duel2.h"
#include "screens/pvp/PvpTemplateParts.h"

// The static is created on the first call and lives until the process ends, so a page that is
// loaded again finds what the previous instance stored. Callers get a reference to the one shared
// record, not a copy.
PAGE_Duel2::CDuel2Memory& PAGE_Duel2::Duel2Memory() {
  static CDuel2Memory memory;
  return memory;
}

// Gives null both before the game object exists and while a page of another class is current,
// because the cast fails then. Callers have to check the result.
PAGE_Duel2* PAGE_Duel2::Current() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? dynamic_cast<PAGE_Duel2*>(main->CurrentPage()) : nullptr;
}

// The width of two is a minimum: 3 gives "img_DeckNumber_03", 12 gives "img_DeckNumber_12" and 123
// would keep its three digits. Sixteen bytes hold the longest 32-bit int, eleven characters with
// its sign, and the closing zero.
std::string PAGE_Duel2::GetDeckIndexSpriteName(int deck_group) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", deck_group);
  return std::string("img_DeckNumber_") + digits;
}

// Each part receives the page itself, so the three refs must already be set by the template
// builder. The coroutine then gives up one frame before it completes.
engine::Task PAGE_Duel2::PostInit() {
  m_StepEnter->Init(*this);
  m_StepRound->Init(*this);
  m_PopupBattle->Init(*this);
  co_await engine::NextFrame{};
}

// The step is chosen from the model on each Begin, not from what the page showed earlier, so the
// run data has to be in PlayerDuel2Data before the page begins.
void PAGE_Duel2::Begin() {
  PageBase::Begin();
  if (PlayerDuel2Data::Instance().HasFlag(eDuel2Flag::EnterSet)) {
    GoToEnter();
  } else {
    GoToRound();
  }
}

// The IsShown checks make a repeated call harmless: a step already on screen is not begun a second
// time, and a hidden one is not ended. The battle panel is ended as well, since it belongs to a
// round and would otherwise stay open over the entry step.
void PAGE_Duel2::GoToEnter() {
  if (m_StepRound->IsShown()) m_StepRound->End();
  if (m_PopupBattle->IsShow()) m_PopupBattle->End();
  if (!m_StepEnter->IsShown()) m_StepEnter->Begin();
}

void PAGE_Duel2::GoToRound() {
  if (m_StepEnter->IsShown()) m_StepEnter->End();
  if (!m_StepRound->IsShown()) m_StepRound->Begin();
}

// Only what is on screen is refreshed. The panel's check is nested in the round step's, so the
// panel is refreshed after the list beneath it and not at all while the entry step is shown.
void PAGE_Duel2::Refresh() {
  PageBase::Refresh();
  if (m_StepEnter->IsShown()) m_StepEnter->Refresh();
  if (m_StepRound->IsShown()) {
    m_StepRound->Refresh();
    if (m_PopupBattle->IsShow()) m_PopupBattle->Refresh();
  }
}

// An open battle panel uses up the key: it closes, true is returned and the page stays with its
// memory untouched. Only a key press without the panel goes on to the base class.
bool PAGE_Duel2::HandleBackKeyClicked() {
  if (m_PopupBattle->IsShow()) {
    m_PopupBattle->OnCloseClicked();
    return true;
  }
  // Leaving on purpose forgets the open card choice, so the next visit does not reopen it. Clear
  // zeroes the three Enter fields and leaves BattleLastSelectedDeckGroupIndex as it is.
  Duel2Memory().Clear();
  return PageBase::HandleBackKeyClicked();
}

// Follows the order of the back key: the panel is closed first, and the remembered card choice is
// cleared only when no panel was open.
bool PAGE_Duel2::ProcessWhenPageBack() {
  if (m_PopupBattle->IsShow()) {
    m_PopupBattle->OnCloseClicked();
    return !PageBase::ProcessWhenPageBack();
  }
  Duel2Memory().Clear();
  return PageBase::ProcessWhenPageBack();
}

// Holds back until all three introduction flags are saved; one unset flag is enough to give false.
bool PAGE_Duel2::AutoEnableCollectionNotification() {
  const SaveUserData& save = SaveData::Instance();
  return save.ClientDialogueFlagV2_Has(eClientDialogueFlagV2::Duel2Introduce1) &&
         save.ClientDialogueFlagV2_Has(eClientDialogueFlagV2::Duel2Introduce2) &&
         save.ClientDialogueFlagV2_Has(eClientDialogueFlagV2::Duel2Introduce3);
}

void PAGE_Duel2::UnInit() {
  PageBase::UnInit();
  m_StepEnter->UnInit();
  m_StepRound->UnInit();
  m_PopupBattle->UnInit();
}

// ---- template
// ------------------------------------------------------------------------------------

namespace {

using namespace pvp_parts;

// Builds one card cell with its gauge, used for the opponent's cards and for the player's deck
// rows alike. Positions count from 1, so the first cell is "Card_1". The "Card" child is an empty
// holder under which the card's face is put later; the gauge at depth 40 and its text at 42 leave
// room for the face's widgets below them.
UIPageDuel2PopupBattleCard& BattleCard(const engine::TemplateNode& grid, int position, float x) {
  engine::TemplateNode node = Child(grid, "Card_" + std::to_string(position), {x, 0, 0});
  UIPageDuel2PopupBattleCard& cell = node.Add<UIPageDuel2PopupBattleCard>();
  Widget<UIWidget>(node, 100, 130, 4);
  cell.m_DisableCard = &node.Add<UIDisable>();
  cell.m_ParentCard = &Child(node, "Card", {0, 15, 0}).object();
  cell.m_HPGuageRed = &Bar(node, "HP", {0, -50, 0}, 90, 12, 40);
  cell.m_HPText = &Label(node, "HPText", {0, -50, 0}, 90, 20, 42);
  return cell;
}

// Builds the entry step: the NPC with its notice, the list of deck groups and the enter button.
// Click handlers are named by strings, which the compiler does not check against the class, so a
// renamed handler has to be renamed here too.
void BuildEnter(const engine::TemplateNode& root, PAGE_Duel2& page) {
  engine::TemplateNode node = Child(root, "StepEnter");
  UIPageDuel2StepEnter& step = node.Add<UIPageDuel2StepEnter>();
  step.m_Panel = &Widget<UIWidget>(node, 1440, 960, 1);
  step.m_Description = &Label(node, "Description", {200, 380, 0}, 800, 40, 4);
  engine::TemplateNode npc = Child(node, "Npc", {-480, 0, 0});
  engine::TemplateNode background = Child(npc, "Background");
  Widget<UITexture>(background, 420, 700, 2);
  step.m_NpcBackground = &background.Add<WQYarrow_ImageLoader>();
  step.m_NpcBackgroundAsset = "UI/Duel2/NpcBackground";
  engine::TemplateNode portrait = Child(npc, "Portrait");
  Widget<UITexture>(portrait, 400, 600, 3);
  step.m_NpcImage = &portrait.Add<WQYarrow_ImageLoader>();
  step.m_NpcName = &Label(npc, "Name", {0, -300, 0}, 360, 36, 5);
  // A long notice scrolls inside its box; each notice starts at the top.
  engine::TemplateNode notice = Child(npc, "Notice", {0, 250, 0});
  // The notice has a clipping panel of its own, so that text longer than the 380 by 120 box is cut
  // at its edge while the rest of the step stays unclipped.
  UIPanel& clip = notice.Add<UIPanel>();
  clip.set_depth(kPageListDepth);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  clip.set_baseClipRegion({0, 0, 380, 120});
  UIScrollView& scroll = notice.Add<UIScrollView>();
  scroll.movement = UIScrollView::Movement::Vertical;
  step.m_NpcNoticeScroll = &scroll;
  engine::TemplateNode line = Child(notice, "Text", {0, 60, 0});
  UILabel& text = Widget<UILabel>(line, 370, 120, 6);
  // With its pivot at the top and its place at y 60, the label starts at the upper edge of the 120
  // high box, whose middle is 0. ResizeHeight then lets a longer text grow downwards only, which
  // keeps the first line in view.
  text.set_pivot(UIPivot::Top);
  text.set_overflowMethod(UILabel::Overflow::ResizeHeight);
  step.m_NpcNotice = &text;
  step.m_NpcTypewriter = &line.Add<TypewriterEffect>();
  // The box under the text takes the tap that finishes the typing and the drags that scroll it.
  engine::TemplateNode area = Child(npc, "NoticeArea", {0, 250, 0});
  // The touch box is a sibling of the notice, not a child: scrolling moves the notice's own
  // transform, and a child would be carried away with it. For the same reason the scroll view has
  // to be assigned to the drag component explicitly.
  Collider(Widget<UIWidget>(area, 380, 120, 5));
  area.Add<UIDragScrollView>().scrollView = &scroll;
  EventDelegate::Add(area.Add<UIButton>().onClick, EventDelegate(&step, "OnNPCNoticeClicked"));
  engine::TemplateNode list = Child(node, "Decks", {200, 0, 0});
  ListParts parts = List(list, 900, 600, 900, 150, false, 1, kPageListDepth);
  UIPageDuel2StepEnterDeckContent& row = parts.row.Add<UIPageDuel2StepEnterDeckContent>();
  // The row's box takes the touches that drag the list.
  Collider(Widget<UISprite>(parts.row, 880, 140, 3));
  row.m_DeckIndex = &Sprite(parts.row, "DeckIndex", {-400, 0, 0}, 60, 60, 4);
  engine::TemplateNode grid = Child(parts.row, "Grid", {0, 0, 0});
  row.m_Grid = &grid.object();
  // Slots are centred on the grid, 140 apart: i = 0 gives x -280, i = 2 gives 0 and i = 4 gives
  // 280. At a width of 120 that leaves gaps of 20.
  for (int i = 0; i < 5; ++i) {
    engine::TemplateNode slot =
        Child(grid, "Slot_" + std::to_string(i + 1), {-280.0f + 140.0f * i, 0, 0});
    Collider(Widget<UISprite>(slot, 120, 120, 4));
    UIPageDuel2StepEnterCard& card = slot.Add<UIPageDuel2StepEnterCard>();
    // The delegate targets the card component of this very slot, so one handler serves all five
    // slots without being told which was tapped.
    EventDelegate::Add(slot.Add<UIButton>().onClick, EventDelegate(&card, "OnSlotClicked"));
    card.m_CardParent = &Child(slot, "Card").object();
  }
  step.m_DeckList = &parts.list;
  step.m_EnterBtn =
      &ClickButton(node, "Btn_Enter", {500, -380, 0}, 280, 80, 4, step, "OnEnterClicked").object();
  ClickButton(node, "Btn_Help", {650, 380, 0}, 60, 60, 4, step, "OnHelpTooltipClicked");
  page.m_StepEnter = &step;
}

// Builds the round step: the row of round cards and the reset button. A round's marks are stacked
// by depth over its picture and texts, with the cover at 9 on top, so it dims everything else in
// the row.
void BuildRound(const engine::TemplateNode& root, PAGE_Duel2& page) {
  engine::TemplateNode node = Child(root, "StepRound");
  UIPageDuel2StepRound& step = node.Add<UIPageDuel2StepRound>();
  step.m_Panel = &Widget<UIWidget>(node, 1440, 960, 1);
  step.m_Description = &Label(node, "Description", {0, 380, 0}, 900, 40, 4);
  engine::TemplateNode list = Child(node, "Rounds", {0, 0, 0});
  ListParts parts = List(list, 1300, 560, 260, 520, true, 1, kPageListDepth);
  UIPageDuel2StepRoundContent& row = parts.row.Add<UIPageDuel2StepRoundContent>();
  Collider(Widget<UISprite>(parts.row, 250, 500, 3));
  EventDelegate::Add(parts.row.Add<UIButton>().onClick, EventDelegate(&row, "OnRoundClicked"));
  row.m_RoundText = &Label(parts.row, "Round", {0, 220, 0}, 220, 36, 5);
  row.m_Elite = &Sprite(parts.row, "Elite", {90, 220, 0}, 40, 40, 6);
  engine::TemplateNode face = Child(parts.row, "Face", {0, 90, 0});
  Widget<UITexture>(face, 200, 200, 4);
  row.m_UserFace = &face.object();
  row.m_UserFaceLoader = &face.Add<WQYarrow_ImageLoader>();
  row.m_FaceDisable = &face.Add<UIDisable>();
  row.m_UnknownUser = &Sprite(parts.row, "UnknownUser", {0, 90, 0}, 200, 200, 5);
  row.m_Name = &Label(parts.row, "Name", {0, -30, 0}, 230, 30, 5);
  engine::TemplateNode guild = Child(parts.row, "Guild", {0, -70, 0});
  row.m_GuildTable = &Table(guild);
  row.m_GuildEmblemParent = &Child(guild, "1_Emblem").object();
  row.m_GuildName = &Label(guild, "2_Name", {}, 180, 28, 5);
  engine::TemplateNode reward = Child(parts.row, "Reward", {0, -150, 0});
  row.m_Reward = &RewardItem(reward, 80, 5);
  row.m_RewardDisable = &reward.Add<UIDisable>();
  // Lies exactly over the reward, same place and size, because the two are alternatives: a round
  // not yet known shows this mark while its reward object is off.
  row.m_UnknownReward = &Sprite(parts.row, "UnknownReward", {0, -150, 0}, 80, 80, 6);
  row.m_Clear = &Sprite(parts.row, "Clear", {0, 90, 0}, 200, 80, 8);
  row.m_GotReward = &Sprite(parts.row, "GotReward", {0, -150, 0}, 80, 80, 8);
  row.m_Cover = &Sprite(parts.row, "Cover", {}, 250, 500, 9);
  step.m_RoundList = &parts.list;
  // One object carries the click, the disabled state and the price display, so greying out the
  // reset button also concerns its price.
  engine::TemplateNode reset =
      ClickButton(node, "Btn_Reset", {500, -380, 0}, 280, 80, 4, step, "OnResetChallengeClicked");
  step.m_ResetDisable = &reset.Add<UIDisable>();
  UICostButton& cost = reset.Add<UICostButton>();
  cost.m_Root = reset.Get<UIWidget>();
  // The free text and the price get no offset and so share the middle of the button; just one of
  // the two roots should be visible at a time.
  engine::TemplateNode free = Child(reset, "Free");
  cost.m_FreeRoot = &Widget<UIWidget>(free, 200, 40, 5);
  Label(free, "Text", {}, 200, 36, 6);
  engine::TemplateNode paid = Child(reset, "Cost");
  cost.m_CostRoot = &Widget<UIWidget>(paid, 200, 40, 5);
  engine::TemplateNode costTable = Child(paid, "Table");
  cost.m_CostTable = &Table(costTable);
  cost.m_CostIcon = &Icon(costTable, "1_Icon", {}, 32, 6);
  cost.m_CostText = &Label(costTable, "2_Count", {}, 120, 30, 6);
  step.m_ResetButton = &cost;
  ClickButton(node, "Btn_Help", {650, 380, 0}, 60, 60, 4, step, "OnHelpTooltipClicked");
  page.m_StepRound = &step;
}

// Makes a clickable button that can show either a free text or a price. The returned component
// belongs to the new object, so a caller can go on adding to it, as the opponent change does with
// its UIDisable.
UICostButton& CostButton(const engine::TemplateNode& parent, const char* name,
                         const engine::Vector3& at, engine::Component& target, const char* method) {
  engine::TemplateNode node = ClickButton(parent, name, at, 200, 60, 4, target, method);
  UICostButton& cost = node.Add<UICostButton>();
  cost.m_Root = node.Get<UIWidget>();
  engine::TemplateNode free = Child(node, "Free");
  cost.m_FreeRoot = &Widget<UIWidget>(free, 180, 40, 5);
  engine::TemplateNode paid = Child(node, "Cost");
  cost.m_CostRoot = &Widget<UIWidget>(paid, 180, 40, 5);
  engine::TemplateNode table = Child(paid, "Table");
  cost.m_CostTable = &Table(table);
  cost.m_CostIcon = &Icon(table, "1_Icon", {}, 30, 6);
  cost.m_CostText = &Label(table, "2_Count", {}, 110, 30, 6);
  return cost;
}

void BuildPopupBattle(const engine::TemplateNode& root, PAGE_Duel2& page) {
  engine::TemplateNode node = Child(root, "PopupBattle");
  UIPanel& panel = node.Add<UIPanel>();
  // The panel gets an overlay depth so that it sorts above the page and its lists. Its own deck
  // list below takes one more than that; with kPageListDepth it would not follow the overlay.
  panel.set_depth(PageOverlayDepth(2));
  UIPageDuel2PopupBattle& battle = node.Add<UIPageDuel2PopupBattle>();
  battle.m_Panel = &panel;
  // A full-size box at the lowest depth of the panel catches taps that miss its buttons, which
  // would otherwise reach the round list behind it.
  Collider(Widget<UISprite>(Child(node, "Block"), 1440, 960, 1));
  Sprite(node, "Frame", {}, 1200, 860, 2);
  battle.m_Title = &Label(node, "Title", {0, 390, 0}, 400, 40, 5);
  battle.m_Elite = &Sprite(node, "Elite", {-230, 390, 0}, 40, 40, 5);
  battle.m_NickName = &Label(node, "Nickname", {-300, 320, 0}, 400, 36, 5);
  engine::TemplateNode guild = Child(node, "Guild", {-300, 280, 0});
  battle.m_GuildTable = &Table(guild);
  battle.m_ParentEmblem = &Child(guild, "1_Emblem").object();
  battle.m_GuildName = &Label(guild, "2_Name", {}, 240, 30, 5);
  engine::TemplateNode enemies = Child(node, "EnemyCards", {-300, 160, 0});
  battle.m_GridCards = &enemies.object();
  for (int i = 0; i < 5; ++i) BattleCard(enemies, i + 1, -240.0f + 120.0f * i);
  engine::TemplateNode reward = Child(node, "Reward", {350, 250, 0});
  battle.m_Reward = &RewardItem(reward, 90, 5);
  UICostButton& change =
      CostButton(node, "Btn_ChangeEnemy", {350, 130, 0}, battle, "OnChangeEnemeyClick");
  battle.m_ChangeEnemyCostButton = &change;
  battle.m_ChangeEnemyDisable = &change.gameObject().AddComponent<UIDisable>();
  engine::TemplateNode decks = Child(node, "Decks", {0, -150, 0});
  ListParts parts = List(decks, 1100, 400, 1100, 180, false, 1, PageOverlayDepth(2) + 1);
  UIPageDuel2PopupBattleDeckContent& row = parts.row.Add<UIPageDuel2PopupBattleDeckContent>();
  // The row's box takes the touches that drag the list.
  Collider(Widget<UISprite>(parts.row, 1080, 170, 3));
  // Ten wider and six higher than the row's box, so the highlight stands out as a rim of 5 at the
  // sides and 3 above and below.
  row.m_HighLight = &Sprite(parts.row, "HighLight", {}, 1090, 176, 4);
  row.m_DeckIndexIcon = &Sprite(parts.row, "DeckIndex", {-500, 0, 0}, 60, 60, 5);
  engine::TemplateNode grid = Child(parts.row, "Grid", {-100, 0, 0});
  row.m_GridCards = &grid.object();
  for (int i = 0; i < 5; ++i) BattleCard(grid, i + 1, -240.0f + 120.0f * i);
  engine::TemplateNode buttons = Child(parts.row, "Buttons", {420, 0, 0});
  // Select and resurrection share one place in the row. A dead group cannot be selected and offers
  // its resurrection there instead, so the row keeps the root object of the select button besides
  // its parts.
  engine::TemplateNode select =
      ClickButton(buttons, "Btn_Select", {}, 200, 60, 5, row, "OnSelectDeckClicked");
  row.m_DefaultButtonRoot = &select.object();
  row.m_DisableButton = &select.Add<UIDisable>();
  UISpriteMulti& states = select.Add<UISpriteMulti>();
  states.m_UseWidgetDimension = true;
  // Index 0 is the off picture and index 1 the on picture. The icon's list below keeps the same
  // order, so the two have to be changed together.
  states.m_SpriteDataList = {{"btn_select_off"}, {"btn_select_on"}};
  row.m_ButtonSelected = &states;
  engine::TemplateNode icon = Child(select, "Icon", {-70, 0, 0});
  Widget<UISprite>(icon, 30, 30, 6);
  UISpriteMulti& icons = icon.Add<UISpriteMulti>();
  icons.m_UseWidgetDimension = true;
  icons.m_SpriteDataList = {{"icon_check_off"}, {"icon_check_on"}};
  row.m_ButtonSelectedIcon = &icons;
  row.m_ButtonText = &Label(select, "Text", {10, 0, 0}, 150, 30, 6);
  row.m_ResurrectionButton =
      &CostButton(buttons, "Btn_Resurrection", {}, row, "OnResurrectDeckClick");
  battle.m_ScrollDeck = &parts.list;
  battle.m_StartBattleBtn = &ClickButton(node, "Btn_StartBattle", {450, -390, 0}, 260, 80, 4,
                                         battle, "OnStartBattleClick")
                                 .object();
  ClickButton(node, "Btn_Help", {540, 390, 0}, 60, 60, 4, battle, "OnTooltipClick");
  ClickButton(node, "Btn_Close", {580, 430, 0}, 60, 60, 4, battle, "OnCloseClicked");
  page.m_PopupBattle = &battle;
}

// The page component has to exist before the three builders run, as each stores its result in it.
// The dialogue comes last and is linked both ways with the page.
void BuildDuel2(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Duel2::kPageName).Layer(kUILayer);
  root.Add<UIPanel>().set_depth(kPageDepth);
  PAGE_Duel2& page = root.Add<PAGE_Duel2>();
  page.m_PageName = PAGE_Duel2::kPageName;
  BuildEnter(root, page);
  BuildRound(root, page);
  BuildPopupBattle(root, page);
  Dialogue_Duel2& dialogue = root.Add<Dialogue_Duel2>();
  dialogue.set_Page(&page);
  page.m_Dialogue = &dialogue;
}

}  // namespace

// The path is made from the same kPageName that names the root object and fills m_PageName, so the
// three cannot drift apart.
void RegisterPAGE_Duel2Template() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Duel2::kPageName), BuildDuel2);
}
