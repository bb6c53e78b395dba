// UI_Menu's template: the page background, the back, settings and home buttons, the currency
// slots, the post and chat buttons, the effect panel and the notice line.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITexture.h"
#include "screens/home/UIPostAlarm.h"
#include "screens/home/UI_Menu.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipMessage.h"

namespace {

using namespace template_parts;

// The handler is bound by name, so the name must be one the target exposes: for the bar, the
// ENGINE_METHODS list in UI_Menu.h. Renaming a handler means changing both places.
UIButton& Button(const engine::TemplateNode& node, engine::Component& target, const char* method) {
  UIButton& button = node.Add<UIButton>();
  EventDelegate::Add(button.onClick, EventDelegate(&target, method));
  return button;
}

// One currency slot, named so that the table keeps the slots in their order.
void BuildPoint(const engine::TemplateNode& table, int index) {
  // Gives "0.Point" to "3.Point". Compared as text, these sort correctly only while the index has
  // one digit: "10.Point" would come before "2.Point".
  engine::TemplateNode node = Child(table, std::to_string(index) + ".Point");
  UIMenuPoint& slot = node.Add<UIMenuPoint>();
  // The slot's touch area is its icon: a hold there is passed on to the slot, which opens the
  // point's tooltip at its frame. The frame itself lets touches through to the page below.
  slot.m_Frame = &Widget<UISprite>(node, 260, 56, 1);
  engine::TemplateNode icon = Child(node, "Icon", {-100, 0, 0});
  Collider(Widget<UISprite>(icon, 48, 48, 2));
  icon.Add<UIButton>();
  EventDelegate::Add(icon.Get<UIButton>()->onClick, EventDelegate(&slot, "OnIconClicked"));
  icon.Add<TooltipMessage>().m_TooltipObjectTarget = &node.object();
  slot.m_Icon = &icon.Add<UIIcon>();
  slot.m_PointText = &Widget<UILabel>(Child(node, "Text", {10, 0, 0}), 140, 40, 3);
  engine::TemplateNode add = Child(node, "AddBtn", {110, 0, 0});
  Collider(Widget<UISprite>(add, 44, 44, 3));
  // The target is the slot, not the menu, so each slot handles the tap on its own add button.
  Button(add, slot, "OnClickedAdd");
  slot.m_PointAddBtn = &add.object();
  // Centred at -40 and 28 high, it spans -54 to -26 and tucks 2 units under the 56-high frame,
  // whose lower edge is at -28.
  engine::TemplateNode sub = Child(node, "SubFrame", {0, -40, 0});
  slot.m_SubFrame = &Widget<UISprite>(sub, 200, 28, 2);
  engine::TemplateNode subIcon = Child(sub, "SubIcon", {-80, 0, 0});
  Widget<UISprite>(subIcon, 24, 24, 3);
  UISpriteMulti& multi = subIcon.Add<UISpriteMulti>();
  // Entry 0 is the time icon and entry 1 the event icon; code that picks a sprite by index relies
  // on this order.
  multi.m_SpriteDataList = {{.m_SpriteName = "icon_time"}, {.m_SpriteName = "icon_event"}};
  slot.m_SubIcon = &multi;
  slot.m_SubText = &Widget<UILabel>(Child(sub, "SubText", {10, 0, 0}), 150, 24, 3);
  slot.m_IconAlarm = &Widget<UISprite>(Child(node, "IconAlarm", {-120, 20, 0}), 20, 20, 4);
  slot.m_DropdownIcon = &Widget<UISprite>(Child(node, "Dropdown", {120, -20, 0}), 20, 20, 4);
}

// Builds the node tree and fills in each reference that UI_Menu lists in ENGINE_REFS. A new entry
// there needs its node and assignment here.
void BuildMenu(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("UI_Menu").Layer(kUILayer);
  UIPanel& all = root.Add<UIPanel>();
  all.set_depth(50);
  UI_Menu& menu = root.Add<UI_Menu>();
  menu.m_All = &all;

  engine::TemplateNode background = Child(root, "PageBG");
  UIPanel& backgroundPanel = background.Add<UIPanel>();
  // The background has a panel of its own, below the bar's 50, so its alpha is set apart from the
  // bar's: a page without an attribute record hides the bar but keeps the background.
  backgroundPanel.set_depth(-100);
  menu.m_panelPageBG = &backgroundPanel;
  menu.m_RootPageBG = &Widget<UIWidget>(background, 1440, 960, 0);
  engine::TemplateNode image = Child(background, "Image");
  Widget<UITexture>(image, 1440, 960, 1);
  menu.m_PageBG = &image.Add<WQYarrow_ImageLoader>();

  engine::TemplateNode back = Child(root, "BtnBack", {-650, 420, 0});
  menu.m_BtnBack = &Widget<UISprite>(back, 100, 80, 10);
  Collider(*menu.m_BtnBack);
  Button(back, menu, "OnClickBackPage");
  menu.m_Gudie_BackBtn = &back.object();
  // Shares its place with the back button. The page flags show one or the other through alpha, as
  // on PAGE_Main (settings) and PAGE_Friend (back), so the two must be moved together.
  engine::TemplateNode setting = Child(root, "BtnSetting", {-650, 420, 0});
  menu.m_BtnSetting = &Widget<UISprite>(setting, 100, 80, 10);
  Collider(*menu.m_BtnSetting);
  Button(setting, menu, "OnGameOptionClicked");
  engine::TemplateNode toMain = Child(root, "BtnBacktoTheMain", {-540, 420, 0});
  menu.m_BtnBacktoTheMain = &Widget<UISprite>(toMain, 100, 80, 10);
  Collider(*menu.m_BtnBacktoTheMain);
  Button(toMain, menu, "OnBacktoTheMainClick");

  engine::TemplateNode points = Child(root, "PointTable", {-200, 420, 0});
  UITable& table = points.Add<UITable>();
  // Zero sets no column limit, which keeps the slots in a single row.
  table.columns = 0;
  table.padding = {10, 0};
  menu.m_PointTable = &table;
  for (int i = 0; i < 4; ++i) BuildPoint(points, i);

  engine::TemplateNode post = Child(root, "BtnPost", {560, 420, 0});
  Collider(Widget<UISprite>(post, 80, 80, 10));
  Button(post, menu, "OnPostClicked");
  engine::TemplateNode postAlarm = Child(post, "Alarm", {30, 30, 0});
  UIPostAlarm& mark = postAlarm.Add<UIPostAlarm>();
  mark.m_Icon = &Widget<UISprite>(Child(postAlarm, "Icon"), 24, 24, 11);
  mark.m_NewLabelAnim = &Child(postAlarm, "New").object();
  menu.m_PostAlarm = &mark;
  engine::TemplateNode postMessage = Child(root, "PostMessage", {460, 340, 0});
  menu.m_PostMessage = &Widget<UISprite>(postMessage, 300, 60, 12);
  Collider(*menu.m_PostMessage);
  Button(postMessage, menu, "OnPostMessageClicked");
  engine::TemplateNode postText = Child(postMessage, "Text");
  Widget<UILabel>(postText, 280, 40, 13);
  menu.m_lblPostMessage = &postText.Add<LocalizeText>();

  engine::TemplateNode chat = Child(root, "ChattingBtn", {-650, -400, 0});
  Collider(Widget<UISprite>(chat, 90, 90, 10));
  menu.m_ChattingBtn = &chat.object();
  menu.m_ChattingIconBackGround = &Widget<UISprite>(Child(chat, "IconBackGround"), 90, 90, 9);
  engine::TemplateNode raid = Child(root, "RaidRequestAlarm", {-550, -400, 0});
  Widget<UIWidget>(raid, 80, 80, 10);
  menu.m_RaidRequestAlarm = &raid.object();

  engine::TemplateNode effects = Child(root, "EffectPanel");
  UIPanel& effectPanel = effects.Add<UIPanel>();
  effectPanel.set_depth(60);
  menu.m_EffectPanel = &effectPanel;

  engine::TemplateNode notify = Child(root, "Notify", {0, 330, 0});
  UIPanel& notifyPanel = notify.Add<UIPanel>();
  notifyPanel.set_depth(70);
  menu.m_NotifyPanel = &notifyPanel;
  // The text sizes itself to the message; the icon stands left of it and the frame wraps both.
  // They are anchored when the banner comes up, not every frame.
  engine::TemplateNode notifyFrame = Child(notify, "Frame");
  engine::TemplateNode notifyIcon = Child(notify, "Icon");
  // The offset of 30 centres the whole banner, not the text: the frame reaches 90 past the text on
  // the left and 30 on the right. A 200-wide text spans -70 to 130, its frame -160 to 160.
  engine::TemplateNode notifyText = Child(notify, "Text", {30, 0, 0});
  UILabel& text = Widget<UILabel>(notifyText, 780, 50, 3);
  text.mMaxWidthWhenResizeFreely = 780;
  text.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  menu.m_NotifyText = &text;
  engine::Transform* textRect = &notifyText.object().transform();
  UISprite& icon = Widget<UISprite>(notifyIcon, 56, 56, 2);
  // Both sides hang on the text's left edge (0.0), giving 70 - 14 = 56 units of width and a gap of
  // 14 before the text.
  icon.leftAnchor.Set(textRect, 0.0f, -70);
  icon.rightAnchor.Set(textRect, 0.0f, -14);
  icon.bottomAnchor.Set(textRect, 0.5f, -28);
  icon.topAnchor.Set(textRect, 0.5f, 28);
  // The message must be set before the icon and frame are enabled; a text changed later would
  // resize the label without moving them.
  icon.updateAnchors = UIRect::AnchorUpdate::OnEnable;
  menu.m_NotifyIcon = &notifyIcon.Add<UIIcon>();
  UISprite& frame = Widget<UISprite>(notifyFrame, 900, 70, 1);
  // Offsets run left, bottom, right, top. The frame is the label's width plus 120, and its left
  // edge lies 20 beyond the icon's.
  frame.SetAnchor(textRect, -90, -10, 30, 10);
  frame.updateAnchors = UIRect::AnchorUpdate::OnEnable;
  menu.m_NotifyFrame = &frame;
}

}  // namespace

void RegisterUI_MenuTemplate() {
  // The path must stay the one the shell makes the bar from, and be registered before the first
  // change to PAGE_Main.
  engine::TemplateRegistry::Register("Prefabs/UI/UI_Menu", BuildMenu);
}
