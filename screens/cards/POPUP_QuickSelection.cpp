/*
 * Opens a picker over a caller's cards or equipment, narrows it by grade tabs and reports taps
 * through callbacks. An Open call packs its arguments into one record for PopupManager; Init reads
 * that record back, wires the list rows and builds the tabs, and Begin starts the tab manager.
 * Selecting a tab sets mCurrentGrade and runs Refresh, which refills the shown lists that the row
 * drawing and Step read. Those lists point into the record, so they hold only while its vectors
 * stay unchanged. The template half builds the object tree that Init works on.
 */
#include "screens/cards/POPUP_QuickSelection.h"

#include <algorithm>
#include <set>
#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "screens/cards/UICardListItem.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/UIIcon.h"

// ---- the popup

namespace {

// Fills the fields common to the three openers. The opener still has to set m_SelectionType, which
// starts as CardMiddle, and the callback pair of that same type, since the row code looks only at
// the pair that matches the type.
std::unique_ptr<PopupQuickSelectionProperty> MakeRecord(
    bool multi_select, std::string title, std::string bottom_message, std::string tooltip,
    std::vector<CardPairDataInfo> cards, POPUP_QuickSelection::eShowTabButtonType tabs,
    delegatePopupCallback closed) {
  auto record = std::make_unique<PopupQuickSelectionProperty>();
  record->m_MultiSelect = multi_select;
  record->m_Title = std::move(title);
  record->m_BottomMessage = std::move(bottom_message);
  record->m_HelpTooltip = std::move(tooltip);
  record->m_CardPairList = std::move(cards);
  record->m_ShowTabButtonType = tabs;
  record->m_Callback = std::move(closed);
  return record;
}

}  // namespace

// The selected callback decides what a tap does: if one is set, the popup stays open until
// something closes it; if it is empty, a tap closes the popup. The checked callback may be empty
// too, and then items are drawn without the caller's marks.
void POPUP_QuickSelection::OpenPopupMiddle(bool multi_select, std::string title,
                                           std::string bottom_message, std::string tooltip,
                                           std::vector<CardPairDataInfo> cards,
                                           eShowTabButtonType tabs,
                                           delSelectedMiddleCallback selected,
                                           delCheckedMiddleCallback checked,
                                           delegatePopupCallback closed) {
  auto record = MakeRecord(multi_select, std::move(title), std::move(bottom_message),
                           std::move(tooltip), std::move(cards), tabs, std::move(closed));
  record->m_SelectionType = eSelectionType::CardMiddle;
  record->m_SelectedMiddleCallback = std::move(selected);
  record->m_CheckedMiddleCallback = std::move(checked);
  // Without a PopupManager the record is destroyed on return: nothing opens and the closed
  // callback is not called from here.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_QuickSelection::OpenPopupSmall(
    bool multi_select, std::string title, std::string bottom_message, std::string tooltip,
    std::vector<CardPairDataInfo> cards, eShowTabButtonType tabs, delSelectedSmallCallback selected,
    delCheckedSmallCallback checked, delegatePopupCallback closed) {
  auto record = MakeRecord(multi_select, std::move(title), std::move(bottom_message),
                           std::move(tooltip), std::move(cards), tabs, std::move(closed));
  // Type and callbacks have to agree. A small list with only the middle callbacks set would draw
  // no marks and close on a tap.
  record->m_SelectionType = eSelectionType::CardSmall;
  record->m_SelectedSmallCallback = std::move(selected);
  record->m_CheckedSmallCallback = std::move(checked);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_QuickSelection::OpenPopupEquip(bool multi_select, std::string title,
                                          std::string bottom_message, std::string tooltip,
                                          std::vector<EquipmentPairDataInfo> equipment,
                                          eShowTabButtonType tabs,
                                          delSelectedEquipCallback selected,
                                          delCheckedEquipCallback checked,
                                          delegatePopupCallback closed) {
  auto record = MakeRecord(multi_select, std::move(title), std::move(bottom_message),
                           std::move(tooltip), {}, tabs, std::move(closed));
  // The card list stays empty for this type; Refresh and the row drawing branch on the type and
  // read m_EquipPairList instead.
  record->m_SelectionType = eSelectionType::Equipment;
  record->m_EquipPairList = std::move(equipment);
  record->m_SelectedEquipCallback = std::move(selected);
  record->m_CheckedEquipCallback = std::move(checked);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Uses no popup state, so a layout can be worked out without opening anything. The position in the
// result matters, because Init makes the first tab the default. Grade 0 means no filter, as
// Refresh filters only when mCurrentGrade is above 0.
std::vector<POPUP_QuickSelection::Tab> POPUP_QuickSelection::TabsOf(
    eShowTabButtonType type, const std::vector<CardPairDataInfo>& cards, int max_view_grade) {
  std::vector<Tab> tabs;
  switch (type) {
    case eShowTabButtonType::ALLGrade:
      tabs.push_back({"0", 0});
      // Named so that the grid, ordering by name, shows "all" and then the highest grade first.
      for (int grade = 1; grade <= max_view_grade; ++grade)
        tabs.push_back({std::to_string(max_view_grade + 1 - grade), grade});
      // With max_view_grade 6 the loop yields the names 6 down to 1 for the grades 1 to 6. Sorting
      // by number gives 0, 1, 2 up to 6, that is all, grade 6, grade 5 and so on to grade 1, which
      // keeps the all tab in front as the default.
      std::sort(tabs.begin(), tabs.end(),
                [](const Tab& a, const Tab& b) { return std::stoi(a.name) < std::stoi(b.name); });
      return tabs;
    case eShowTabButtonType::ExistsGrade: {
      // The set drops duplicates and sorts downwards in one go: grades 3, 5, 5, 1 become 5, 3, 1
      // and get the names 1, 2, 3.
      std::set<int, std::greater<>> grades;
      for (const CardPairDataInfo& card : cards) {
        if (card.m_Info != nullptr) grades.insert(card.m_Info->Grade);
      }
      // Also reached when there are cards but none has m_Info. One tab is still needed, because
      // selecting a tab is what fills the list.
      if (grades.empty()) return {{"0", 0}};
      int i = 0;
      for (int grade : grades) {
        tabs.push_back({grade < 1 ? "0" : std::to_string(i + 1), grade});
        ++i;
      }
      return tabs;
    }
    case eShowTabButtonType::OnlyALL:
      break;
  }
  // Serves OnlyALL and any value outside the enum, so the result is never empty and Init always
  // has a first tab.
  return {{"0", 0}};
}

// Reads the type from the record on each call, so there is no second copy of the choice to keep in
// step. Without a record of the expected class it falls back to the middle list.
UIDraggablePanel2& POPUP_QuickSelection::CurrentScroll() const {
  const auto* record = dynamic_cast<const PopupQuickSelectionProperty*>(GetProperty());
  const eSelectionType type =
      record != nullptr ? record->m_SelectionType : eSelectionType::CardMiddle;
  if (type == eSelectionType::Equipment && m_EquipScroll) return *m_EquipScroll;
  return type == eSelectionType::CardSmall ? *m_CardSmallScroll : *m_CardMiddleScroll;
}

// A region that shrinks around its centre loses half the height at each end, and raising the list
// by that same half moves all of the freed room to the bottom. The y position is overwritten, not
// added to, while the heights are reduced on each call, so this must run once per opened popup. A
// message 50 high puts list and bar at y 25 and cuts a bar of 600 to 550.
void POPUP_QuickSelection::MakeRoomForMessage(UIDraggablePanel2& scroll, UIProgressBar* bar,
                                              float height) {
  UIPanel* panel = scroll.gameObject().GetComponent<UIPanel>();
  if (panel == nullptr) return;
  engine::Vector4 clip = panel->baseClipRegion();
  clip.y = 0.0f;
  clip.w -= height;
  panel->set_baseClipRegion(clip);
  engine::Vector3 at = scroll.transform().localPosition();
  at.y = height / 2.0f;
  scroll.transform().set_localPosition(at);
  if (bar == nullptr) return;
  engine::Vector3 bar_at = bar->transform().localPosition();
  bar_at.y = height / 2.0f;
  bar->transform().set_localPosition(bar_at);
  // Both parts of the bar shrink by the same amount so that they keep matching; either may be
  // missing.
  for (UIWidget* part : {bar->backgroundWidget.get(), bar->foregroundWidget.get()}) {
    if (part) part->set_height(part->height() - static_cast<int>(height));
  }
}

void POPUP_QuickSelection::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // Has to happen before the move in the next statement, which leaves property empty.
  if (property) property->m_PopupBlockAlpha = 0.3f;
  PopupBase::Init(addedPanelDepth, std::move(property));
  PopupQuickSelectionProperty* record = PropertyAs<PopupQuickSelectionProperty>();
  // With a record of another class nothing below is wired, and Begin closes the popup.
  if (record == nullptr) return;
  m_TitleText->set_text(record->m_Title);
  // Only the alpha changes and the object stays active, so OnHelpClicked checks the tooltip text
  // for itself.
  if (m_HelpBtn) m_HelpBtn->set_alpha(record->m_HelpTooltip.empty() ? 0.0f : 1.0f);
  const bool message = !record->m_BottomMessage.empty();
  if (m_BottomMessage) m_BottomMessage->set_alpha(message ? 1.0f : 0.0f);
  if (m_BottomMessageText) m_BottomMessageText->set_text(record->m_BottomMessage);
  // Zero if there is no text or no message sprite; zero leaves the list and bar at their built
  // size.
  const float messageHeight =
      message && m_BottomMessage ? static_cast<float>(m_BottomMessage->height()) : 0.0f;
  const eSelectionType type = record->m_SelectionType;
  // The lists sit in the same place in the frame, so only the one for this type may be active.
  m_CardMiddleScroll->gameObject().SetActive(type == eSelectionType::CardMiddle);
  m_CardSmallScroll->gameObject().SetActive(type == eSelectionType::CardSmall);
  if (m_EquipScroll) m_EquipScroll->gameObject().SetActive(type == eSelectionType::Equipment);
  if (m_MiddleScrollBar)
    m_MiddleScrollBar->gameObject().SetActive(type == eSelectionType::CardMiddle);
  if (m_SmallScrollBar)
    m_SmallScrollBar->gameObject().SetActive(type != eSelectionType::CardMiddle);
  if (messageHeight > 0.0f) {
    // The equipment list shares the small list's place, room and bar.
    const bool middle = type == eSelectionType::CardMiddle;
    MakeRoomForMessage(middle ? *m_CardMiddleScroll : *m_CardSmallScroll,
                       middle ? m_MiddleScrollBar.get() : m_SmallScrollBar.get(), messageHeight);
  }
  UIDraggablePanel2& scroll = CurrentScroll();
  // The three callbacks hook up the taps of rows, undo that, and draw the rows that need it. The
  // list is wired before the tabs because a tab selection ends in a Refresh of this scroll.
  scroll.Init(
      0,
      [this, type](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (type == eSelectionType::CardSmall) {
            if (auto* item = row->ItemComponent<UICardSmallQuickSelectionItem>()) {
              item->Init([this](UICardSmallQuickSelectionItem& tapped) {
                // The record is looked up at tap time. With no record, or no callback of this
                // type, the tap closes the popup.
                auto* record = PropertyAs<PopupQuickSelectionProperty>();
                if (record != nullptr && record->m_SelectedSmallCallback) {
                  record->m_SelectedSmallCallback(*this, tapped);
                } else {
                  Close();
                }
              });
            }
          } else if (type == eSelectionType::Equipment) {
            if (auto* item = row->ItemComponent<UIEquipQuickSelectionItem>()) {
              item->Init([this](UIEquipQuickSelectionItem& tapped) {
                auto* record = PropertyAs<PopupQuickSelectionProperty>();
                if (record != nullptr && record->m_SelectedEquipCallback) {
                  record->m_SelectedEquipCallback(*this, tapped);
                } else {
                  Close();
                }
              });
            }
          } else if (auto* item = row->ItemComponent<UICardQuickSelectionItem>()) {
            item->Init([this](UICardQuickSelectionItem& tapped) {
              auto* record = PropertyAs<PopupQuickSelectionProperty>();
              if (record != nullptr && record->m_SelectedMiddleCallback) {
                record->m_SelectedMiddleCallback(*this, tapped);
              } else {
                Close();
              }
            });
          }
        }
      },
      [type](UIDraggablePanel2::Rows rows) {
        // Asks for the same item class per type as the setup above; a different class here would
        // leave the taps hooked up.
        for (DP2ListItemBase* row : rows) {
          if (type == eSelectionType::CardSmall) {
            if (auto* item = row->ItemComponent<UICardSmallQuickSelectionItem>()) item->UnInit();
          } else if (type == eSelectionType::Equipment) {
            if (auto* item = row->ItemComponent<UIEquipQuickSelectionItem>()) item->UnInit();
          } else if (auto* item = row->ItemComponent<UICardQuickSelectionItem>()) {
            item->UnInit();
          }
        }
      },
      [this, type, record](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          // Unmarked rows are left alone, so the checked callback runs only for items that are
          // being redrawn.
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          if (type == eSelectionType::Equipment) {
            // A row whose index lies past the filtered list, such as index 3 when a tab leaves two
            // entries, is skipped with NeedRefresh still set, so a later pass can draw it.
            if (i < 0 || i >= static_cast<int>(mCurrentShowEquipList.size())) continue;
            const EquipmentPairDataInfo& pair = *mCurrentShowEquipList[static_cast<size_t>(i)];
            if (auto* item = row->ItemComponent<UIEquipQuickSelectionItem>()) {
              item->Setup(pair.m_Item.idn, pair.m_OfferEnchant);
              // The selection is cleared before the checked callback runs, so the callback has the
              // last word. In the other order a mark it had just set would be wiped.
              item->SetSelected(false);
              if (record->m_CheckedEquipCallback) record->m_CheckedEquipCallback(*item);
            }
            row->NeedRefresh = false;
            continue;
          }
          if (i < 0 || i >= static_cast<int>(mCurrentShowCardList.size())) continue;
          const CardPairDataInfo& pair = *mCurrentShowCardList[static_cast<size_t>(i)];
          // A pair may come without card data; its row is then left undrawn and still marked. A
          // null m_Info does not stop the drawing.
          if (!pair.m_Card) continue;
          if (type == eSelectionType::CardSmall) {
            if (auto* item = row->ItemComponent<UICardSmallQuickSelectionItem>()) {
              item->Setup(pair.m_Card->card_idn, pair.m_Card->level, pair.m_Card->enchant,
                          pair.m_Card->enchantplus);
              item->SetSelected(false);
              if (record->m_CheckedSmallCallback) record->m_CheckedSmallCallback(*item);
            }
          } else if (auto* item = row->ItemComponent<UICardQuickSelectionItem>()) {
            item->Setup(*pair.m_Card, pair.m_Info);
            item->SetSelected(false);
            if (record->m_CheckedMiddleCallback) record->m_CheckedMiddleCallback(*item);
          }
          row->NeedRefresh = false;
        }
      });

  // The tabs: the template is the first, clones the others, laid out by name.
  const std::vector<Tab> tabs =
      TabsOf(record->m_ShowTabButtonType, record->m_CardPairList,
             PlayerCardData::Instance().mCardConfig().card_max_view_grade);
  m_TabManager->m_TabButtons.clear();
  for (size_t i = 0; i < tabs.size(); ++i) {
    // The template itself is the first tab and only the others are copies. Three tabs mean two
    // entries in mCreatedButtonList, which UnInit destroys while the template stays.
    UICardQuickTabButton* button = m_TemplateTabButton.get();
    if (i > 0) {
      engine::GameObject& copy =
          engine::Instantiate(m_TemplateTabButton->gameObject(), &m_TabGrid->transform());
      button = copy.GetComponent<UICardQuickTabButton>();
      mCreatedButtonList.emplace_back(button);
    }
    // The grid sorts by object name, so the names must be in place before Reposition at the end.
    button->gameObject().set_name(tabs[i].name);
    button->Setup(tabs[i].grade);
    // Written for each button, false included, so a copy cannot keep the true that the template
    // was given in the first round.
    button->m_IsDefaultSelected = i == 0;
    m_TabManager->m_TabButtons.emplace_back(button);
  }
  // The grade is stored first because Refresh filters by it. Both shown lists stay empty until the
  // first selection arrives here.
  m_TabManager->Init([this](UITabButton* selected, bool /*isBegin*/) {
    if (auto* tab = dynamic_cast<UICardQuickTabButton*>(selected)) {
      mCurrentGrade = tab->CardGrade;
      Refresh(true);
    }
  });
  m_TabGrid->Reposition();
}

void POPUP_QuickSelection::Begin() {
  PopupBase::Begin();
  if (PropertyAs<PopupQuickSelectionProperty>() == nullptr) {
    Close();
    return;
  }
  // No tab is passed, so the choice falls to the one flagged m_IsDefaultSelected; its selection
  // callback then does the first fill of the list.
  m_TabManager->Begin(static_cast<UITabButton*>(nullptr));
}

// Rebuilds the shown list for mCurrentGrade and reports its length to the scroll last, because the
// draw callback indexes that list and needs it complete. Passing false leaves out the jump back to
// the first row.
void POPUP_QuickSelection::Refresh(bool reset_position) {
  PopupQuickSelectionProperty* record = PropertyAs<PopupQuickSelectionProperty>();
  if (record == nullptr) return;
  UIDraggablePanel2& scroll = CurrentScroll();
  if (reset_position) scroll.ForceHeadIndexMove(0);
  // Both lists are emptied whatever the type, so neither can keep pointers from an earlier fill.
  mCurrentShowCardList.clear();
  mCurrentShowEquipList.clear();
  if (record->m_SelectionType == eSelectionType::Equipment) {
    for (const EquipmentPairDataInfo& pair : record->m_EquipPairList) {
      if (mCurrentGrade > 0 && (pair.m_Info == nullptr || pair.m_Info->Grade != mCurrentGrade))
        continue;
      // Stores the address of the element in the record's vector, so the loop variable has to be a
      // reference; the address of a copy would dangle.
      mCurrentShowEquipList.push_back(&pair);
    }
    scroll.Refresh(static_cast<int>(mCurrentShowEquipList.size()));
    return;
  }
  for (const CardPairDataInfo& pair : record->m_CardPairList) {
    // A pair without m_Info has no grade to compare and therefore shows only when no grade filter
    // is on.
    if (mCurrentGrade > 0 && (pair.m_Info == nullptr || pair.m_Info->Grade != mCurrentGrade))
      continue;
    mCurrentShowCardList.push_back(&pair);
  }
  scroll.Refresh(static_cast<int>(mCurrentShowCardList.size()));
}

void POPUP_QuickSelection::OnHelpClicked() {
  const auto* record = PropertyAs<PopupQuickSelectionProperty>();
  if (record == nullptr || record->m_HelpTooltip.empty()) return;
  // Comes before the manager check, so the click is heard even if no tooltip can open.
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
  tooltip->Setup(m_HelpBtn.get(), {record->m_HelpTooltip});
  tooltip->SetCharacterSpacing(0.0f, 17.0f);
  tooltip->SetFontSizes({28});
  tooltips->Open(std::move(tooltip), nullptr);
}

// Walks the filtered list on display, not the caller's full list, so the neighbour depends on the
// selected tab. In an equipment popup the card list is empty and the answer is 0.
int32_t POPUP_QuickSelection::Step(int32_t card_idn, int step) const {
  const int n = static_cast<int>(mCurrentShowCardList.size());
  for (int i = 0; i < n; ++i) {
    const CardPairDataInfo& pair = *mCurrentShowCardList[static_cast<size_t>(i)];
    if (!pair.m_Card || pair.m_Card->card_idn != card_idn) continue;
    // In C++ the remainder takes the sign of the left operand, so n is added before the second
    // one. With two cards, stepping back from index 0 gives -1, then 1, which is the last card;
    // stepping on from index 1 gives 2, then 0.
    const CardPairDataInfo& next =
        *mCurrentShowCardList[static_cast<size_t>(((i + step) % n + n) % n)];
    return next.m_Card ? next.m_Card->card_idn : 0;
  }
  return 0;
}

void POPUP_QuickSelection::UnInit() {
  m_TabManager->UnInit();
  for (auto& button : mCreatedButtonList) {
    if (button) engine::Destroy(&button->gameObject());
  }
  mCreatedButtonList.clear();
  // Needs the record to find the list in use, so it has to run before the base class is shut down.
  CurrentScroll().ItemDestroy();
  PopupBase::UnInit();
}

// ---- the template

namespace {

// The marks of a picker item over its card: check, tag plate with its text, disable cover, red
// block and ban mark, all off until the caller's checked callback sets them.
template <class Item>
void BuildMarks(const engine::TemplateNode& row, Item& item, engine::BoxCollider& collider, int w,
                int h) {
  using namespace template_parts;
  UISprite& check = Widget<UISprite>(Child(row, "Check"), 60, 60, 30);
  check.set_alpha(0.0f);
  item.m_CheckIcon = &check;
  // Places the plate's centre 20 below the card's top edge: a middle item 242 high gives y 101, a
  // small one 158 high gives y 59.
  engine::TemplateNode tag = Child(row, "Tag", {0, h / 2.0f - 20, 0});
  UISprite& plate = Widget<UISprite>(tag, w - 20, 34, 31);
  plate.set_alpha(0.0f);
  engine::TemplateNode tagText = Child(tag, "Text");
  Widget<UILabel>(tagText, w - 30, 28, 32);
  item.m_TagText = &tagText.Add<LocalizeText>();
  UISprite& disable = Widget<UISprite>(Child(row, "Disable"), w, h, 33);
  disable.set_alpha(0.0f);
  item.m_DisableImg = &disable;
  UISprite& red = Widget<UISprite>(Child(row, "RedBlock"), w, h, 34);
  // This block and the ban mark are switched off by the enabled flag, the other marks by alpha 0.
  // Code that shows a mark has to change the matching property.
  red.set_enabled(false);
  item.m_RedBlockImg = &red;
  UISprite& ban = Widget<UISprite>(Child(row, "BanMark"), 60, 60, 35);
  ban.set_enabled(false);
  item.m_BanMark = &ban;
  // The item classes name their tag and collider members differently, so the branch must be
  // resolved at compile time; an ordinary if would not compile for either kind. The selection
  // frame exists only for the small card and equipment items.
  if constexpr (std::is_same_v<Item, UICardQuickSelectionItem>) {
    item.m_TagIcon = &plate;
    item.m_Collider = &collider;
  } else {
    item.m_Tag = &plate;
    item.m_collider = &collider;
    UISprite& frame = Widget<UISprite>(Child(row, "Selected"), w + 4, h + 4, 29);
    frame.set_alpha(0.0f);
    item.m_SelectedFrame = &frame;
  }
}

// Builds one list with a single row as its pattern. The cell is 1.4 times as high as it is wide,
// and per_line cells must fit the width of 940: 5 times 180 is 900, 7 times 120 is 840.
template <class Item>
UIDraggablePanel2& Scroll(const engine::TemplateNode& frame, const char* name, float cell,
                          int per_line) {
  using namespace template_parts;
  engine::TemplateNode scroll = Child(frame, name, {0, -40, 0});
  UIDraggablePanel2& drag = ClippedList(scroll, 2, 940.0f, 520.0f, UIScrollView::Movement::Vertical,
                                        cell, cell * 1.4f, per_line);
  engine::TemplateNode row = Child(scroll, "Row");
  // The item is 10 smaller than its cell both ways, which leaves a gap between neighbours: a cell
  // of 180 by 252 holds an item of 170 by 242.
  const int w = static_cast<int>(cell) - 10, h = static_cast<int>(cell * 1.4f) - 10;
  engine::BoxCollider& collider = Collider(Widget<UIWidget>(row, w, h, 3));
  Item& item = row.Add<Item>();
  BuildMarks(row, item, collider, w, h);
  drag.TemplatePrefab = &row.object();
  return drag;
}

void BuildQuickSelection(engine::TemplateBuilder& b) {
  using namespace template_parts;
  // Named members rather than a structured binding: the bar lambda below captures the frame.
  PopupParts<POPUP_QuickSelection> parts =
      PopupRoot<POPUP_QuickSelection>(b, POPUP_QuickSelection::kPopupName, 1000, 800);
  POPUP_QuickSelection& popup = parts.popup;
  engine::TemplateNode& frame = parts.frame;
  popup.m_TitleText = &Widget<UILabel>(Child(frame, "Title", {0, 360, 0}), 800, 44, 3);
  engine::TemplateNode tabs = Child(frame, "Tabs", {-420, 290, 0});
  popup.m_TabManager = &tabs.Add<UITabManager>();
  engine::TemplateNode grid = Child(tabs, "Grid");
  UIGrid& tabGrid = grid.Add<UIGrid>();
  tabGrid.arrangement = UIGrid::Arrangement::Horizontal;
  // This sorting is what turns the tab names from TabsOf into their order on screen.
  tabGrid.sorting = UIGrid::Sorting::Alphabetic;
  tabGrid.cellWidth = 100;
  popup.m_TabGrid = &tabGrid;
  engine::TemplateNode tab = Child(grid, "0");
  Collider(Widget<UISprite>(tab, 90, 50, 4));
  UICardQuickTabButton& button = tab.Add<UICardQuickTabButton>();
  button.m_OnOffFrames.emplace_back(
      &template_parts::SpriteStates(tab, {"btn_tab_off", "btn_tab_on"}));
  button.m_TabName = &Widget<UILabel>(Child(tab, "Name"), 80, 30, 5);
  engine::TemplateNode gradeIcon = Child(tab, "GradeIcon");
  Widget<UISprite>(gradeIcon, 40, 40, 6);
  button.m_GradeIcon = &gradeIcon.Add<UIIcon>();
  popup.m_TemplateTabButton = &button;
  popup.m_CardMiddleScroll = &Scroll<UICardQuickSelectionItem>(frame, "MiddleScroll", 180.0f, 5);
  popup.m_CardSmallScroll = &Scroll<UICardSmallQuickSelectionItem>(frame, "SmallScroll", 120.0f, 7);
  popup.m_EquipScroll = &Scroll<UIEquipQuickSelectionItem>(frame, "EquipScroll", 120.0f, 7);
  popup.m_FrameTrans = &frame.object().transform();
  // One bar for the middle list, one shared by the small card and equipment lists.
  const auto bar = [&](const char* name,
                       std::initializer_list<UIDraggablePanel2*> lists) -> UIProgressBar& {
    // Both bars are built at the same spot; Init activates the one that belongs to the list in
    // use.
    engine::TemplateNode node = Child(frame, name, {470, -20, 0});
    UIProgressBar& made = node.Add<UIProgressBar>();
    made.backgroundWidget = &Widget<UISprite>(Child(node, "Background"), 12, 600, 4);
    made.foregroundWidget = &Widget<UISprite>(Child(node, "Foreground"), 12, 600, 5);
    for (UIDraggablePanel2* list : lists) list->verticalScrollBar = &made;
    return made;
  };
  popup.m_MiddleScrollBar = &bar("MiddleScrollBar", {popup.m_CardMiddleScroll.get()});
  // The lists must already exist here, since the bar is written into each of them. Sharing works
  // because only one of the two lists is active at a time.
  popup.m_SmallScrollBar =
      &bar("SmallScrollBar", {popup.m_CardSmallScroll.get(), popup.m_EquipScroll.get()});
  // The handler is given by name, so renaming the method means changing this string and the
  // ENGINE_METHODS entry as well.
  engine::TemplateNode help =
      ClickButton(frame, "Btn_Help", {380, 360, 0}, 60, 60, 4, popup, "OnHelpClicked");
  popup.m_HelpBtn = help.object().GetComponent<UIWidget>();
  popup.m_BottomMessage =
      &Widget<UISprite>(Child(frame, "BottomMessage", {0, -340, 0}), 900, 50, 3);
  popup.m_BottomMessageText = &Widget<UILabel>(Child(frame, "BottomMessage/Text"), 880, 40, 4);
  popup.m_CloseButton =
      ClickButton(frame, "Btn_Close", {460, 360, 0}, 60, 60, 4, popup, "OnCloseClicked")
          .Get<UIButton>();
}

}  // namespace

void RegisterPOPUP_QuickSelectionTemplate() {
  // The path is built from the same constant that the record's constructor puts into m_PopupName,
  // which keeps the two from drifting apart.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_QuickSelection::kPopupName),
                                     BuildQuickSelection);
}
