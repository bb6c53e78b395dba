// PAGE_CardEnchant's template: the target card, five material slots over the drop area, the
// information panel, the pick buttons, the enchant, reset and help buttons on the left; the piece
// list with its sort box and direction toggle on the right.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "screens/dialogue/Dialogue_CardEnchant.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "screens/growth/PAGE_CardEnchant.h"
#include "ui/SpriteStates.h"

namespace {

using namespace growth_parts;

// The slot loop below places the slots from -260 in steps of 130, so five of them end at 260 and
// sit centred on the grid; another count needs another start.
constexpr int kSlots = 5;

UILabel& Text(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at) {
  return Widget<UILabel>(Child(parent, name, at), 120, 30, 6);
}

void BuildInfo(const engine::TemplateNode& node, UICardEnchantInfo& info) {
  Widget<UIWidget>(node, 500, 260, 4);
  // names and fields run in parallel: entry i of one belongs to entry i of the other, so an added
  // or moved entry must change in both, and a new count in the loop's 9.
  const char* names[] = {"HP",        "NextHP",  "AddHP",       "Attack",    "NextAttack",
                         "AddAttack", "Defense", "NextDefense", "AddDefense"};
  engine::Ref<UILabel>* fields[] = {&info.m_HP,      &info.m_NextHP,      &info.m_AddHP,
                                    &info.m_Attack,  &info.m_NextAttack,  &info.m_AddAttack,
                                    &info.m_Defense, &info.m_NextDefense, &info.m_AddDefense};
  // The index gives the column as i % 3 and the row as i / 3: for i = 5 that is column 2, row 1,
  // so AddAttack lands at x 160, y 50.
  for (int i = 0; i < 9; ++i) {
    *fields[i] = &Text(node, names[i], {-160.0f + 160.0f * (i % 3), 90.0f - 40.0f * (i / 3), 0});
  }
  info.m_Level = &Text(node, "Level", {-160, -40, 0});
  info.m_NextLevel = &Text(node, "NextLevel", {0, -40, 0});
  info.m_CardEXP = &Text(node, "CardEXP", {-160, -80, 0});
  info.m_CardNextEXP = &Text(node, "CardNextEXP", {0, -80, 0});
  info.m_CardEXPBar = &Widget<UISprite>(Child(node, "CardEXPBar", {-160, -100, 0}), 140, 10, 6);
  info.m_CardNextEXPBar =
      &Widget<UISprite>(Child(node, "CardNextEXPBar", {0, -100, 0}), 140, 10, 6);
  info.m_Gold = &Text(node, "Gold", {160, -120, 0});
}

// Returns the Piece child and not the row: the page stores it as the parent for a row's card
// piece.
engine::GameObject& BuildRow(const engine::TemplateNode& row) {
  Collider(Widget<UIWidget>(row, 120, 150, 4));
  UICardEnchantListContent& content = row.Add<UICardEnchantListContent>();
  engine::TemplateNode piece = Child(row, "Piece");
  Widget<UIWidget>(piece, 120, 150, 5);
  content.m_CardPieceParent = &piece.object();
  engine::TemplateNode block = Child(row, "Block");
  // Starts fully transparent, so a row shows no block until an alpha is set; state 0 is the dark
  // sprite and state 1 the red one.
  Widget<UISprite>(block, 120, 150, 60).set_alpha(0.0f);
  content.m_Block =
      &template_parts::SpriteStates(block, {"img_cardpiece_block_dark", "img_cardpiece_block_red"});
  // The order of the two sprites is the arrow's state index: 0 for the target's own card, 1 for a
  // card of its race. Swapping them would show the wrong mark.
  engine::TemplateNode arrow = Child(row, "BonusArrow", {-40, 60, 0});
  Widget<UISprite>(arrow, 30, 30, 61).set_alpha(0.0f);
  content.m_BonusArrow =
      &template_parts::SpriteStates(arrow, {"icon_enchant_bonus_same", "icon_enchant_bonus_race"});
  content.m_BonusAnim = &BonusPulse(arrow);
  // Like the arrow, the value begins at alpha 0, so a row without a bonus shows neither.
  UILabel& bonus = Widget<UILabel>(Child(row, "BonusValue", {20, 60, 0}), 80, 30, 62);
  bonus.set_alpha(0.0f);
  content.m_BonusValue = &bonus;
  return piece.object();
}

// Adds the page component before the children, since the parts built below are stored in its
// fields and the buttons take it as the receiver of their clicks.
void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_CardEnchant::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_CardEnchant& page = root.Add<PAGE_CardEnchant>();
  page.m_PageName = PAGE_CardEnchant::kPageName;
  Dialogue_CardEnchant& tutorial = root.Add<Dialogue_CardEnchant>();

  engine::TemplateNode left = Child(root, "Left", {-340, 0, 0});
  page.m_TargetCardParent = &Child(left, "TargetCard", {0, 250, 0}).object();
  engine::TemplateNode grid = Child(left, "MaterialGrid", {0, 60, 0});
  Widget<UIWidget>(grid, 650, 140, 3);
  for (int i = 0; i < kSlots; ++i) {
    engine::TemplateNode slotNode =
        Child(grid, "Slot_" + std::to_string(i), {-260.0f + 130.0f * i, 0, 0});
    UIWidget& frame = Widget<UISprite>(slotNode, 120, 130, 5);
    Collider(frame);
    UICardEnchantMaterialSlot& slot = slotNode.Add<UICardEnchantMaterialSlot>();
    slot.m_SlotWidget = &frame;
    slot.m_Parent = &Child(slotNode, "Piece").object();
    // Slots join the list in name order, so entry 0 is Slot_0; code that addresses a slot by
    // number relies on this.
    page.m_MaterialSlotList.emplace_back(&slot);
  }
  engine::TemplateNode info = Child(left, "Info", {0, -130, 0});
  page.m_EnchantInfo = &info.Add<UICardEnchantInfo>();
  BuildInfo(info, *page.m_EnchantInfo);
  engine::TemplateNode picks = Child(left, "PickGrid", {0, -300, 0});
  for (int i = 0; i < 3; ++i) {
    engine::TemplateNode pick =
        Child(picks, "Pick_" + std::to_string(i), {-200.0f + 130.0f * i, 0, 0});
    Collider(Widget<UISprite>(pick, 120, 50, 5));
    UICardEnchantCardPiecePickRadioButton& radio =
        pick.Add<UICardEnchantCardPiecePickRadioButton>();
    radio.m_On = &Widget<UISprite>(Child(pick, "On"), 110, 40, 6);
    radio.m_RadioName = &Widget<UILabel>(Child(pick, "Name"), 100, 30, 7);
    page.m_PickRadioList.emplace_back(&radio);
  }
  // The handler is passed as text, so renaming the page's method means changing this string too;
  // the compiler does not link the two.
  engine::TemplateNode enchant =
      ClickButton(picks, "Btn_Enchant", {230, 0, 0}, 140, 60, 5, page, "OnCardEnchantClicked");
  ButtonCaption(enchant, 130, 6, "PAGE_CardEnchant_Enchant");
  tutorial.m_Guide_EnchantBtn = &enchant.object();
  ButtonCaption(
      ClickButton(left, "Btn_Reset", {250, 150, 0}, 80, 50, 5, page, "OnInitExtractionClicked"), 76,
      6, "PAGE_CardEnchant_Reset");
  ClickButton(left, "Btn_Help", {250, 250, 0}, 50, 50, 5, page, "OnTooltipBtnClick");

  engine::TemplateNode right = Child(root, "Right", {380, 0, 0});
  page.m_ComboBox = &SortBox(right, {-150, 330, 0}, 4);
  engine::TemplateNode order = ClickButton(right, "Btn_Order", {150, 330, 0}, 60, 44, 5, page,
                                           "OnCardPieceListOrderClicked");
  page.m_OrderIcon =
      &template_parts::SpriteStates(order, {"btn_order_descending", "btn_order_ascending"});
  ScrollParts list = ScrollList(right, {0, -30, 0}, 640, 620, 130, 160, 5);
  page.m_Scrollview = &list.drag;
  page.m_RowCardPieceParent = &BuildRow(list.row);
}

}  // namespace

// The path is built from the same constant that names the root and the page, so one change keeps
// all three in step.
void RegisterPAGE_CardEnchantTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_CardEnchant::kPageName),
                                     BuildPage);
}
