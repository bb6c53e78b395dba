// The chat window's template ("Prefabs/COMMON/UI_Chatting"): the dimming catcher, the frame with
// the broadcast area, the tabs, the chat area, the input with its combo box, the options panel, the
// tab panel and the buttons, and the notice line outside the frame.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UITexture.h"
#include "framework/media/tween/FlitterMiniData.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/UI_Chatting.h"
#include "ui/ComboTemplateParts.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIComboBoxItem.h"

namespace {

using namespace template_parts;

// The frame leaves 20 free at each side and 30 above and below within the root's 1440 by 960.
constexpr int kWidth = 1400;
constexpr int kFrameHeight = 900;
constexpr int kTabs = 6;
constexpr float kActiveY = 0.0f;
// At -980 the frame's top edge is at -980 + 450 = -530, which is 50 below the root's lower edge at
// -480, so nothing of it shows.
constexpr float kInactiveY = -980.0f;

// Builds a named animation of a single move. The target is local, so it holds wherever the safe
// area puts the frame's parent, and the move runs on while the game's time scale is zero.
FlitterMiniAnimData Move(const char* name, float y) {
  FlitterMiniAnimData anim;
  anim.m_AnimName = name;
  FlitterMiniData move;
  move.registType = FlitterMiniData::eRegistType::MoveTo;
  move.time = 0.3f;
  move.islocal = true;
  move.ignoretimescale = true;
  move.vector3Value = {0, y, 0};
  anim.m_TweenDataList.push_back(move);
  return anim;
}

// The place comes before the height; both are numbers that convert into each other, so swapped
// arguments would still compile.
UI_ChattingWindow& TextArea(const engine::TemplateNode& parent, const char* name, float y,
                            int height, int fontSize) {
  engine::TemplateNode node = Child(parent, name, {0, y, 0});
  UI_ChattingWindow& window = node.Add<UI_ChattingWindow>();
  UITextList& list = node.Add<UITextList>();
  engine::TemplateNode region = Child(node, "Region");
  list.region = &Widget<UIWidget>(region, kWidth - 40, height, 3);
  engine::TemplateNode line = Child(node, "Line");
  // The label starts one font size high and grows with its text, so a long message can wrap within
  // the fixed width.
  UILabel& label = Widget<UILabel>(line, kWidth - 40, fontSize, 6);
  label.set_fontSize(fontSize);
  label.set_overflowMethod(UILabel::Overflow::ResizeHeight);
  label.set_alignment(UILabel::Alignment::Left);
  // The line is only the pattern given to the list as its textLabel; inactive, it does not show as
  // a line of its own.
  line.object().SetActive(false);
  list.textLabel = &label;
  window.m_TextList = &list;
  return window;
}

UIInput& InputField(const engine::TemplateNode& parent, const char* name, float x, int width) {
  engine::TemplateNode node = Child(parent, name, {x, 0, 0});
  Collider(Widget<UISprite>(node, width, 64, 6));
  UIInput& input = node.Add<UIInput>();
  // The label is 10 narrower than the field at each side and one depth above it, so the text stays
  // inside and in front of the background.
  input.label = &Widget<UILabel>(Child(node, "Label"), width - 20, 36, 7);
  return input;
}

// Panel depths set what lies on top: root 40, frame 41, notice 45, this list 52, options panel 54,
// tab panel 55. A new panel needs a depth that fits this order.
UIComboBox& InputCombo(const engine::TemplateNode& parent, engine::Vector3 at, int items) {
  engine::TemplateNode combo = Child(parent, "ComboBox", at);
  combo.Add<UIPanel>().set_depth(52);
  UIComboBox& box = combo.Add<UIComboBox>();
  // The input row is at the bottom of the frame, so the list has room only upwards.
  box.m_Direction = UIComboBox::eComboDirection::Above;
  const auto item = [&](const std::string& itemName) -> UIComboBoxItem& {
    engine::TemplateNode node = Child(combo, itemName);
    Collider(Widget<UISprite>(node, 180, 60, 20));
    UIComboBoxItem& made = node.Add<UIComboBoxItem>();
    made.m_Text = &Widget<UILabel>(Child(node, "Text"), 170, 34, 21);
    return made;
  };
  box.m_TopItem = &item("Top");
  template_parts::ComboBacking(box);
  // The number of entries is fixed here; keys 0 to items - 1 match the places in m_Items.
  for (int key = 0; key < items; ++key)
    box.m_Items.emplace_back(&item("Item_" + std::to_string(key)));
  box.m_ItemSpace = 4.0f;
  // The root and the catcher lie at depths 18 and 19, under the items at 20, so the entries get
  // their touches first.
  box.m_Root = &Widget<UIWidget>(Child(combo, "Root"), 1440, 960, 18);
  box.m_ColliderWidgetOnScreen = &Widget<UIWidget>(Child(combo, "Catcher"), 10, 10, 19);
  return box;
}

void BuildFilter(const engine::TemplateNode& frame, UI_Chatting& window) {
  const engine::Vector3 at{420, 60, 0};
  // This widget is the one whose alpha and active state Show and Hide change, so all parts of the
  // panel have to be its children.
  engine::TemplateNode node = Child(frame, "Filter", at);
  node.Add<UIPanel>().set_depth(54);
  UI_ChattingFilter& filter = node.Add<UI_ChattingFilter>();
  filter.m_Root = &Widget<UIWidget>(node, 520, 600, 1);
  // The whole screen outside the panel closes it.
  engine::TemplateNode background = Child(node, "Background", {-at.x, -at.y, 0});
  // The panel is placed off the middle, so the background is moved back by the same amount to
  // cover the screen. Its depth of 0 keeps it behind the rows, the slider and the buttons.
  Collider(Widget<UIWidget>(background, 1440, 960, 0));
  // The handler is given as a string, which the compiler does not check; the name has to match the
  // one listed in the class's ENGINE_METHODS.
  EventDelegate::Add(background.Add<UIButton>().onClick, EventDelegate(&filter, "OnClickClose"));
  // The height of 300 is the base UI_ChattingFilter::Init measures; changing it shifts the size
  // for every number of rows.
  filter.m_Frame = &Widget<UISprite>(Child(node, "Frame"), 500, 300, 2);
  engine::TemplateNode grid = Child(node, "Grid", {0, 180, 0});
  UIGrid& g = grid.Add<UIGrid>();
  g.arrangement = UIGrid::Arrangement::Vertical;
  // Rows are 64 high, which leaves 6 between them. Setup uses this same value to grow the frame
  // and to place the rows below the grid.
  g.cellHeight = 70.0f;
  g.sorting = UIGrid::Sorting::Alphabetic;
  filter.m_Grid = &g;
  // The name sorts before the copies' "01.contents" and so keeps the template, which serves as the
  // first row, at the top.
  engine::TemplateNode row = Child(grid, "00.contents");
  Collider(Widget<UISprite>(row, 460, 64, 4));
  UI_ChattingFilterContent& content =
      row.Add<UI_ChattingFilterContent>();  // takes the row's touches
  // The order of the three sprites below is the index Draw sets: 0 for kCheckOff, 1 for kCheckOn,
  // 2 for kCheckOtherTab. Reordering one side alone shows the wrong mark.
  engine::TemplateNode check = Child(row, "Check", {-200, 0, 0});
  Widget<UISprite>(check, 40, 40, 5);
  // Off, on, and on in another tab.
  content.m_Check =
      &SpriteStates(check, {"icon_chat_check_off", "icon_chat_check_on", "icon_chat_check_other"});
  content.m_Name = &Widget<UILabel>(Child(row, "Name", {-40, 0, 0}), 260, 34, 5);
  // The button lies above the row's own collider, so touching it opens the channel or block list
  // popup instead of toggling the row.
  engine::TemplateNode button =
      ClickButton(row, "Btn", {160, 0, 0}, 130, 56, 6, content, "OnClickButton");
  content.m_Button = &button.object();
  content.m_ButtonLabel = &Widget<UILabel>(Child(button, "Label"), 120, 30, 7);
  filter.m_RowTemplate = &content;
  // The heights of this row and the transparency row are only starting values: Setup moves the
  // active ones under the last grid row and keeps their x.
  engine::TemplateNode font = Child(node, "FontSize", {0, -160, 0});
  filter.m_FontSizeRow = &font.object();
  ClickButton(font, "Btn_FontSize", {150, 0, 0}, 130, 56, 5, filter, "OnClickFontSize");
  filter.m_FontSizeLabel = &Widget<UILabel>(Child(font, "Label", {-60, 0, 0}), 200, 34, 5);
  engine::TemplateNode transparency = Child(node, "Transparency", {0, -240, 0});
  filter.m_TransparencyRow = &transparency.object();
  engine::TemplateNode slider = Child(transparency, "Slider", {-40, 0, 0});
  UISprite& back = Widget<UISprite>(slider, 300, 30, 5);
  Collider(back);
  UISlider& s = slider.Add<UISlider>();
  s.backgroundWidget = &back;
  s.foregroundWidget = &Widget<UISprite>(Child(slider, "Fill"), 300, 30, 6);
  // The slider reports each change while it is dragged, which lets the window show the new
  // transparency before the panel is closed.
  EventDelegate::Add(s.onChange, EventDelegate(&filter, "OnSliderChange"));
  filter.m_Slider = &s;
  filter.m_TransparencyLabel =
      &Widget<UILabel>(Child(transparency, "Label", {180, 0, 0}), 90, 34, 5);
  window.m_Filter = &filter;
}

void BuildInput(const engine::TemplateNode& frame, UI_Chatting& window) {
  engine::TemplateNode node = Child(frame, "Input", {0, -400, 0});
  Widget<UIWidget>(node, kWidth, 80, 4);
  UI_ChattingInput& input = node.Add<UI_ChattingInput>();
  input.m_Disable = &node.Add<UIDisable>();
  // Both layouts cover the same span, so changing the mode moves nothing else. The single field
  // runs from -510 to 390; the target takes -510 to -290 and its message -270 to 390.
  engine::TemplateNode single = Child(node, "Single");
  input.m_SingleRoot = &single.object();
  input.m_SingleInput = &InputField(single, "Message", -60, 900);
  engine::TemplateNode pair = Child(node, "Double");
  input.m_DoubleRoot = &pair.object();
  input.m_TargetInput = &InputField(pair, "Target", -400, 220);
  input.m_MessageInput = &InputField(pair, "Message", 60, 660);
  // Only the two message fields submit; the return key in the target field sends nothing.
  EventDelegate::Add(input.m_SingleInput->onSubmit, EventDelegate(&input, "OnSubmit"));
  EventDelegate::Add(input.m_MessageInput->onSubmit, EventDelegate(&input, "OnSubmit"));
  engine::TemplateNode send =
      ClickButton(node, "Btn_Send", {580, 0, 0}, 200, 70, 6, input, "OnClickSend");
  input.m_SendLabel = &Widget<UILabel>(Child(send, "Label"), 120, 34, 7);
  // The price shares its parent with the send label, which UpdateState relies on when it works out
  // the label's place from the icon's local x.
  engine::TemplateNode price = Child(send, "Price", {60, 0, 0});
  Widget<UISprite>(price, 36, 36, 7);
  input.m_PriceIcon = &price.Add<UIIcon>();
  input.m_PriceLabel = &Widget<UILabel>(Child(send, "PriceLabel", {60, -24, 0}), 60, 24, 8);
  window.m_Input = &input;
  // At x -600 and 180 wide, the combo box ends at -510, just where the fields begin.
  window.m_ComboBox = &InputCombo(node, {-600, 0, 0}, 8);
}

void BuildChatting(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("UI_Chatting").Layer(kUILayer);
  root.Add<UIPanel>().set_depth(40);
  UI_Chatting& window = root.Add<UI_Chatting>();
  window.m_Root = &Widget<UIWidget>(root, 1440, 960, 0);
  engine::TemplateNode black = Child(root, "BlackBG");
  window.m_BlackBG = &Widget<UIWidget>(black, 1440, 960, 0);
  window.m_BlackBG->set_alpha(0.0f);
  Collider(*window.m_BlackBG);
  EventDelegate::Add(black.Add<UIButton>().onClick, EventDelegate(&window, "OnClickBlackBG"));
  engine::TemplateNode safe = Child(root, "SafeArea");
  window.m_SafeAreaRoot = &Widget<UIWidget>(safe, 1440, 960, 0);

  // The frame starts at its hidden place, so the window is off screen until it is moved in.
  engine::TemplateNode frame = Child(safe, "Frame", {0, kInactiveY, 0});
  frame.Add<UIPanel>().set_depth(41);
  window.m_Frame = &Widget<UIWidget>(frame, kWidth, kFrameHeight, 1);
  Collider(*window.m_Frame);  // touches on the frame are the window's own
  // The resting places and the two animations below take the same constants; if they differed, the
  // frame would jump between a moved and a directly set position.
  window.m_ActivePosition = {0, kActiveY, 0};
  window.m_InactivePosition = {0, kInactiveY, 0};
  FlitterMiniContainer& ani = frame.Add<FlitterMiniContainer>();
  ani.m_TweenAnimDataList = {Move("Show", kActiveY), Move("Hide", kInactiveY)};
  window.m_ChattingAni = &ani;
  // Only the frame's image hangs under this widget, so fading it leaves the text, the tabs and the
  // input fully visible.
  engine::TemplateNode transparency = Child(frame, "Transparency");
  window.m_TransparencyRoot = &Widget<UIWidget>(transparency, kWidth, kFrameHeight, 1);
  window.m_FrameImage = &Widget<UISprite>(Child(transparency, "Image"), kWidth, kFrameHeight, 2);

  // NOLINTBEGIN(bugprone-swapped-arguments): the place, then the height
  window.m_BroadCastingWindow =
      &TextArea(frame, "Broadcast", 380, static_cast<int>(window.m_BroadCastingMinimumHeight), 22);
  // NOLINTEND(bugprone-swapped-arguments)
  engine::TemplateNode tabs = Child(frame, "Tabs", {-480, 300, 0});
  window.m_TabGroup = &tabs.object();
  engine::TemplateNode grid = Child(tabs, "Grid");
  UIGrid& g = grid.Add<UIGrid>();
  // Counting from the group's x of -480, the sixth tab is centred at 270 and ends at 340, clear of
  // the default tabs button, which begins at 435.
  g.cellWidth = 150.0f;
  g.sorting = UIGrid::Sorting::Alphabetic;
  window.m_TabGrid = &g;
  // The grid sorts by name, which is the number's order only for single digits: with more than ten
  // tabs, "Tab_10" would come before "Tab_2".
  for (int i = 0; i < kTabs; ++i) {
    engine::TemplateNode tab = Child(grid, "Tab_" + std::to_string(i));
    Collider(Widget<UISprite>(tab, 140, 60, 5));
    UIChattingTab& button = tab.Add<UIChattingTab>();  // takes the tab's touches and presses
    button.m_Sprite = &SpriteStates(tab, {"btn_chat_tab_off", "btn_chat_tab_on"});
    button.m_Label = &Widget<UILabel>(Child(tab, "Label"), 130, 32, 6);
  }
  ClickButton(tabs, "Btn_DefaultTabs", {960, 0, 0}, 90, 60, 5, window, "OnClickDefaultTabs");
  // The chat area ends where the tab row begins (the tabs are 60 high about y 300).
  window.m_ChattingWindow = &TextArea(frame, "Chat", 5, 530, 24);
  engine::TemplateNode toggle = ClickButton(frame, "Btn_Broadcast", {650, 380, 0}, 70, 50, 5,
                                            window, "OnClickBroadcastToggle");
  // State 1 while the window is full size.
  window.m_Arrow = &SpriteStates(toggle, {"btn_chat_arrow_up", "btn_chat_arrow_down"});
  ClickButton(frame, "Btn_Option", {650, 300, 0}, 70, 60, 5, window, "OnClickOption");
  engine::TemplateNode help =
      ClickButton(frame, "Btn_Help", {560, 300, 0}, 60, 60, 5, window, "OnClickHelp");
  window.m_HelpTooltipAnchor = help.object().GetComponent<UIWidget>();
  BuildInput(frame, window);
  BuildFilter(frame, window);

  // The tab panel has the highest depth, so it covers the options panel and the combo box too. Its
  // background spans the frame only, not the whole screen.
  engine::TemplateNode modify = Child(frame, "TabModify");
  modify.Add<UIPanel>().set_depth(55);
  UIChattingTabModify& panel = modify.Add<UIChattingTabModify>();
  engine::TemplateNode background = Child(modify, "Background");
  panel.m_Background = &Widget<UIWidget>(background, kWidth, kFrameHeight, 0);
  Collider(*panel.m_Background);
  EventDelegate::Add(background.Add<UIButton>().onClick,
                     EventDelegate(&panel, "OnClickBackground"));
  engine::TemplateNode panelFrame = Child(modify, "Frame");
  // The lower button reaches down to -100 and the frame to -110, so another button needs a taller
  // frame.
  panel.m_Frame = &Widget<UISprite>(panelFrame, 300, 220, 2);
  panel.m_Name = &Widget<UILabel>(Child(panelFrame, "Name", {0, 70, 0}), 260, 34, 3);
  ClickButton(panelFrame, "Btn_Rename", {0, 0, 0}, 240, 60, 3, panel, "OnClickRename");
  ClickButton(panelFrame, "Btn_Delete", {0, -70, 0}, 240, 60, 3, panel, "OnClickDelete");
  window.m_TabModify = &panel;

  // The notice hangs on the root because the frame is off screen while the window is closed, which
  // is just when the notice is needed.
  engine::TemplateNode notice = Child(root, "Notification");
  notice.Add<UIPanel>().set_depth(45);
  UI_ChattingNotification& line = notice.Add<UI_ChattingNotification>();
  engine::TemplateNode noticeFrame = Child(notice, "Frame");
  line.m_Frame = &Widget<UISprite>(noticeFrame, 700, 50, 1);
  Collider(*line.m_Frame);
  EventDelegate::Add(noticeFrame.Add<UIButton>().onClick, EventDelegate(&line, "OnClick"));
  // The text is a child of the faded frame, so one tween on the frame's alpha fades both.
  line.m_Text = &Widget<UILabel>(Child(noticeFrame, "Text"), 680, 36, 2);
  window.m_Notification = &line;
}

}  // namespace

void RegisterUI_ChattingTemplate() {
  // Registers the builder under the path held by ChattingManagerComponent, so that both sides use
  // one constant; this has to run before the window is first made from that path.
  engine::TemplateRegistry::Register(ChattingManagerComponent::kWindowPath, BuildChatting);
}
