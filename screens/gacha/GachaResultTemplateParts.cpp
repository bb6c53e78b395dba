/*
 * Builds the node trees that the result popups share and hands the parts back to the caller, some
 * through Ref parameters, some as fields of the slot or popup. The animation data made here is
 * only stored. FlyIn in the header later plays it by name, so the names and custom ids written
 * here must match the strings used there.
 */
#include "screens/gacha/GachaResultTemplateParts.h"

#include "engine/ui/UITable.h"

namespace gacha_result_parts {

UIPanel& EffectPanel(const engine::TemplateNode& parent, const char* name, int depth) {
  UIPanel& panel = Child(parent, name).Add<UIPanel>();
  panel.set_depth(depth);
  return panel;
}

UIWidget& MileageFrame(const engine::TemplateNode& parent, const char* name,
                       const engine::Vector3& at, engine::Ref<UILabel>& text) {
  engine::TemplateNode node = Child(parent, name, at);
  UISprite& frame = Widget<UISprite>(node, 220, 44, 45);
  frame.set_spriteName("img_gachashop_mileage_frame");
  // The frame starts fully transparent, so nothing shows until the caller raises the alpha of the
  // returned widget.
  frame.set_alpha(0.0f);
  text = &Widget<UILabel>(Child(node, "Text"), 200, 36, 46);
  return frame;
}

FlitterMiniAnimData Sequence(const char* name, FlitterMiniData tween) {
  FlitterMiniAnimData anim;
  anim.m_AnimName = name;
  anim.m_TweenDataList.push_back(std::move(tween));
  return anim;
}

// Both tweens run 0.3 seconds and ignore the time scale. The move carries no target here: FlyIn
// finds it by the id "MoveTo" and adds the slot's own local position as its "position" argument
// just before playing.
FlitterMiniAnimData AppearSequence() {
  FlitterMiniData move;
  move.registType = FlitterMiniData::eRegistType::MoveTo;
  move.time = 0.3f;
  move.ignoretimescale = true;
  move.custom_id = "MoveTo";
  FlitterMiniData grow;
  grow.registType = FlitterMiniData::eRegistType::ScaleTo;
  grow.time = 0.3f;
  grow.ignoretimescale = true;
  grow.vector3Value = {1, 1, 1};
  FlitterMiniAnimData anim = Sequence("GachaAppear10", move);
  anim.m_TweenDataList.push_back(grow);
  return anim;
}

void BuildCardSlot(const engine::TemplateNode& slot, UIGachaShopCardRewardBase& reward) {
  Widget<UIWidget>(slot, 180, 250, 4);
  reward.m_BillBoard = &Child(slot, "BillBoard").Add<UIGachaShopCardBillBoard>();
  FlitterMiniContainer& tween = slot.Add<FlitterMiniContainer>();
  FlitterMiniData turn;
  turn.registType = FlitterMiniData::eRegistType::RotateTo;
  turn.time = 0.15f;
  turn.ignoretimescale = true;
  turn.custom_id = "Rot";
  // A quarter turn about the y axis leaves the card edge-on to the viewer. The return tween below
  // sets no vector3Value, so it goes to the default of FlitterMiniData.
  turn.vector3Value = {0, 90, 0};
  FlitterMiniData back;
  back.registType = FlitterMiniData::eRegistType::RotateTo;
  back.time = 0.15f;
  back.ignoretimescale = true;
  tween.m_TweenAnimDataList = {AppearSequence(), Sequence("Turn", turn), Sequence("Return", back)};
  reward.m_Tween = &tween;
  engine::TemplateNode card = Child(slot, "Card");
  Collider(Widget<UIWidget>(card, 170, 240, 5));
  // The handler is bound by its name as text, so renaming OnCardClicked on the reward class means
  // changing this string too.
  EventDelegate::Add(card.Add<UIButton>().onClick, EventDelegate(&reward, "OnCardClicked"));
  reward.m_CardParent = &card.object();
  engine::TemplateNode piece = Child(slot, "PieceMark", {60, 100, 0});
  UISprite& mark = Widget<UISprite>(piece, 50, 30, 44);
  mark.set_spriteName("img_gachashop_piece_mark");
  reward.m_CardPieceChanged = &mark;
}

void ResultButtons(const engine::TemplateNode& frame, GachaResultPopupBase& popup,
                   engine::Ref<UIPanel>& panel, engine::Ref<UIWidget>& all_open,
                   engine::Ref<UIWidget>& finish, engine::Ref<UIGrid>& finish_grid,
                   engine::Ref<engine::GameObject>& continue_button, const char* close_method) {
  engine::TemplateNode buttons = Child(frame, "Buttons", {0, -400, 0});
  UIPanel& buttonsPanel = buttons.Add<UIPanel>();
  buttonsPanel.set_depth(30);
  panel = &buttonsPanel;
  engine::TemplateNode open =
      ClickButton(buttons, "Btn_AllOpen", {0, 0, 0}, 260, 80, 5, popup, "OnAllOpenClicked");
  KeyLabel(open, "Label", {}, 240, 44, 6, "POPUP_GachaShopResult_AllOpen");
  all_open = open.object().GetComponent<UIWidget>();
  engine::TemplateNode finishNode = Child(buttons, "Finish");
  finish = &Widget<UIWidget>(finishNode, 700, 90, 5);
  // The offset of -150 centres the two buttons: their cells lie at 0 and 300, which puts them at
  // -150 and 150 within Finish.
  engine::TemplateNode gridNode = Child(finishNode, "Grid", {-150, 0, 0});
  UIGrid& grid = gridNode.Add<UIGrid>();
  grid.cellWidth = 300.0f;
  // Alphabetic sorting is why the children are named with "0_" and "1_": the prefixes keep close
  // to the left of continue.
  grid.sorting = UIGrid::Sorting::Alphabetic;
  finish_grid = &grid;
  engine::TemplateNode close =
      ClickButton(gridNode, "0_Btn_Close", {}, 260, 80, 6, popup, close_method);
  KeyLabel(close, "Label", {}, 240, 44, 7, "POPUP_GachaShopResult_Close");
  engine::TemplateNode more =
      ClickButton(gridNode, "1_Btn_Continue", {300, 0, 0}, 260, 80, 6, popup, "OnContinueClicked");
  continue_button = &more.object();
  engine::TemplateNode labels = Child(more, "Labels", {0, 20, 0});
  UITable& table = labels.Add<UITable>();
  table.columns = 1;
  // The label table and the discount text go straight into the popup's fields, unlike the other
  // parts, which return through the Ref parameters.
  popup.m_ContinueLabelTable = &table;
  KeyLabel(labels, "0_Label", {}, 240, 40, 7, "POPUP_GachaShopResult_Continue");
  engine::TemplateNode discount = Child(labels, "1_Discount");
  Widget<UILabel>(discount, 240, 30, 7);
  popup.m_ContinueDiscountText = &discount.Add<LocalizeText>();
}

}  // namespace gacha_result_parts
