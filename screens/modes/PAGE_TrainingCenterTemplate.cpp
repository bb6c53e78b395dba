// The training centre's template: the boss panel and its skill on the left, the ranking with the
// own row in the middle, the training deck with its indicators, and the start and help buttons.
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "screens/card_deck/UICardDeckCardItem.h"
#include "screens/modes/Dialogue_TrainingCenter.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/modes/PAGE_TrainingCenter.h"
#include "screens/modes/UIGameRankingList.h"
#include "screens/modes/UIPageTrainingCenterElementDeck.h"
#include "screens/modes/UITrainingCenter_SkillInfo.h"

namespace {

using namespace modes_parts;
using template_parts::Collider;

// Builds the page's node tree in code and wires the refs that the page's methods work through.
// BuildPage is handed to the template registry; it adds the root, the page component and the
// dialogue script, then has BuildBoss and BuildDeck add their panels and store them in the page.
// The page component must exist before those calls, and the boss panel before the script's guide
// targets are set. Buttons name their handler in a string, so renaming a handler means changing it
// here too.
void BuildBoss(const engine::TemplateNode& root, PAGE_TrainingCenter& page) {
  engine::TemplateNode node = Child(root, "Boss", {-440, 60, 0});
  UIPageTrainingCenterElementBossInfo& boss = node.Add<UIPageTrainingCenterElementBossInfo>();
  boss.m_Root = &Widget<UIWidget>(node, 380, 560, 1);
  boss.m_BGImageLoader = &Image(node, "BossImage", {0, 60, 0}, 360, 400, 1);
  boss.m_lblTitle = &Label(node, "Title", {0, 250, 0}, 340, 36, 3);
  boss.m_lblRankingPercent = &Label(node, "Ranking", {0, -170, 0}, 340, 30, 3);
  boss.m_lblRecord = &Label(node, "Record", {0, -205, 0}, 340, 30, 3);
  boss.m_progressRemainTime = &Bar(node, "RemainBar", {0, -245, 0}, 340, 14, 2);
  // Shares the bar's position, so the time left is written over the bar.
  boss.m_lblRemainTime = &Label(node, "RemainTime", {0, -245, 0}, 340, 26, 4);
  page.m_bossInfo = &boss;
  // The skill hangs under the boss node, so its position is relative to it: y 60 and -120 put it
  // at -60 on the page, and it moves along with the panel.
  engine::TemplateNode skill = Child(node, "Skill", {0, -120, 0});
  UITrainingCenter_SkillInfo& info = skill.Add<UITrainingCenter_SkillInfo>();
  engine::TemplateNode icon =
      ClickButton(skill, "Icon", {-130, 0, 0}, 60, 60, 3, info, "OnSkillIconClick");
  // The icon's node already carries the sprite made for the button, so that sprite is fetched and
  // not added a second time.
  info.m_root = icon.Get<UISprite>();
  info.m_iconSkill = &icon.Add<UIIcon>();
  info.m_lblName = &Label(skill, "Name", {40, 0, 0}, 240, 30, 3);
  page.m_skillInfo = &info;
}

// Builds two components that share the work: the deck, with its slots, dots and arrows, and the
// page element around it, which the page keeps as m_Deck.
void BuildDeck(const engine::TemplateNode& root, PAGE_TrainingCenter& page) {
  engine::TemplateNode node = Child(root, "Deck", {420, -120, 0});
  UIPageTrainingCenterElementDeck& element = node.Add<UIPageTrainingCenterElementDeck>();
  element.m_Root = &Widget<UIWidget>(node, 520, 300, 1);
  engine::TemplateNode deckNode = Child(node, "CardDeck");
  UITrainingCenterDeck& deck = deckNode.Add<UITrainingCenterDeck>();
  deck.m_DeckNameText = &Label(deckNode, "DeckName", {0, 110, 0}, 300, 32, 3);
  deck.m_FightingPower = &Label(deckNode, "FightingPower", {180, 110, 0}, 140, 28, 3);
  engine::TemplateNode slots = Child(deckNode, "Slots");
  UIDraggablePanel2* slotList = nullptr;
  // HorizontalList returns the node of one slot and hands back the list itself through slotList,
  // which is null until this call.
  engine::TemplateNode slot = HorizontalList(slots, -18, 440, 150, 110, slotList);
  Collider(Widget<UIWidget>(slot, 100, 140, 3));
  UICardDeckCardItem& item = slot.Add<UICardDeckCardItem>();
  item.m_UseCardSmall = true;
  item.m_AddWidgetDepth = 4;
  item.interactable = false;
  // The pointer kept is to the object behind the node, not to the temporary node that Child
  // returns.
  item.m_CardParent = &Child(slot, "Card").object();
  item.m_EmptyFrame = &Sprite(slot, "EmptyFrame", {}, 96, 130, 3);
  deck.m_scrollView = slotList;
  engine::TemplateNode dots = Child(deckNode, "Indicators", {0, -100, 0});
  UIDraggablePanel2* dotList = nullptr;
  // Same pattern as the slots: one dot is built, and the list comes back through dotList.
  engine::TemplateNode dot = HorizontalList(dots, -18, 300, 40, 44, dotList);
  UITrainingCenter_DeckIndicator& indicator = dot.Add<UITrainingCenter_DeckIndicator>();
  indicator.m_BG = &Multi(dot, "BG", {}, 36, 36, 3, 2);
  indicator.m_Text = &Label(dot, "Text", {}, 30, 26, 4);
  deck.m_indicatorView = dotList;
  ClickButton(deckNode, "Btn_PrevDeck", {-250, 0, 0}, 40, 80, 3, deck, "OnPrevDeckClicked");
  ClickButton(deckNode, "Btn_NextDeck", {250, 0, 0}, 40, 80, 3, deck, "OnNextDeckClicked");
  element.m_TrainingCenterDeck = &deck;
  // These three buttons call the page element, while the two arrows above call the deck component
  // itself.
  ClickButton(node, "Btn_KeyCard", {-180, -150, 0}, 80, 50, 3, element, "OnChangeKeyCardClick");
  ClickButton(node, "Btn_UseItem", {-80, -150, 0}, 80, 50, 3, element, "OnUseItemEditClicked");
  ClickButton(node, "Btn_InitDeck", {180, -150, 0}, 80, 50, 3, element, "OnInitDeckClick");
  page.m_Deck = &element;
}

void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root =
      b.Root(PAGE_TrainingCenter::kPageName).Layer(template_parts::kUILayer);
  root.Add<UIPanel>().set_depth(-30);
  PAGE_TrainingCenter& page = root.Add<PAGE_TrainingCenter>();
  Dialogue_TrainingCenter& script = root.Add<Dialogue_TrainingCenter>();
  page.m_PageName = PAGE_TrainingCenter::kPageName;
  // PostInit fills this loader from imgBg_Left when that asset is set.
  page.imageLoader = &Image(root, "Background", {-440, 0, 0}, 420, 720, 0);
  // Must come before the guide targets below, which reach the record label through
  // page.m_bossInfo.
  BuildBoss(root, page);
  engine::TemplateNode ranking = Child(root, "Ranking", {0, 40, 0});
  page.m_rankingList = &RankingList(ranking, -20, 440, 560, 90, true);
  engine::TemplateNode reward = ClickButton(root, "Btn_RankingReward", {140, 340, 0}, 70, 50, 3,
                                            page, "RankingRewardClicked");
  engine::TemplateNode refresh = ClickButton(root, "Btn_RankingRefresh", {210, 340, 0}, 60, 50, 3,
                                             page, "RankingRefreshClicked");
  BuildDeck(root, page);
  engine::TemplateNode start =
      ClickButton(root, "Btn_Start", {420, -320, 0}, 360, 80, 3, page, "OnBattleStartClicked");
  // UpdateStartButtonUI rewrites the three children of this table and then has it lay them out
  // again, so all three must be wired even though the icon is at times hidden.
  engine::TemplateNode table = Child(start, "Table");
  page.tableStartButton = &Table(table, 0);
  engine::TemplateNode text = Child(table, "0_Text");
  Widget<UILabel>(text, 200, 34, 4);
  // The localised text goes on the node that has just been given its label.
  page.m_EnterBtnText = &text.Add<LocalizeText>();
  page.iconButtonCost = &Icon(table, "1_CostIcon", {}, 32, 4);
  page.lblStartButtonCost = &Label(table, "2_Cost", {}, 100, 30, 4);
  engine::TemplateNode help =
      ClickButton(root, "Btn_Help", {600, 330, 0}, 50, 50, 3, page, "OnHelpTooltipClick");
  page.m_HelpTooltipTarget = help.Get<UISprite>();
  // The dialogue script gets the objects themselves, so it needs no search by node name.
  script.m_Guide_Ranking = &ranking.object();
  script.m_Guide_RankingReward = &reward.object();
  script.m_Guide_Record = &page.m_bossInfo->m_lblRecord->gameObject();
  script.m_Guide_BattleStart = &start.object();
  (void)refresh;
}

}  // namespace

// Only registers the builder under the path made from kPageName, the same constant that names the
// root node; nothing is built by this function itself.
void RegisterPAGE_TrainingCenterTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_TrainingCenter::kPageName),
                                     BuildPage);
}
