// POPUP_Message's template: the message and reward lines in a scroll area, the check box, the
// membership line and one button row per button count.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIEventTrigger.h"
#include "ui/POPUP_Message.h"
#include "ui/RewardTemplateParts.h"
#include "ui/TemplateParts.h"

namespace {

// Builds the node tree and stores each part's address in the popup field that the box's code
// reads. Init uses most of these fields without a null test, so a part removed here must also go
// from the box's code.
void BuildMessageBox(engine::TemplateBuilder& b) {
  using namespace template_parts;
  auto [popup, frame] = PopupRoot<POPUP_Message>(b, POPUP_Message::kPopupName, 760, 520);
  popup.m_CloseWhenFrameOutside = false;
  popup.m_Warning = &Widget<UISprite>(Child(frame, "Warning", {-340, 220, 0}), 40, 40, 2);

  engine::TemplateNode scroll = Child(frame, "Scroll", {0, 30, 0});
  UIPanel& scrollPanel = scroll.Add<UIPanel>();
  scrollPanel.set_depth(1);
  scrollPanel.set_clipping(UIPanel::Clipping::SoftClip);
  // The offset of 30 and the height of 300 are the values LayoutScrollArea uses when the lower
  // strip is shown. It rewrites both at each Init but keeps the centre and width given here, so
  // its numbers depend on them.
  scrollPanel.set_baseClipRegion({0, 40, 680, 300});
  UIScrollView& view = scroll.Add<UIScrollView>();
  view.movement = UIScrollView::Movement::Vertical;
  popup.m_ScrollView = &view;
  engine::TemplateNode contents = Child(scroll, "Contents", {0, 40, 0});
  popup.m_ScrollContentsTable = &contents.Add<UITable>();
  // The leading "0." sorts the message before the reward copies, whose names start at "10.".
  engine::TemplateNode messageNode = Child(contents, "0.Message");
  UILabel& message = Widget<UILabel>(messageNode, 660, 40, 3);
  // The label's height follows its text, and that height decides in PostInit whether the content
  // is centred or pinned to the top.
  message.set_overflowMethod(UILabel::Overflow::ResizeHeight);
  popup.m_Message = &messageNode.Add<LocalizeText>();
  // The pattern that SetupRewards copies once per reward; the box hides this node itself.
  engine::TemplateNode reward = Child(contents, "RewardSource");
  UIWidget& rewardRoot = Widget<UIWidget>(reward, 660, 60, 3);
  UIMessageReward& line = reward.Add<UIMessageReward>();
  line.m_RewardRoot = &rewardRoot;
  engine::TemplateNode rewardIcon = Child(reward, "Icon", {-290, 0, 0});
  line.m_RewardParent = &rewardIcon.object();
  Widget<UISprite>(rewardIcon, 50, 50, 4);
  line.m_RewardIcon = &rewardIcon.Add<UIIcon>();
  RewardBadgeIcon(line);
  line.m_AddWidgetDepth = 4;
  UILabel& rewardTitle = Widget<UILabel>(Child(reward, "Title", {-80, 0, 0}), 360, 36, 4);
  rewardTitle.set_overflowMethod(UILabel::Overflow::ShrinkContent);
  line.m_Title = &rewardTitle;
  engine::TemplateNode values = Child(reward, "Values", {200, 0, 0});
  UITable& valueTable = values.Add<UITable>();
  // Zero columns means no limit, so the count and the discount stand side by side in one row. The
  // "0." and "1." in their names give the order.
  valueTable.columns = 0;
  line.m_ValueTable = &valueTable;
  UILabel& count = Widget<UILabel>(Child(values, "0.Count"), 279, 36, 4);
  count.set_overflowMethod(UILabel::Overflow::ShrinkContent);
  line.m_CountText = &count;
  UILabel& rate = Widget<UILabel>(Child(values, "1.Discount"), 80, 36, 4);
  rate.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  line.m_DiscountText = &rate;
  popup.m_RewardSource = &line;

  engine::TemplateNode bar = Child(frame, "ScrollBar", {350, 40, 0});
  // The starting height only; LayoutScrollArea sets bar and thumb to 300 or 330.
  popup.m_ScrollBar = &Widget<UISprite>(bar, 12, 300, 2);
  popup.m_ScrollBarThumb = &Widget<UISprite>(Child(bar, "Thumb"), 12, 300, 3);

  // The check box with its text and the plain sub-box text share this strip and overlap.
  // LayoutScrollArea therefore clears one when it shows the other.
  engine::TemplateNode subBox = Child(frame, "SubBox", {0, -150, 0});
  popup.m_SubBoxArea = &Widget<UIWidget>(subBox, 680, 50, 2);
  engine::TemplateNode checkBox = Child(subBox, "CheckBox", {-300, 0, 0});
  popup.m_CheckBoxBG = &Widget<UISprite>(checkBox, 40, 40, 3);
  Collider(*popup.m_CheckBoxBG);
  // Found by name, so the string must match the method listed in ENGINE_METHODS.
  EventDelegate::Add(checkBox.Add<UIEventTrigger>().onClick,
                     EventDelegate(&popup, "OnCheckBoxCheck"));
  popup.m_CheckBoxChecker = &Widget<UISprite>(Child(checkBox, "Checker"), 40, 40, 4);
  engine::TemplateNode checkText = Child(subBox, "CheckText", {20, 0, 0});
  Widget<UILabel>(checkText, 560, 40, 3);
  popup.m_CheckBoxText = &checkText.Add<LocalizeText>();
  engine::TemplateNode subText = Child(subBox, "SubText");
  Widget<UILabel>(subText, 660, 40, 3);
  popup.m_SubBoxText = &subText.Add<LocalizeText>();

  engine::TemplateNode membership = Child(frame, "Membership", {0, -100, 0});
  popup.m_MembershipRoot = &Widget<UIWidget>(membership, 680, 50, 2);
  popup.m_MembershipBG = &Widget<UISprite>(Child(membership, "BG"), 680, 50, 2);
  engine::TemplateNode membershipTable = Child(membership, "Table");
  UITable& table = membershipTable.Add<UITable>();
  table.columns = 0;
  popup.m_MembershipTable = &table;
  engine::TemplateNode membershipIcon = Child(membershipTable, "0.Icon");
  Widget<UISprite>(membershipIcon, 40, 40, 3);
  popup.m_MembershipIcon = &membershipIcon.Add<UIIcon>();
  UILabel& membershipText = Widget<UILabel>(Child(membershipTable, "1.Text"), 200, 40, 3);
  membershipText.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  popup.m_MembershipText = &membershipText;

  // One row per button count; the box uses the row that has as many buttons as its record.
  for (int count = 1; count <= 3; ++count) {
    // The three rows lie on the same spot, so only one may show its buttons; SetupButtons sees to
    // that.
    engine::TemplateNode rowNode = Child(frame, "Buttons" + std::to_string(count), {0, -210, 0});
    Widget<UIWidget>(rowNode, 640, 80, 4);
    UIArrange& row = rowNode.Add<UIArrange>();
    row.m_ArrangeType = UIArrange::ArrangeType::Horizontal;
    row.m_ArrangeDirection = UIArrange::ArrangeDirection::Left2Right;
    row.m_IncludeSpaceBeginEnd = true;
    // The order of this array ties buttons to the record: Btn0 takes the first entry of m_Btns,
    // Btn1 the second. The row's GetCount is matched against the record's button count, so a box
    // with four buttons would need a fourth row here.
    for (int i = 0; i < count; ++i)
      row.m_ChildOrderArray.emplace_back(
          CenterAlignButton(rowNode, "Btn" + std::to_string(i), {0, 0, 0}).gameObject());
    popup.m_ButtonArrange.emplace_back(&row);
  }
}

}  // namespace

// The path is built from the same kPopupName that each PopupMessageProperty carries as its popup
// name, so the two stay in step. Registration has to come before the first box is opened.
void RegisterPOPUP_MessageTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_Message::kPopupName),
                                     BuildMessageBox);
}
