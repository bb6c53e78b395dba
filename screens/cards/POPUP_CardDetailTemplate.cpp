// The card detail popup's template: the large card with its turn sequences, the tab row with the
// information panel, the four side panels with their show and hide sequences, and the buttons.
#include <string>
#include <utility>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "screens/cards/CardTemplateParts.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/UIPopupCardDetailAutoSkill.h"
#include "screens/cards/UIPopupCardDetailDetail.h"
#include "screens/cards/UIPopupCardDetailEquipmentList.h"
#include "screens/cards/UIPopupCardDetailGameItemList.h"
#include "screens/cards/UIPopupCardDetailInformation.h"
#include "screens/cards/UIPopupCardDetailIntroduction.h"
#include "screens/cards/UIPopupCardDetailSkill.h"
#include "screens/cards/UIPopupCardDetailTab.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "ui/ListTemplateParts.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIRewardListItem.h"

namespace {

using namespace template_parts;

// Common ground of Fade and Turn. It sets only the kind, the duration and ignoretimescale; the
// caller must still fill in the target that suits the kind, floatValue for a fade or vector3Value
// for a scale.
FlitterMiniData Tween(FlitterMiniData::eRegistType kind, float time) {
  FlitterMiniData tween;
  tween.registType = kind;
  tween.time = time;
  tween.ignoretimescale = true;
  return tween;
}

// Wraps a single 0.15 tween in a named sequence. Only the target alpha is given, no start value,
// so the showing and hiding sequences of a panel differ just in name and in 1.0 or 0.0.
FlitterMiniAnimData Fade(const char* name, float alpha) {
  FlitterMiniAnimData anim;
  anim.m_AnimName = name;
  FlitterMiniData fade = Tween(FlitterMiniData::eRegistType::FadeTo, 0.15f);
  fade.floatValue = alpha;
  anim.m_TweenDataList.push_back(fade);
  return anim;
}

// The card's half turns: out of sight, then back in.
FlitterMiniAnimData Turn(const char* name) {
  FlitterMiniAnimData anim;
  anim.m_AnimName = name;
  FlitterMiniData scale = Tween(FlitterMiniData::eRegistType::ScaleTo, 0.12f);
  scale.vector3Value = {1, 1, 1};
  anim.m_TweenDataList.push_back(scale);
  return anim;
}

// A side panel at x, hidden, with its sequences; returns its node.
engine::TemplateNode SidePanel(const engine::TemplateNode& frame, const char* name,
                               engine::Ref<FlitterMiniContainer>& anim) {
  // The place is fixed rather than passed in, so the side panels all lie on the same spot left of
  // the card. Which one is seen depends on alpha, not on position.
  engine::TemplateNode node = Child(frame, name, {-520, 0, 0});
  UIWidget& widget = Widget<UIWidget>(node, 360, 700, 2);
  // Matches the target of "Hide" and "Disappear", so a freshly built panel looks the same as one
  // that has been closed.
  widget.set_alpha(0.0f);
  FlitterMiniContainer& container = node.Add<FlitterMiniContainer>();
  // "Hide" and "Disappear" hold the same tween here; only the name tells them apart, so a change
  // to the look of one has to be made in both if they are to stay alike.
  container.m_TweenAnimDataList = {Fade("Show", 1.0f), Fade("Hide", 0.0f), Fade("Disappear", 0.0f)};
  // Handed back through the argument because the return value is already taken by the node; each
  // caller passes the popup field that belongs to its own panel.
  anim = &container;
  return node;
}

// Fixed size and depth for the one-line texts of the tab bodies. Depth 5 puts them over the
// buttons, which are built at depth 4. Longer texts are built with Widget directly instead.
UILabel& Label(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at) {
  return Widget<UILabel>(Child(parent, name, at), 220, 30, 5);
}

// Starts empty, so no stray progress shows before the owner sets a fill for the current card.
UISprite& Bar(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at) {
  UISprite& bar = Widget<UISprite>(Child(parent, name, at), 300, 20, 5);
  bar.set_fillAmount(0.0f);
  return bar;
}

// Builds the information body and returns it for use by the tabs. It takes the popup as well
// because the item-equip button is split between two owners: the body handles its click, while the
// popup holds its button, caption, lock and guide target.
UIPopupCardDetailInformation& Information(const engine::TemplateNode& frame,
                                          POPUP_CardDetail& popup) {
  engine::TemplateNode body = Child(frame, "Information", {300, -40, 0});
  UIPopupCardDetailInformation& info = body.Add<UIPopupCardDetailInformation>();
  // The three tab bodies share this place and size (500 by 560 at 300, -40), so they overlap and
  // only one is meant to be seen at a time. A change of size here belongs in the skill and
  // introduction bodies too.
  info.m_BaseWidget = &Widget<UIWidget>(body, 500, 560, 2);
  info.m_Level = &Label(body, "Level", {-150, 240, 0});
  // The bar itself is the button, so a touch anywhere on its 300 by 30 area counts. The handler is
  // given by name as a string, so renaming the method means changing the string as well.
  engine::TemplateNode exp =
      ClickButton(body, "ExpBar", {60, 240, 0}, 300, 30, 4, info, "OnClickedExpBar");
  // Both fills have the same centre and size, which lets the increase be read against the current
  // amount on one scale.
  info.m_ExpBar = &Bar(exp, "Bar", {});
  info.m_ExpIncreaseBar = &Bar(exp, "Increase", {});
  info.m_LeftExp = &Label(exp, "LeftExp", {});
  info.m_Enchant = &Label(body, "Enchant", {-150, 190, 0});
  engine::TemplateNode piece =
      ClickButton(body, "PieceBar", {60, 190, 0}, 300, 30, 4, info, "OnCardEnchantExpClicked");
  info.m_CardPieceBar = &Bar(piece, "Bar", {});
  info.m_CardPieceText = &Label(piece, "Text", {});
  info.m_Power = &Label(body, "Power", {0, 130, 0});
  // The stats form two columns, the value at x -60 and its added part at x 120, with rows 35
  // apart: 90, 55, 20, -15. A further stat would go at -50.
  info.m_HP = &Label(body, "HP", {-60, 90, 0});
  info.m_HPAdded = &Label(body, "HPAdded", {120, 90, 0});
  info.m_ATK = &Label(body, "ATK", {-60, 55, 0});
  info.m_ATKAdded = &Label(body, "ATKAdded", {120, 55, 0});
  info.m_DEF = &Label(body, "DEF", {-60, 20, 0});
  info.m_DEFAdded = &Label(body, "DEFAdded", {120, 20, 0});
  info.m_ActiveTime = &Label(body, "ActiveTime", {-60, -15, 0});
  info.m_ActiveTimeAdded = &Label(body, "ActiveTimeAdded", {120, -15, 0});
  engine::TemplateNode level_up =
      ClickButton(body, "Btn_LevelUp", {-160, -120, 0}, 150, 60, 4, info, "OnClickedLevelUp");
  // Kept as an object, not as a button component; BuildCardDetail later passes the same object on
  // as the popup's level-up guide target.
  info.m_LevelUpButton = &level_up.object();
  growth_parts::ButtonCaption(level_up, 140, 5, "POPUP_CardDetail_LevelUp");
  growth_parts::ButtonCaption(
      ClickButton(body, "Btn_ExpItem", {0, -120, 0}, 150, 60, 4, info, "OnGameItemlevelUpClicked"),
      140, 5, "POPUP_CardDetail_ExpItem");
  // Two layouts for one place: a single wide enchant button, or a small one next to the plus
  // button. Each has its own root widget so that a whole layout can be switched at once, and both
  // enchant buttons call the same handler.
  engine::TemplateNode enchant_only = Child(body, "EnchantOnly", {160, -120, 0});
  info.m_EnchantOnlyRoot = &Widget<UIWidget>(enchant_only, 150, 60, 3);
  engine::TemplateNode enchant_large =
      ClickButton(enchant_only, "Btn_Enchant", {}, 150, 60, 4, info, "OnClickedEnchant");
  growth_parts::ButtonCaption(enchant_large, 140, 5, "POPUP_CardDetail_Enchant");
  info.m_EnchantButtonLarge = &enchant_large.object();
  engine::TemplateNode enchant_plus = Child(body, "EnchantPlus", {160, -120, 0});
  info.m_EnchantPlusRoot = &Widget<UIWidget>(enchant_plus, 150, 60, 3);
  // At -40 and 40 with a width of 70, the two buttons cover -75 to -5 and 5 to 75. Together they
  // fill the same 150 as the wide button, with a gap of 10.
  engine::TemplateNode enchant_small =
      ClickButton(enchant_plus, "Btn_Enchant", {-40, 0, 0}, 70, 60, 4, info, "OnClickedEnchant");
  growth_parts::ButtonCaption(enchant_small, 66, 5, "POPUP_CardDetail_Enchant");
  info.m_EnchantButtonSmall = &enchant_small.object();
  growth_parts::ButtonCaption(ClickButton(enchant_plus, "Btn_EnchantPlus", {40, 0, 0}, 70, 60, 4,
                                          info, "OnClickedEnchantPlus"),
                              66, 5, "POPUP_CardDetail_EnchantPlus");
  // The item-equip button; while it is off, the stand-in behind it explains the lock.
  engine::TemplateNode item_locked = ClickButton(body, "Btn_EquipLocked", {-80, -200, 0}, 150, 60,
                                                 3, popup, "OnItemEquipDisableBtnClicked");
  popup.m_ItemEquipDisableBtn = item_locked.Get<UIButton>();
  engine::TemplateNode equip =
      ClickButton(body, "Btn_Equip", {-80, -200, 0}, 150, 60, 4, info, "OnClickedEquipEquipment");
  // The information body switches the button through this component, while the popup reaches the
  // same object through its UIButton, so both act on one button.
  info.m_EquipEquipmentBtn = &equip.Add<UIDisable>();
  popup.m_ItemEquipBtn = equip.Get<UIButton>();
  popup.m_ItemEquipBtnLabel = &growth_parts::ButtonCaption(equip, 140, 5, "POPUP_CardDetail_Equip");
  UISprite& item_lock = Widget<UISprite>(Child(equip, "Lock", {60, 20, 0}), 30, 30, 6);
  // Hidden through alpha with the object left in place, so showing the lock later is only a matter
  // of raising alpha.
  item_lock.set_alpha(0.0f);
  popup.m_ItemEquipBtnLock = &item_lock;
  popup.m_Guide_Equipment = &equip.object();
  growth_parts::ButtonCaption(
      ClickButton(body, "Btn_Detail", {80, -200, 0}, 150, 60, 4, info, "OnClickedShowCardDetail"),
      140, 5, "POPUP_CardDetail_Detail");
  growth_parts::ButtonCaption(ClickButton(body, "Btn_Discussion", {0, -260, 0}, 150, 50, 4, info,
                                          "OnCardDiscussionClicked"),
                              140, 5, "POPUP_CardDetail_Discussion");
  // The three worn slots, each with its pooled icon; an empty one equips its own socket.
  using Order = UIPopupCardDetailEquipment::eEquipmentOrderBy;
  // The order here matters twice: it sets the places from left to right, and the entries are read
  // back by index after the loop as weapon, armor and accessory.
  const std::pair<const char*, Order> slots[] = {{"Slot_Weapon", Order::Weapon},
                                                 {"Slot_Armor", Order::Armor},
                                                 {"Slot_Accessory", Order::Accessory}};
  std::vector<UIPopupCardDetailEquipment*> made;
  for (size_t i = 0; i < 3; ++i) {
    // Steps of 160 around the centre: i = 0, 1, 2 gives x = -160, 0, 160, which leaves 50 between
    // slots 110 wide.
    engine::TemplateNode node =
        Child(body, slots[i].first, {-160.0f + 160.0f * static_cast<float>(i), -330, 0});
    // The slot has no ClickButton, so it needs its own collider to be touched at all; the collider
    // is made from the sprite's widget.
    Collider(Widget<UISprite>(node, 110, 110, 4));
    UIPopupCardDetailEquipment& slot = node.Add<UIPopupCardDetailEquipment>();
    slot.m_EquipmentOrderBy = slots[i].second;
    slot.m_IconParent =
        &Child(node, "Icon").object();  // the touch's own "OnClick" reaches the slot
    made.push_back(&slot);
  }
  // Relies on the order of the slots array above; a reordered array would put a piece under the
  // wrong field without any error from the compiler.
  info.m_EquipedWeapon = made[0];
  info.m_EquipedArmor = made[1];
  info.m_EquipedAccessory = made[2];
  // The flying piece of an equip: it drops onto its slot, large to its own size.
  engine::TemplateNode fly = Child(body, "EquipFly", {0, 0, -1});
  // Has the size of a slot, 110 by 110, so it covers the slot exactly once it has landed. Depth 30
  // and z -1 keep it in front of the slots while it flies.
  Widget<UIWidget>(fly, 110, 110, 30);
  FlitterMiniContainer& smash = fly.Add<FlitterMiniContainer>();
  // Goes from scale 2 to 1 in 0.2, so the piece starts at 220 across and ends at the slot's 110.
  smash.m_TweenAnimDataList = {
      card_template_parts::Sequence("Smash", {card_template_parts::ScaleFromTo(2.0f, 1.0f, 0.2f)})};
  info.m_AniEquipContain = &smash;
  return info;
}

}  // namespace

// Builds one potion row under the given scroll node and returns it; making it the list's template
// is left to the caller. It stands outside the unnamed namespace, unlike the other builders of
// parts, so it can be linked from other source files too.
engine::TemplateNode CardExpPotionRow(const engine::TemplateNode& scroll) {
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UIWidget>(row, 330, 80, 4);
  // Added before the buttons because each of them needs a reference to it: the step buttons
  // through m_Row, the number button as the target of its click.
  UIPopupCardDetailGameItemListContent& content = row.Add<UIPopupCardDetailGameItemListContent>();
  // The potion's game-item widget with its owned count.
  engine::TemplateNode reward = Child(row, "Item", {-130, 0, 0});
  UIRewardListItem& item = reward.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(reward, 70, 70, 5);
  item.m_RewardParent = &Child(reward, "Parent").object();
  item.m_AddWidgetDepth = 5;
  content.m_UIRewardListItem = &item;
  content.m_ExpText = &Widget<UILabel>(Child(row, "Exp", {-40, 0, 0}), 120, 30, 5);
  // The first pass makes minus at x 40, the second plus at x 140, with the number button at 90
  // between them. At 50 wide each they cover 15 to 65, 65 to 115 and 115 to 165, so they touch
  // without overlapping and end at the right edge of the 330 wide row.
  for (bool increase : {false, true}) {
    engine::TemplateNode button =
        Child(row, increase ? "Btn_Plus" : "Btn_Minus", {increase ? 140.0f : 40.0f, 0, 0});
    Collider(Widget<UISprite>(button, 50, 50, 5));
    UICardExpStepButton& step = button.Add<UICardExpStepButton>();
    // One component serves both directions: it knows its row and a flag, so there is no handler
    // name to keep in step as with the number button.
    step.m_Row = &content;
    step.m_Increase = increase;
  }
  engine::TemplateNode number =
      ClickButton(row, "Btn_Number", {90, 0, 0}, 50, 50, 5, content, "OnNumberClick");
  // The applied count sits on the number button, one depth above it, so the number shown is also
  // what one touches to enter it.
  content.m_AppliedCount = &Widget<UILabel>(Child(number, "Count"), 50, 30, 6);
  return row;
}

namespace {

// The panel must come from SidePanel: the root widget is fetched from the node, not added, so the
// list and the panel's fades work on the same widget.
UIPopupCardDetailGameItemList& GameItemList(const engine::TemplateNode& panel) {
  UIPopupCardDetailGameItemList& list = panel.Add<UIPopupCardDetailGameItemList>();
  list.m_Root = panel.object().GetComponent<UIWidget>();
  // Two roots in one place, one for each way of levelling up, meant as alternatives. The reset and
  // apply buttons are children of the panel and not of these roots, so switching a root leaves
  // them alone.
  list.m_WithGoldLevelUp = &Widget<UIWidget>(Child(panel, "WithGold", {0, -300, 0}), 340, 60, 3);
  list.m_WithoutGoldLevelUp =
      &Widget<UIWidget>(Child(panel, "WithoutGold", {0, -300, 0}), 340, 60, 3);
  growth_parts::ButtonCaption(
      ClickButton(panel, "Btn_Reset", {-90, -300, 0}, 150, 60, 4, list, "OnResetClicked"), 140, 5,
      "POPUP_CardDetail_ItemReset");
  growth_parts::ButtonCaption(
      ClickButton(panel, "Btn_Apply", {90, -300, 0}, 150, 60, 4, list, "CheckApplyItem"), 140, 5,
      "POPUP_CardDetail_ItemApply");
  engine::TemplateNode scroll = Child(panel, "Scroll", {0, 40, 0});
  // The view is 560 high around y 40, so it runs from 320 down to -240 and stays clear of the
  // buttons, whose top is at -270. Cells of 340 by 90 leave a gap of 10 around rows of 330 by 80.
  UIDraggablePanel2& drag =
      ClippedList(scroll, 3, 340.0f, 560.0f, UIScrollView::Movement::Vertical, 340.0f, 90.0f, 1);
  engine::TemplateNode row = CardExpPotionRow(scroll);
  // The list makes its rows from this object, so what every row has in common must be set on it
  // beforehand; only what differs from potion to potion belongs in the row's content.
  drag.TemplatePrefab = &row.object();
  list.m_ItemScrollView = &drag;
  return list;
}

// Builds the skill body and returns it, so that both tab sets can point to the same one.
UIPopupCardDetailSkill& SkillBody(const engine::TemplateNode& frame) {
  engine::TemplateNode body = Child(frame, "Skill", {300, -40, 0});
  UIPopupCardDetailSkill& skill = body.Add<UIPopupCardDetailSkill>();
  skill.m_BaseWidget = &Widget<UIWidget>(body, 500, 560, 2);
  // The centres are 120 apart, x = -180, -60, 60, 180, which leaves 20 between cells 100 wide.
  // Cells enter m_SkillCells from left to right, so the index in the list equals the number in the
  // node's name.
  for (int i = 0; i < 4; ++i) {
    engine::TemplateNode node =
        Child(body, "Cell" + std::to_string(i), {-180.0f + 120.0f * i, 200, 0});
    // The one sprite is both the touch area and the cell's m_Widget, so resizing it alters what is
    // seen and what can be touched.
    UIWidget& widget = Widget<UISprite>(node, 100, 100, 3);
    Collider(widget);
    UIPopupCardDetailSkillContent& cell = node.Add<UIPopupCardDetailSkillContent>();
    cell.m_Widget = &widget;
    cell.m_SkillParent = &Child(node, "SkillParent").object();
    cell.m_Arrow = &Widget<UISprite>(Child(node, "Arrow", {0, 60, 0}), 30, 20, 4);
    skill.m_SkillCells.emplace_back(&cell);
  }
  skill.m_SkilName = &Label(body, "SkillName", {0, 80, 0});
  // The description scrolls when it is longer than its place: a clipped view whose table holds
  // the label, grown to its text from the top.
  engine::TemplateNode description = Child(body, "Description", {0, -40, 0});
  UIPanel& clip = description.Add<UIPanel>();
  clip.set_depth(3);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  // The region is centred on the node, so its upper edge lies at y 90, half of 180. The table
  // below starts at that very height; a new clip height needs a new table position.
  clip.set_baseClipRegion({0, 0, 470, 180});
  UIScrollView& view = description.Add<UIScrollView>();
  view.movement = UIScrollView::Movement::Vertical;
  skill.m_DescriptionScollview = &view;
  engine::TemplateNode table = Child(description, "Table", {0, 90, 0});
  skill.m_SkillDescriptionTable = &table.Add<UITable>();
  UILabel& text = Widget<UILabel>(Child(table, "SkillDescription"), 460, 180, 5);
  // With the pivot at the top, ResizeHeight makes the text grow downward only. From a centre pivot
  // a long text would also grow upward, and its first lines would be cut off by the clip.
  text.set_pivot(UIPivot::Top);
  text.set_overflowMethod(UILabel::Overflow::ResizeHeight);
  skill.m_SkillDescription = &text;
  // Behind the text: a drag anywhere in the place moves it.
  engine::TemplateNode drag = Child(description, "DragArea");
  // As large as the clip region and one depth below the text, so empty space under a short
  // description can be dragged as well.
  Collider(Widget<UIWidget>(drag, 470, 180, 4));
  // No view is assigned here; the component finds it among its parents, so this node has to stay
  // below the one that carries the UIScrollView.
  drag.Add<UIDragScrollView>();
  skill.m_SkillCoolTime = &Label(body, "SkillCoolTime", {0, 40, 0});
  engine::TemplateNode chain =
      ClickButton(body, "Btn_Chain", {0, -220, 0}, 160, 60, 4, skill, "OnSkillChainClicked");
  growth_parts::ButtonCaption(chain, 150, 5, "POPUP_CardDetail_SkillChain");
  skill.m_ChainButton = chain.object().GetComponent<UISprite>();
  return skill;
}

// A tab: the touch area, its button look (nearly clear while unselected) and its name beside it,
// so that the name stays readable whichever tab is chosen.
UIPopupCardDetailTab& Tab(const engine::TemplateNode& tabs, const char* name, float x,
                          UIPopupCardDetailBodyBase& body, bool default_selected) {
  // Only x is given; the height comes from the tabs node, which keeps a set in one line.
  engine::TemplateNode tab = Child(tabs, name, {x, 0, 0});
  // The collider is on the tab's root and not on the button sprite, so the touch area does not
  // depend on how that sprite looks. Tabs 160 wide at -160, 0 and 160 meet edge to edge, 480 in a
  // row of 500.
  Collider(Widget<UIWidget>(tab, 160, 60, 3));
  UIPopupCardDetailTab& result = tab.Add<UIPopupCardDetailTab>();
  result.m_Button = &Widget<UISprite>(Child(tab, "Button"), 160, 60, 4);
  engine::TemplateNode label = Child(tab, "Label");
  result.m_Label = &Widget<UILabel>(label, 150, 40, 5);
  // The name serves as node name and as part of the text key: "Tab_Skill" gives
  // "POPUP_CardDetail_Tab_Skill". Renaming a tab therefore needs a matching text entry.
  label.Add<LocalizeText>().m_Key = std::string("POPUP_CardDetail_") + name;
  // Held by reference, not owned: a tab of the default set and one of the disassemble set share
  // each body.
  result.m_Body = &body;
  result.m_DefaultSelected = default_selected;
  return result;
}

// Runs when the template is built, and fills in the references of the popup and its parts as it
// goes. The order counts in places: tabs need their bodies, and a side panel must exist before the
// list that looks up its widget.
void BuildCardDetail(engine::TemplateBuilder& b) {
  // Everything below hangs from the frame and is placed from its centre, so the usable range is
  // -700 to 700 across and -430 to 430 in height.
  auto [popup, frame] = PopupRoot<POPUP_CardDetail>(b, POPUP_CardDetail::kPopupName, 1400, 860);
  engine::TemplateNode card = Child(frame, "Card", {-120, 0, 0});
  Widget<UIWidget>(card, 420, 600, 2);
  // One node is the parent of the shown card, the carrier of the turn sequences and the transform
  // in m_CardRotation, so a card placed under it follows all its movements.
  popup.m_CardParent = &card.object();
  FlitterMiniContainer& turns = card.Add<FlitterMiniContainer>();
  turns.m_TweenAnimDataList = {Turn("Rotation"), Turn("Ing")};
  popup.m_CardAnim = &turns;
  popup.m_CardRotation = {&card.object().transform()};
  // The card covers x -330 to 90. The arrows stand 50 outside these edges, at -380 and 140, and
  // with a width of 70 they leave 15 free on each side.
  popup.m_PrevArrow =
      &ClickButton(frame, "Btn_Prev", {-380, 0, 0}, 70, 120, 4, popup, "OnPrevCardClicked")
           .object();
  popup.m_NextArrow =
      &ClickButton(frame, "Btn_Next", {140, 0, 0}, 70, 120, 4, popup, "OnNextCardClicked").object();

  // The deck button; while it is off, the stand-in behind it explains the lock.
  engine::TemplateNode deck_locked = ClickButton(frame, "Btn_DeckEquipLocked", {-120, -370, 0}, 220,
                                                 70, 3, popup, "OnEquipDisableBtnClicked");
  popup.m_EquipDisableBtn = deck_locked.Get<UIButton>();
  engine::TemplateNode deck =
      ClickButton(frame, "Btn_DeckEquip", {-120, -370, 0}, 220, 70, 4, popup, "OnClickedEquipDeck");
  popup.m_DeckEquipTxt = &Widget<UILabel>(Child(deck, "Label"), 200, 40, 5);
  // The deck button is the equip group a tutorial not yet begun switches off.
  popup.m_EquipBtn = deck.object().GetComponent<UIButton>();
  popup.m_EquipBtnLabel = popup.m_DeckEquipTxt;
  popup.m_EquipBtnLock = &Widget<UISprite>(Child(deck, "Lock", {-90, 0, 0}), 30, 30, 6);
  popup.m_DeckEquipDisable = &deck.Add<UIDisable>();
  popup.m_Guide_DeckEquip = &deck.object();
  popup.m_EquipBtn = deck.Get<UIButton>();
  popup.m_EquipBtnLabel = popup.m_DeckEquipTxt;
  popup.m_EquipBtnBackgrounds = {deck.Get<UISprite>()};
  UISprite& deck_lock = Widget<UISprite>(Child(deck, "Lock", {90, 20, 0}), 30, 30, 6);
  deck_lock.set_alpha(0.0f);
  popup.m_EquipBtnLock = &deck_lock;
  engine::TemplateNode lock =
      ClickButton(frame, "Btn_Lock", {-300, 330, 0}, 60, 60, 4, popup, "OnLockClicked");
  // The sprite names are told apart by position, off first and on second, as in the favourite and
  // auto-skill buttons below; swapping them would show the opposite state.
  popup.m_LockToggle =
      &template_parts::SpriteStates(lock, {"btn_card_lock_off", "btn_card_lock_on"});
  engine::TemplateNode favourite =
      ClickButton(frame, "Btn_Favorite", {-230, 330, 0}, 60, 60, 4, popup, "OnFavoriteClicked");
  popup.m_FavoriteToggle =
      &template_parts::SpriteStates(favourite, {"btn_card_favorite_off", "btn_card_favorite_on"});
  engine::TemplateNode disassemble = ClickButton(frame, "Btn_Disassemble", {60, -370, 0}, 120, 70,
                                                 4, popup, "OnDisassembleClicked");
  popup.m_DisassembleBtn = disassemble.object().GetComponent<UIButton>();
  growth_parts::ButtonCaption(disassemble, 110, 5, "POPUP_CardDetail_Disassemble");
  popup.m_DisassembleBtnLock = &Widget<UISprite>(Child(disassemble, "Lock"), 30, 30, 6);
  popup.m_Guide_Disassemble = &disassemble.object();
  // Groups the buttons to be switched off together. The deck's UIDisable is read from the popup
  // field, so this line must stay after the one that sets it, or the list would hold an empty
  // reference.
  popup.m_EditDisableButtons = {popup.m_DeckEquipDisable, &disassemble.Add<UIDisable>()};
  engine::TemplateNode auto_skill =
      ClickButton(frame, "Btn_AutoSkill", {-300, -370, 0}, 100, 70, 4, popup, "OnClickedAutoSkill");
  popup.m_AutoSkillButton = &template_parts::SpriteStates(
      auto_skill, {"btn_card_autoskill_off", "btn_card_autoskill_on"});
  engine::TemplateNode gear = Child(auto_skill, "Gear");
  Widget<UISprite>(gear, 40, 40, 5);
  // The popup gets the gear's transform only, so the gear can be moved or turned by itself while
  // the button's state sprites stay as they are.
  popup.m_AutoSkillGear = &gear.object().transform();
  engine::TemplateNode chain = Child(frame, "Chain", {-560, 330, 0});
  Widget<UIWidget>(chain, 120, 140, 4);
  popup.m_ChainCardParent = &chain.object();
  // Covers the whole 120 by 140 place of the chain card, one depth above it, so touching the card
  // leads back. The button is a child of m_ChainCardParent, so code that clears all children of
  // that node would remove it too.
  ClickButton(chain, "Btn_BackToChain", {}, 120, 140, 5, popup, "OnBackToChainCard");

  // The tabs: the information panel is the default body of both sets.
  UIPopupCardDetailInformation& info = Information(frame, popup);
  popup.m_Information = &info;
  // Can only be set once Information has run, since that is where the level-up button is made.
  popup.m_Guide_LevelUP = info.m_LevelUpButton;
  UIPopupCardDetailSkill& skill = SkillBody(frame);
  // Built in place, without a helper; it has the same position and size as the other two bodies,
  // so that changing tabs does not shift the content.
  engine::TemplateNode intro_node = Child(frame, "Introduction", {300, -40, 0});
  UIPopupCardDetailIntroduction& intro = intro_node.Add<UIPopupCardDetailIntroduction>();
  intro.m_BaseWidget = &Widget<UIWidget>(intro_node, 500, 560, 2);
  intro.m_CardSettingDescription =
      &Widget<UILabel>(Child(intro_node, "Setting", {0, 180, 0}), 460, 160, 5);
  intro.m_CardType = &Label(intro_node, "Type", {0, 40, 0});
  intro.m_CardTypeDescription =
      &Widget<UILabel>(Child(intro_node, "TypeDescription", {0, -10, 0}), 460, 60, 5);
  intro.m_CardRace = &Label(intro_node, "Race", {0, -80, 0});
  intro.m_CardRaceDescription =
      &Widget<UILabel>(Child(intro_node, "RaceDescription", {0, -130, 0}), 460, 60, 5);
  // Makes two rows of tabs in the same place, the default set first, then the one for
  // disassembling. That is six tabs over three bodies: a tab added to a set does not need a new
  // body, and the row widgets allow one set to be shown in place of the other.
  for (bool disassemble_set : {false, true}) {
    engine::TemplateNode tabs =
        Child(frame, disassemble_set ? "DisassembleTabs" : "DefaultTabs", {300, 330, 0});
    UIWidget& row = Widget<UIWidget>(tabs, 500, 60, 3);
    // Listed from left to right, with Information as the only default of its set; a second true
    // would leave two tabs claiming to be selected at the start.
    std::vector<engine::Ref<UIPopupCardDetailTab>> set = {
        &Tab(tabs, "Tab_Information", -160, info, true), &Tab(tabs, "Tab_Skill", 0, skill, false),
        &Tab(tabs, "Tab_Introduction", 160, intro, false)};
    if (disassemble_set) {
      popup.m_DissasembleTabsWidget = &row;
      popup.m_DissassembleTabs = set;
    } else {
      popup.m_DefaultTabsWidget = &row;
      popup.m_DefaultTabs = set;
    }
  }

  // The call also sets popup.m_EquipmentAnim through its last argument, so the show and hide
  // sequences are wired here although no assignment is visible. The other three panels do the
  // same.
  engine::TemplateNode equipment = SidePanel(frame, "EquipmentList", popup.m_EquipmentAnim);
  UIPopupCardDetailEquipmentList& equipment_list = equipment.Add<UIPopupCardDetailEquipmentList>();
  popup.m_EquipmentList = &equipment_list;
  engine::TemplateNode descending = ClickButton(equipment, "Btn_Descending", {140, 310, 0}, 60, 50,
                                                4, equipment_list, "OnDescendingClicked");
  equipment_list.m_DescendingIcon =
      &template_parts::SpriteStates(descending, {"btn_order_descending", "btn_order_ascending"});
  engine::TemplateNode equipment_scroll = Child(equipment, "Scroll", {0, -20, 0});
  // The depth comes last here, while ClippedList takes it right after the node. The view runs from
  // y 280 to -320 and so ends just below the order button, whose lower edge is at 285.
  UIDraggablePanel2& equipment_rows = VerticalList(equipment_scroll, 340, 600, 340, 90, 1, 3);
  engine::TemplateNode equipment_row = Child(equipment_scroll, "Row");
  // The collider spans the whole row, so any point of it can be touched. The auto-skill rows
  // further down have none, since they are used through their own button.
  Collider(Widget<UIWidget>(equipment_row, 330, 80, 4));
  UIPopupCardDetailEquipmentListContent& equipment_content =
      equipment_row.Add<UIPopupCardDetailEquipmentListContent>();
  equipment_content.m_IconParent = &Child(equipment_row, "Icon", {-120, 0, 0}).object();
  equipment_content.m_Name =
      &Widget<UILabel>(Child(equipment_row, "Name", {30, 25, 0}), 220, 26, 5);
  equipment_content.m_FirstAbilityName =
      &Widget<UILabel>(Child(equipment_row, "Ability1", {0, 0, 0}), 120, 22, 5);
  equipment_content.m_FirstAbilityValue =
      &Widget<UILabel>(Child(equipment_row, "Ability1Value", {90, 0, 0}), 70, 22, 5);
  equipment_content.m_SecondAbilityName =
      &Widget<UILabel>(Child(equipment_row, "Ability2", {0, -25, 0}), 120, 22, 5);
  equipment_content.m_SecondAbilityValue =
      &Widget<UILabel>(Child(equipment_row, "Ability2Value", {90, -25, 0}), 70, 22, 5);
  engine::TemplateNode change = Child(equipment_row, "Change", {145, 0, 0});
  Widget<UISprite>(change, 20, 20, 5);
  equipment_content.m_ChangeIcon =
      &template_parts::SpriteStates(change, {"icon_equip_change_down", "icon_equip_change_up"});
  // A child of the change icon, not of the row, so the number goes along when the icon is moved or
  // switched off.
  equipment_content.m_ChangeLabel =
      &Widget<UILabel>(Child(change, "Value", {0, -20, 0}), 60, 20, 5);
  // Depth 7 lies above the block at 6, so the tag can still be read on a row that is covered.
  UISprite& equiped = Widget<UISprite>(Child(equipment_row, "Equiped", {-120, 30, 0}), 60, 20, 7);
  equiped.set_alpha(0.0f);
  equipment_content.m_EquipedTag = &equiped;
  // Covers the full 330 by 80 of the row and lies over its texts at depth 5. It begins clear, so a
  // row looks free until its content says otherwise.
  UISprite& equipment_block = Widget<UISprite>(Child(equipment_row, "Block"), 330, 80, 6);
  equipment_block.set_alpha(0.0f);
  equipment_content.m_Block = &equipment_block;
  // The same row goes to two places: the scroll view gets the object to make rows from, the list
  // gets its content component as m_RowTemplate. Replacing the row means updating both.
  equipment_rows.TemplatePrefab = &equipment_row.object();
  equipment_list.m_RowTemplate = &equipment_content;
  equipment_list.m_ScrollView = &equipment_rows;
  equipment_list.m_OrderByComboBox =
      &card_template_parts::OrderCombo(equipment, "OrderBy", {-60, 310, 0}, 4, 10);
  equipment_list.m_CurrentSort =
      &Widget<UILabel>(Child(equipment, "CurrentSort", {-60, 310, 0}), 160, 30, 5);
  engine::TemplateNode detail = SidePanel(frame, "CardDetail", popup.m_CardDetailAnim);
  UIPopupCardDetailDetail& status = detail.Add<UIPopupCardDetailDetail>();
  popup.m_CardDetail = &status;
  // Used for the four base rows and for the option template, so that the columns of both groups
  // line up. Name, value and added part cover -170 to -30, -10 to 90 and 90 to 170, which is the
  // full width of 340.
  const auto status_row = [](const engine::TemplateNode& parent, const std::string& name,
                             float y) -> UIPopupCardDetailDetailStatus& {
    engine::TemplateNode node = Child(parent, name, {0, y, 0});
    Widget<UIWidget>(node, 340, 36, 3);
    UIPopupCardDetailDetailStatus& row = node.Add<UIPopupCardDetailDetailStatus>();
    row.m_Name = &Widget<UILabel>(Child(node, "Name", {-100, 0, 0}), 140, 30, 4);
    row.m_Value = &Widget<UILabel>(Child(node, "Value", {40, 0, 0}), 100, 30, 4);
    row.m_Added = &Widget<UILabel>(Child(node, "Added", {130, 0, 0}), 80, 30, 4);
    return row;
  };
  const auto column = [](const engine::TemplateNode& node) -> UIGrid& {
    UIGrid& grid = node.Add<UIGrid>();
    grid.arrangement = UIGrid::Arrangement::Vertical;
    // Rows are ordered by node name, so the number in "Base_0" to "Base_3" decides the place.
    // Names sort as text: with more than ten rows "Base_10" would come before "Base_2" unless the
    // numbers were padded.
    grid.sorting = UIGrid::Sorting::Alphabetic;
    grid.cellWidth = 340.0f;
    // The same step as the -40 per row used when the base rows are made, so laying out the grid
    // does not move them; rows 36 high leave a gap of 4.
    grid.cellHeight = 40.0f;
    return grid;
  };
  engine::TemplateNode status_panel = Child(detail, "Panel");
  status.m_Panel = &Widget<UIWidget>(status_panel, 360, 700, 2);
  engine::TemplateNode status_scroll = Child(status_panel, "Scroll");
  UIPanel& status_clip = status_scroll.Add<UIPanel>();
  status_clip.set_depth(3);
  status_clip.set_clipping(UIPanel::Clipping::SoftClip);
  status_clip.set_baseClipRegion({0, 0, 360, 680});
  UIScrollView& status_view = status_scroll.Add<UIScrollView>();
  status_view.movement = UIScrollView::Movement::Vertical;
  status.m_ScrollView = &status_view;
  // The clip's upper edge is at 340, so the first row, centred at 320 and 36 high, begins 2 below
  // it. The four rows sit at 320, 280, 240 and 200.
  engine::TemplateNode base_grid = Child(status_scroll, "BaseGrid", {0, 320, 0});
  status.m_BaseStatusGrid = &column(base_grid);
  for (int i = 0; i < 4; ++i)
    status.m_BaseStatus.emplace_back(
        &status_row(base_grid, "Base_" + std::to_string(i), -40.0f * i));
  // One step of 40 below the last base row at 200, so the options continue the same spacing. A
  // fifth base row would land exactly here, and this start would have to move down.
  engine::TemplateNode options = Child(status_scroll, "Options", {0, 160, 0});
  status.m_OptionStatusGrid = &column(options);
  // Only one option row is built, and it is kept as a template, whereas the base rows are a fixed
  // set of four.
  status.m_OptionTemplate = &status_row(options, "Option", 0.0f);
  // Behind the rows: a drag between them still moves the list (its height follows the rows).
  engine::TemplateNode drag_area = Child(status_scroll, "ScrollCollider", {0, 160, 0});
  Widget<UIWidget>(drag_area, 340, 40, 2);
  status.m_ScrollCollider = &drag_area.Add<engine::BoxCollider>();
  // Starts one row high, at the height of the first option row; the z size is 0 because only the
  // flat area matters for touches.
  status.m_ScrollCollider->set_size({340.0f, 40.0f, 0.0f});
  drag_area.Add<UIDragScrollView>();
  engine::TemplateNode items = SidePanel(frame, "GameItemList", popup.m_GameItemAnim);
  // Needs the node from the line above, as GameItemList reads the widget that SidePanel has put on
  // it.
  popup.m_GameItemList = &GameItemList(items);
  engine::TemplateNode auto_panel = SidePanel(frame, "AutoSkill", popup.m_AutoSkillAnim);
  UIPopupCardDetailAutoSkill& auto_skill_panel = auto_panel.Add<UIPopupCardDetailAutoSkill>();
  popup.m_AutoSkill = &auto_skill_panel;
  // This is SidePanel's own widget, the one the panel's sequences fade, and not a second one on
  // top of it.
  auto_skill_panel.m_Panel = auto_panel.object().GetComponent<UIWidget>();
  engine::TemplateNode auto_scroll = Child(auto_panel, "Scroll", {0, 20, 0});
  // The view reaches from y 300 to -260, which leaves 20 above the OK button, whose top is at
  // -280. Cells of 100 give rows of 90 a gap of 10.
  UIDraggablePanel2& auto_rows = VerticalList(auto_scroll, 340, 560, 340, 100, 1, 3);
  engine::TemplateNode auto_row = Child(auto_scroll, "Row");
  Widget<UIWidget>(auto_row, 330, 90, 4);
  UIPopupCardDetailAutoSkillContent& auto_content =
      auto_row.Add<UIPopupCardDetailAutoSkillContent>();
  auto_content.m_SkillParent = &Child(auto_row, "SkillParent", {-120, 0, 0}).object();
  auto_content.m_Name = &Widget<UILabel>(Child(auto_row, "Name", {-10, 0, 0}), 120, 30, 5);
  engine::TemplateNode active = ClickButton(auto_row, "Btn_Active", {110, 0, 0}, 100, 60, 5,
                                            auto_content, "OnClickedFirstSkill");
  auto_content.m_ActiveButton = &template_parts::SpriteStates(
      active, {"btn_autoskill_active_off", "btn_autoskill_active_on"});
  auto_content.m_ActiveLabel = &Widget<UILabel>(Child(active, "Label"), 90, 30, 6);
  // Drawn over the whole row, even over the button's label at depth 6, and clear until the row is
  // selected. It is given no collider, so the button under it can still be touched.
  UISprite& auto_frame = Widget<UISprite>(Child(auto_row, "Selected"), 330, 90, 7);
  auto_frame.set_alpha(0.0f);
  auto_content.m_SelectedFrame = &auto_frame;
  // Set after the row is finished, so the template already has its button, label and frame wired
  // when rows are made from it.
  auto_rows.TemplatePrefab = &auto_row.object();
  auto_skill_panel.m_ScrollView = &auto_rows;
  ClickButton(auto_panel, "Btn_Ok", {0, -310, 0}, 160, 60, 4, auto_skill_panel, "OnClickedOk");
  ClickButton(frame, "Btn_Close", {640, 380, 0}, 80, 80, 4, popup, "OnCloseClicked");
}

}  // namespace

// Only stores the builder under the popup's path; nothing is built yet. It has to run before the
// popup is first asked for by that path. The path and the root node both take their name from
// kPopupName, which keeps them in agreement.
void RegisterPOPUP_CardDetailTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_CardDetail::kPopupName),
                                     BuildCardDetail);
}
