// The profile popup's template ("Prefabs/POPUP/POPUP_Profile"): the tabs (information, badge
// missions), the information tab with the player's lines, key card, emblem, season badge, the
// action buttons (own: introduction, nickname, badge edit; other: add friend, whisper) and the
// badge board with its page tabs and editor; and the season badge, introduction and badge
// information panels drawn above it.
#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "kvl/data/EnumNames.h"
#include "screens/social/POPUP_Profile.h"
#include "screens/social/SocialScreensPort.h"
#include "screens/social/UIPopupProfileSeasonBadge.h"
#include "screens/social/UIProfileBadge.h"
#include "ui/ComboTemplateParts.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIComboBoxItem.h"
#include "ui/UIPressingCallback.h"

namespace {

using namespace template_parts;

// Surface size of the badge board. The clip region and the background collider are both made from
// it, so a badge can be dropped on exactly the area where it can be seen. The page tabs take their
// height from it too.
constexpr float kBoardWidth = 640.0f;
constexpr float kBoardHeight = 360.0f;

// Puts a 28-high label under a button as its child "Label" and gives it a LocalizeText with the
// key, so the words come from the text tables and not from this code. The depth has to be above
// the button's own; the callers pass the button's depth plus one.
UILabel& Caption(const engine::TemplateNode& button, const char* key, int width, int depth) {
  UILabel& label = Widget<UILabel>(Child(button, "Label"), width, 28, depth);
  label.gameObject().AddComponent<LocalizeText>().m_Key = key;
  return label;
}

// A badge widget: the icon's sprite and the season line under it.
UI_Badge& Badge(const engine::TemplateNode& node, int size, int depth) {
  UI_Badge& badge = node.Add<UI_Badge>();
  engine::TemplateNode icon = Child(node, "Icon");
  badge.m_sprBadge = &Widget<UISprite>(icon, size, size, depth);
  badge.m_iconBadge = &icon.Add<UIIcon>();
  // The season line hangs 12 below the icon's lower edge: for size 80 its centre is at -40 - 12 =
  // -52, for size 140 at -82. It is 40 wider than the icon and one depth above it.
  badge.m_lblSeason = &Widget<UILabel>(Child(node, "Season", {0, -size * 0.5f - 12.0f, 0}),
                                       size + 40, 22, depth + 1);
  return badge;
}

// Builds one tab with an off and an on sprite and appends it to the manager, so the order of the
// calls is the order of the tabs. With a null key no LocalizeText is added and the caller writes
// the name itself, as the page tabs do with their numbers.
UITabButton& PlainTab(const engine::TemplateNode& parent, const std::string& name,
                      engine::Vector3 at, int width, const char* key, UITabManager& manager) {
  engine::TemplateNode node = Child(parent, name, at);
  Collider(Widget<UISprite>(node, width, 60, 6));
  UITabButton& tab = node.Add<UITabButton>();  // takes the tab's touches
  tab.m_OnOffFrames.emplace_back(
      &SpriteStates(node, {"btn_profile_tab_off", "btn_profile_tab_on"}));
  tab.m_TabName = &Widget<UILabel>(Child(node, "Name"), width - 10, 28, 7);
  if (key != nullptr) tab.m_TabName->gameObject().AddComponent<LocalizeText>().m_Key = key;
  manager.m_TabButtons.emplace_back(&tab);
  return tab;
}

// Builds a combo box with a top item and the given number of entries, named Item_0 upward. Its
// panel depth of 40 lies above the editor's 8 and the badge list's 9, so an opened combo is drawn
// over the badge rows.
UIComboBox& Combo(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                  int items) {
  engine::TemplateNode combo = Child(parent, name, at);
  combo.Add<UIPanel>().set_depth(40);
  UIComboBox& box = combo.Add<UIComboBox>();
  // The top item and the entries share this builder, so they have the same size and the same text
  // slot and differ only in name and in the field of the box that holds them.
  const auto item = [&](const std::string& itemName) -> UIComboBoxItem& {
    engine::TemplateNode node = Child(combo, itemName);
    Collider(Widget<UISprite>(node, 220, 56, 20));
    UIComboBoxItem& made = node.Add<UIComboBoxItem>();
    made.m_Text = &Widget<UILabel>(Child(node, "Text"), 210, 28, 21);
    return made;
  };
  box.m_TopItem = &item("Top");
  template_parts::ComboBacking(box);
  for (int key = 0; key < items; ++key)
    box.m_Items.emplace_back(&item("Item_" + std::to_string(key)));
  box.m_ItemSpace = 4.0f;
  // Depths inside the box go root 18, catcher 19, item sprites 20 and item texts 21, so an item
  // wins a touch over the catcher behind it.
  box.m_Root = &Widget<UIWidget>(Child(combo, "Root"), 1440, 960, 18);
  box.m_ColliderWidgetOnScreen = &Widget<UIWidget>(Child(combo, "Catcher"), 10, 10, 19);
  return box;
}

// The board: its clipped surface, the hidden badge item, the empty-page line and the page tabs.
UIProfileInfomationBadge& Board(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "Board", {280, -80, 0});
  UIProfileInfomationBadge& board = node.Add<UIProfileInfomationBadge>();
  engine::TemplateNode surface = Child(node, "Surface");
  UIPanel& panel = surface.Add<UIPanel>();
  panel.set_depth(5);
  panel.set_clipping(UIPanel::Clipping::SoftClip);
  // The region is given as centre and size: the surface shows x from -320 to 320 and y from -180
  // to 180 around its node. With a softness of zero, badges are cut sharply at that edge.
  panel.set_baseClipRegion({0, 0, kBoardWidth, kBoardHeight});
  panel.set_clipSoftness({0, 0});
  board.m_panel = &panel;
  // What a released badge lands on.
  Collider(Widget<UISprite>(Child(surface, "Background"), static_cast<int>(kBoardWidth),
                            static_cast<int>(kBoardHeight), 0));
  // The parent for placed badges lies under the clipped Surface. The item they are made from hangs
  // from the board node instead, so it is not part of the surface's content.
  engine::TemplateNode items = Child(surface, "Items");
  board.m_parentTemplate = &items.object();
  engine::TemplateNode item = Child(node, "BadgeItem");
  UIProfileInfomationBadgeInfo& info = item.Add<UIProfileInfomationBadgeInfo>();
  // The root is 90 square against the icon's 80, and the collider is made from it, so a badge can
  // also be grabbed slightly outside its picture.
  info.m_root = &Widget<UIWidget>(item, 90, 90, 1);
  info.m_boxCollider = &Collider(*info.m_root);
  info.m_badge = &Badge(Child(item, "Badge"), 80, 2);
  // Sits on the item's upper right corner. Depth 80 keeps it over the icon at 2 and the season
  // line at 3, so a tap there reaches the remove button and not the badge.
  engine::TemplateNode remove =
      ClickButton(item, "Btn_Remove", {40, 40, 0}, 32, 32, 80, info, "OnClickRemove");
  info.m_removeBtn = &remove.object();
  board.m_Template = &info;
  board.m_lblNone = &Widget<UILabel>(Child(node, "None"), 400, 30, 60);
  board.m_lblNone->gameObject().AddComponent<LocalizeText>().m_Key = "POPUP_Profile_BadgeNone";
  // The tabs sit at 360 * 0.5 + 40 = 220, above the clip edge at 180. They hang from the board
  // node because as children of the Surface they would be cut away.
  engine::TemplateNode tabs = Child(node, "Pages", {0, kBoardHeight * 0.5f + 40.0f, 0});
  UITabManager& pages = tabs.Add<UITabManager>();
  for (int i = 0; i < 5; ++i) {
    // The tabs stand at x -240, -120, 0, 120 and 240; a width of 110 leaves a gap of 10. Names and
    // captions count from 1, while positions in the manager count from 0.
    PlainTab(tabs, "Page_" + std::to_string(i + 1),
             {-240.0f + 120.0f * static_cast<float>(i), 0, 0}, 110, nullptr, pages)
        .m_TabName->set_text(std::to_string(i + 1));
  }
  board.m_tabManager = &pages;
  return board;
}

// Builds the badge editor: two combo boxes, the order button and a scrolling grid of badge cells.
// Its panel is also its m_root, so the alpha of that one panel shows or hides everything inside
// and decides whether its buttons can be tapped.
UIPopupProfileBadgeEdit& Editor(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "BadgeEdit", {-330, -80, 0});
  UIPanel& panel = node.Add<UIPanel>();
  panel.set_depth(8);
  UIPopupProfileBadgeEdit& edit = node.Add<UIPopupProfileBadgeEdit>();
  edit.m_root = &panel;
  Widget<UISprite>(Child(node, "Background"), 560, 460, 1);
  edit.m_ComboBox_Order = &Combo(node, "Order", {-150, 190, 0}, 3);
  edit.m_ComboBox_Filter = &Combo(node, "Filter", {90, 190, 0}, 3);
  // Handlers are given as strings, so renaming a method such as OnClickOrder needs the same change
  // here; the compiler does not connect the two.
  engine::TemplateNode order =
      ClickButton(node, "Btn_Order", {240, 190, 0}, 56, 56, 3, edit, "OnClickOrder");
  edit.m_sprOrder = &SpriteStates(order, {"btn_order_ascending", "btn_order_descending"});
  engine::TemplateNode list = Child(node, "List", {0, -40, 0});
  // Five columns of 104 fill the width of 520 exactly, and 360 shows three full rows and part of a
  // fourth. Panel depth 9 puts the cells over the editor's own background at 8.
  UIDraggablePanel2& rows =
      ClippedList(list, 9, 520.0f, 360.0f, UIScrollView::Movement::Vertical, 104.0f, 104.0f, 5);
  engine::TemplateNode row = Child(list, "Row");
  UIProfileBadgeEditInfo& info = row.Add<UIProfileBadgeEditInfo>();  // takes the row's touches
  engine::TemplateNode icon = Child(row, "Icon");
  Widget<UISprite>(icon, 90, 90, 3);
  info.m_iconBadge = &icon.Add<UIIcon>();
  info.m_button = &row.Add<UIButton>();
  Collider(Widget<UIWidget>(row, 96, 96, 2));
  UIPressingCallback& hold = row.Add<UIPressingCallback>();
  EventDelegate::Add(hold.onPressing, EventDelegate(&info, "OnPressing"));
  // Set after the row has its icon, button, collider and press callback, so the prefab the list
  // works from is complete.
  rows.TemplatePrefab = &row.object();
  edit.m_scrollView = &rows;
  return edit;
}

// Builds the information tab. It takes the popup as well because the handlers are split: season
// badge, introduction, add friend and whisper go to the popup, while guild, nickname and badge
// editing go to the tab component. It also appends to the popup's m_MineList and m_OtherList, so a
// second call would add further entries.
UIProfile_Infomation& Infomation(const engine::TemplateNode& frame, POPUP_Profile& popup) {
  engine::TemplateNode node = Child(frame, "Infomation");
  UIProfile_Infomation& info = node.Add<UIProfile_Infomation>();
  engine::TemplateNode root = Child(node, "Root");
  info.m_Root = &Widget<UIWidget>(root, 1240, 760, 1);
  engine::TemplateNode card = Child(root, "KeyCard", {-520, 230, 0});
  info.m_objkeyCardParent = &card.object();
  info.m_lblLevel = &Widget<UILabel>(Child(root, "Level", {-380, 300, 0}), 120, 32, 3);
  info.m_lblNickName = &Widget<UILabel>(Child(root, "NickName", {-200, 300, 0}), 260, 36, 3);
  engine::TemplateNode badgeIcon = Child(root, "SeasonBadge", {-40, 300, 0});
  Widget<UISprite>(badgeIcon, 48, 48, 3);
  info.m_iconBadge = &badgeIcon.Add<UIIcon>();
  // Lies on the same spot as the season badge icon. A known badge shows the icon; the own profile
  // shows this button when there is no icon to show.
  engine::TemplateNode seasonButton =
      ClickButton(root, "Btn_SeasonBadge", {-40, 300, 0}, 56, 56, 4, popup, "OnClickSeasonBadge");
  info.m_btnBadge = &seasonButton.object();
  // The whole link is one button with the emblem and the name as children. It reaches from -150 to
  // 150, the emblem sits at -130 and the name covers -100 to 140, so a tap on either counts.
  engine::TemplateNode guild =
      ClickButton(root, "Btn_Guild", {-260, 240, 0}, 300, 48, 3, info, "OnClickLoadGuildPage");
  engine::TemplateNode emblem = Child(guild, "Emblem", {-130, 0, 0});
  info.m_objEmblemParent = &emblem.object();
  info.m_lblGuildName = &Widget<UILabel>(Child(guild, "GuildName", {20, 0, 0}), 240, 30, 4);
  info.m_lblIntroduce = &Widget<UILabel>(Child(root, "Introduce", {-330, 150, 0}), 520, 100, 3);

  // The own profile's buttons, and the other players'.
  engine::TemplateNode mine = Child(root, "Mine");
  // One widget is the parent of the own profile's controls, so its alpha hides them and takes
  // their touches away together. A new control for the own profile belongs under this node.
  popup.m_MineList.emplace_back(&Widget<UIWidget>(mine, 1240, 760, 2));
  Caption(ClickButton(mine, "Btn_Introduce", {-80, 150, 0}, 120, 50, 4, popup, "OnClickIntroduce"),
          "POPUP_Profile_BtnIntroduce", 110, 5);
  Caption(ClickButton(mine, "Btn_ChangeNickName", {-40, 240, 0}, 60, 50, 4, info,
                      "OnClickChangeNickName"),
          "POPUP_Profile_BtnNickname", 56, 5);
  // EditOff and EditOn share the same rectangle below the board and take turns in it. Both are
  // children of Mine, so another player's profile offers neither.
  engine::TemplateNode editOff = Child(mine, "EditOff", {280, -330, 0});
  info.m_widgetEditOff = &Widget<UIWidget>(editOff, 640, 70, 2);
  Caption(ClickButton(editOff, "Btn_Edit", {220, 0, 0}, 180, 60, 4, info, "OnClickEdit"),
          "POPUP_Profile_BtnBadgeEdit", 170, 5);
  engine::TemplateNode editOn = Child(mine, "EditOn", {280, -330, 0});
  info.m_widgetEditOn = &Widget<UIWidget>(editOn, 640, 70, 2);
  Caption(ClickButton(editOn, "Btn_Reset", {-200, 0, 0}, 180, 60, 4, info, "OnClickReset"),
          "POPUP_Profile_BtnBadgeReset", 170, 5);
  Caption(ClickButton(editOn, "Btn_Cancel", {0, 0, 0}, 180, 60, 4, info, "OnClickCancel"),
          "POPUP_Profile_BtnBadgeCancel", 170, 5);
  Caption(ClickButton(editOn, "Btn_Save", {200, 0, 0}, 180, 60, 4, info, "OnClickSave"),
          "POPUP_Profile_BtnBadgeSave", 170, 5);
  engine::TemplateNode other = Child(root, "Other", {-330, 40, 0});
  popup.m_OtherList.emplace_back(&Widget<UIWidget>(other, 560, 70, 2));
  Caption(ClickButton(other, "Btn_AddFriend", {-140, 0, 0}, 220, 60, 4, popup, "OnClickAddFriend"),
          "POPUP_Profile_BtnAddFriend", 200, 5);
  Caption(ClickButton(other, "Btn_Whisper", {140, 0, 0}, 220, 60, 4, popup, "OnClickWisperFriend"),
          "POPUP_Profile_BtnWhisper", 200, 5);

  info.m_infomationBadge = &Board(root);
  // The editor covers x from -610 to -50 and the board -40 to 600, so both stay in view during
  // editing. The board hangs from the root and not from Mine, so hiding the own controls leaves it
  // visible.
  info.m_BadgeEdit = &Editor(root);
  return info;
}

// Builds the category tabs, the badge grid and the preview with its set button. The grid's panel
// depth of 21 lies between this panel's 20 and the introduction's 22.
UIPopupProfileSeasonBadge& SeasonBadgePanel(const engine::TemplateNode& frame) {
  engine::TemplateNode node = Child(frame, "SeasonBadge");
  UIPanel& root = node.Add<UIPanel>();
  root.set_depth(20);
  UIPopupProfileSeasonBadge& panel = node.Add<UIPopupProfileSeasonBadge>();
  panel.m_root = &root;
  // Keeps touches from the tab below while the panel shows.
  Collider(Widget<UISprite>(Child(node, "Background"), 1000, 700, 1));
  ClickButton(node, "Btn_Close", {460, 310, 0}, 60, 60, 5, panel, "OnClickPopupClose");
  engine::TemplateNode tabs = Child(node, "Tabs", {-100, 280, 0});
  UITabManager& manager = tabs.Add<UITabManager>();
  using C = eBADGE_CATEGORY_TYPE;
  // None comes first and is the default tab; under it badges of different categories are listed
  // together. The six tabs run from x -300 to 300 in steps of 120, so a further category would
  // land at 420.
  const C categories[] = {C::None,           C::Arena,    C::SoulTower,
                          C::TrainingCenter, C::ArenaLab, C::CrackRaid};
  for (size_t i = 0; i < std::size(categories); ++i) {
    // The node name is made from the category's enum text, for example Tab_Arena. The tests find
    // the tabs by these names, so changing the enum text changes their paths.
    engine::TemplateNode tab = Child(tabs, "Tab_" + KVL::EnumText::ToString(categories[i]),
                                     {-300.0f + 120.0f * static_cast<float>(i), 0, 0});
    Collider(Widget<UISprite>(tab, 110, 56, 6));
    UIPopupProfileSeasonBadgeTab& button = tab.Add<UIPopupProfileSeasonBadgeTab>();
    button.m_Badge_Category_Type = categories[i];
    button.m_OnOffFrames.emplace_back(
        &SpriteStates(tab, {"btn_profile_badge_tab_off", "btn_profile_badge_tab_on"}));
    button.m_TabName = &Widget<UILabel>(Child(tab, "Name"), 100, 26, 7);
    button.m_IsDefaultSelected = i == 0;
    manager.m_TabButtons.emplace_back(&button);
  }
  panel.m_tabManager = &manager;
  engine::TemplateNode list = Child(node, "List", {-150, -40, 0});
  UIDraggablePanel2& rows =
      ClippedList(list, 21, 640.0f, 520.0f, UIScrollView::Movement::Vertical, 128.0f, 128.0f, 5);
  engine::TemplateNode row = Child(list, "Row");
  UIProfileSeasonBadgeInfo& info = row.Add<UIProfileSeasonBadgeInfo>();
  engine::TemplateNode icon = Child(row, "Icon");
  Widget<UISprite>(icon, 100, 100, 3);
  info.m_iconBadge = &icon.Add<UIIcon>();
  // A cell has two faces of equal size, each with its own button: this one selects, the other
  // shows a mark and unselects. The visible face decides what a tap does, so the two must not be
  // shown together.
  engine::TemplateNode unselected = Child(row, "Unselected");
  info.m_widgetPreview = &Widget<UIWidget>(unselected, 120, 120, 2);
  ClickButton(unselected, "Btn_Select", {}, 120, 120, 4, info, "OnClickSelect");
  engine::TemplateNode selected = Child(row, "Selected");
  info.m_widgetSelect = &Widget<UIWidget>(selected, 120, 120, 2);
  Widget<UISprite>(Child(selected, "Mark"), 120, 120, 5);
  ClickButton(selected, "Btn_UnSelect", {}, 120, 120, 6, info, "OnClickUnSelect");
  rows.TemplatePrefab = &row.object();
  panel.m_scrollView = &rows;
  engine::TemplateNode preview = Child(node, "Preview", {330, -40, 0});
  // Icon, name and description are children of this widget, so its alpha hides the preview as a
  // whole.
  panel.m_widgetPreview = &Widget<UIWidget>(preview, 300, 520, 2);
  engine::TemplateNode previewIcon = Child(preview, "Icon", {0, 150, 0});
  Widget<UISprite>(previewIcon, 120, 120, 3);
  panel.m_iconBadge = &previewIcon.Add<UIIcon>();
  panel.m_lblBadgeName = &Widget<UILabel>(Child(preview, "Name", {0, 40, 0}), 280, 32, 3);
  panel.m_lblBadgeDesc = &Widget<UILabel>(Child(preview, "Desc", {0, -40, 0}), 280, 80, 3);
  // The set button stays outside the preview: with nothing selected it still sends (none).
  engine::TemplateNode set =
      ClickButton(node, "Btn_Set", {330, -290, 0}, 220, 64, 4, panel, "OnClickSetBadge");
  // No key is given here, unlike with Caption: the wording changes between setting and unsetting,
  // and the panel writes the key through the LocalizeText kept below.
  UILabel& setLabel = Widget<UILabel>(Child(set, "Label"), 200, 30, 5);
  panel.m_lblBadgeSetBtn = &setLabel.gameObject().AddComponent<LocalizeText>();
  return panel;
}

// Builds the introduction editor, above the season badge panel and its grid. The character limit
// and the text of the MaxWord line are not fixed here; they are filled in at run time.
UIPopupProfileIntroduce& IntroducePanel(const engine::TemplateNode& frame) {
  engine::TemplateNode node = Child(frame, "Introduce");
  UIPanel& panel = node.Add<UIPanel>();
  panel.set_depth(22);
  UIPopupProfileIntroduce& intro = node.Add<UIPopupProfileIntroduce>();
  intro.m_root = &panel;
  Collider(Widget<UISprite>(Child(node, "Frame"), 760, 420, 1));
  intro.m_lblMaxWord = &Widget<UILabel>(Child(node, "MaxWord", {0, 160, 0}), 600, 30, 3);
  engine::TemplateNode input = Child(node, "Input", {0, 20, 0});
  Collider(Widget<UISprite>(input, 640, 200, 3));
  UIInput& field = input.Add<UIInput>();
  UILabel& text = Widget<UILabel>(Child(input, "Label"), 620, 180, 4);
  // Long text is shrunk to fit the 620 by 180 box, so it does not run over the frame.
  text.set_overflowMethod(UILabel::Overflow::ShrinkContent);
  field.label = &text;
  intro.m_input = &field;
  ClickButton(node, "Btn_Close", {350, 180, 0}, 56, 56, 5, intro, "OnClickClose");
  Caption(ClickButton(node, "Btn_Confirm", {0, -150, 0}, 220, 64, 4, intro, "OnClickConfirm"),
          "COMMON_OK", 200, 5);
  return intro;
}

// Has the highest panel depth of the three side panels (20, 22 and 24), so it is drawn over the
// other two.
UIPopupProfileBadgeInfo& BadgeInfoPanel(const engine::TemplateNode& frame) {
  engine::TemplateNode node = Child(frame, "BadgeInfo");
  UIPanel& panel = node.Add<UIPanel>();
  panel.set_depth(24);
  UIPopupProfileBadgeInfo& info = node.Add<UIPopupProfileBadgeInfo>();
  info.m_root = &panel;
  Collider(Widget<UISprite>(Child(node, "Background"), 640, 520, 1));
  info.m_lblTitle = &Widget<UILabel>(Child(node, "Title", {0, 220, 0}), 560, 34, 3);
  info.m_badge = &Badge(Child(node, "Badge", {0, 100, 0}), 140, 3);
  info.m_lblBadgeName = &Widget<UILabel>(Child(node, "Name", {0, -20, 0}), 560, 32, 3);
  info.m_lblBadgeDesc = &Widget<UILabel>(Child(node, "Desc", {0, -90, 0}), 560, 80, 3);
  info.m_lblStartDate = &Widget<UILabel>(Child(node, "Date", {0, -170, 0}), 560, 28, 3);
  info.m_btnPrev =
      &ClickButton(node, "Btn_Prev", {-290, 0, 0}, 56, 100, 5, info, "OnClickPrev").object();
  info.m_btnNext =
      &ClickButton(node, "Btn_Next", {290, 0, 0}, 56, 100, 5, info, "OnClickNext").object();
  ClickButton(node, "Btn_Close", {290, 230, 0}, 56, 56, 5, info, "OnClickClose");
  return info;
}

// Puts the popup together. The information tab's body is built before the tabs because its tab
// button needs it, and the information tab is added to the manager before the badge missions. The
// side panels get their place above the tabs from their panel depths, not from being built last.
void BuildProfile(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_Profile>(b, POPUP_Profile::kPopupName, 1300, 860);
  ClickButton(frame, "Btn_Close", {610, 400, 0}, 70, 70, 6, popup, "OnCloseClicked");
  engine::TemplateNode tabs = Child(frame, "Tabs", {-400, 400, 0});
  UITabManager& manager = tabs.Add<UITabManager>();
  popup.m_TabManager = &manager;
  UIProfile_Infomation& info = Infomation(frame, popup);
  popup.m_Infomation = &info;
  engine::TemplateNode mission = Child(frame, "BadgeMission");
  // The mission body comes from its own template if that is registered. Otherwise a plain body is
  // added to the mission node, so the tab still has something to switch to.
  engine::GameObject* missionBody =
      engine::TemplateRegistry::Contains(SocialScreensPort::kBadgeMissionTemplate)
          ? b.Instance(SocialScreensPort::kBadgeMissionTemplate, mission.transform())
          : nullptr;
  popup.m_BadgeMission = missionBody != nullptr ? missionBody->GetComponent<UITabButtonBodyBase>()
                                                : &mission.Add<UITabButtonBodyBase>();
  UITabButton& infoTab =
      PlainTab(tabs, "Tab_Infomation", {0, 0, 0}, 240, "POPUP_Profile_TabInfomation", manager);
  infoTab.m_Body = &info;
  infoTab.m_IsDefaultSelected = true;
  PlainTab(tabs, "Tab_BadgeMission", {260, 0, 0}, 240, "POPUP_Profile_TabBadgeMission", manager)
      .m_Body = popup.m_BadgeMission;
  popup.m_seasonBadge = &SeasonBadgePanel(frame);
  popup.m_introduce = &IntroducePanel(frame);
  popup.m_badgeInfo = &BadgeInfoPanel(frame);
}

}  // namespace

// Records the builder under the popup's prefab path and builds nothing yet, so it has to run
// before the popup is first loaded. Path and root both use kPopupName and so stay in step.
void RegisterPOPUP_ProfileTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_Profile::kPopupName),
                                     BuildProfile);
}
