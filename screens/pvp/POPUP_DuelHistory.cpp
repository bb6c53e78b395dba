/*
 * Shows past duels as a scrolling list, one row per record. OpenPopup hands the records to the
 * popup manager inside a property, Init copies them into mHistory and gives the list its row
 * callbacks, and Begin passes the record count that starts the filling. Each row borrows a small
 * card from the prefab manager and gives it back in UnInit. The builder at the end creates the
 * objects and wires the references that the row and popup code use without null tests.
 */
#include "screens/pvp/POPUP_DuelHistory.h"

#include <cstdlib>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "screens/pvp/PvpShell.h"
#include "screens/pvp/PvpTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"

using pvp_shell::Text;
using Preset = UIColor::eCOLOR_PRE_SET;

// The early return keeps a repeated call from fetching a second card. Without a prefab manager
// mCard stays null, and Setup then fills in everything but the card.
void UI_DuelHistory::Init() {
  if (mCard) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_CardSmall* card = prefabs != nullptr
                           ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_FaceParent.get())
                           : nullptr;
  if (card != nullptr) card->AddWidgetsDepth(5, 50);
  mCard = card;
}

void UI_DuelHistory::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mCard)
    prefabs->ReleaseUI(mCard.get());
  // Cleared even when no manager is left to take the card, so a later Init can fetch a new one.
  mCard = nullptr;
}

// Gives only the size of the move: from 50 to 38 the difference is -12 and the result 12. The
// direction is left to the arrow and the colour.
int32_t UI_DuelHistory::Change(const CS_DuelHistory& history) {
  return static_cast<int32_t>(std::llabs(history.changed_ranking - history.before_ranking));
}

void UI_DuelHistory::Setup(const CS_DuelHistory& history) {
  if (mCard) mCard->Setup(history.card_idn_1);
  m_Name->set_text(history.user_nickname);
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // A duel time later than the local clock counts as zero, so the label never shows a negative
  // age.
  const KVL::TimeSpan ago = now > history.duel_time ? now - history.duel_time : KVL::TimeSpan(0);
  m_Time->set_text(Text("POPUP_DuelHistory_Ago", TolvTime::Parser(ago, false)));
  const bool win = history.victory;
  // Index 0 is the win sprite and the up arrow, following the order in which BuildDuelHistory
  // lists them; the two must change together.
  m_UpDown->set_activeIndex(win ? 0 : 1);
  m_Flag->set_activeIndex(win ? 0 : 1);
  m_FlagText->set_text(Text(win ? "POPUP_DuelHistory_Win" : "POPUP_DuelHistory_Lose"));
  UIColor::SetLabelTextColor(*m_FlagText,
                             UIColor::GetPresetColor(win ? Preset::GoldGraWeak : Preset::WhiteGra));
  UIColor::SetLabelTextColor(*m_ChangedRanking,
                             UIColor::GetPresetColor(win ? Preset::GreenGra : Preset::RedGra));
  const int32_t change = Change(history);
  m_ChangedRanking->set_text(std::to_string(change));
  // A duel that left the ranking at 40 gives 0, which hides both number and arrow while the win or
  // lose flag stays. Both are set on every call, so a row refilled with another record shows them
  // again.
  m_ChangedRanking->gameObject().SetActive(change != 0);
  m_UpDown->gameObject().SetActive(change != 0);
}

// Takes the vector by value, so a caller can move it in. If there is no popup manager, the
// property and its records are simply dropped.
void POPUP_DuelHistory::OpenPopup(std::vector<CS_DuelHistory> history) {
  auto property = std::make_unique<PopupDuelHistoryProperty>();
  property->m_Historylist = std::move(history);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_DuelHistory::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // Must come first: it takes over the property that PropertyAs reads on the next line.
  PopupBase::Init(addedPanelDepth, std::move(property));
  if (auto* record = PropertyAs<PopupDuelHistoryProperty>()) mHistory = record->m_Historylist;
  engine::Ref<POPUP_DuelHistory> self(this);
  m_List->Init<UI_DuelHistory>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UI_DuelHistory>()) content->Init();
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UI_DuelHistory>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Only rows flagged for refresh and holding a valid index are filled: with three
          // records, 0 to 2 pass, while -1 and 3 are skipped.
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mHistory.size()))
            continue;
          if (auto* content = row->ItemComponent<UI_DuelHistory>()) {
            content->gameObject().set_name("History_" + std::to_string(index));
            content->Setup(self->mHistory[static_cast<size_t>(index)]);
          }
        }
      });
}

void POPUP_DuelHistory::Begin() {
  PopupBase::Begin();
  // Init has to run before this, since it installs the callbacks that fill the rows; an empty
  // history passes 0.
  m_List->Refresh(static_cast<int>(mHistory.size()));
}

void POPUP_DuelHistory::UnInit() {
  // The rows go while the popup is still set up, ahead of the base class teardown.
  m_List->ItemDestroy();
  m_List->ResetPosition();
  PopupBase::UnInit();
}

namespace {

using namespace pvp_parts;

void BuildDuelHistory(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_DuelHistory>(b, PopupDuelHistoryProperty::kPopupName, 800, 640);
  Label(frame, "Title", {0, 290, 0}, 600, 40, 5);
  engine::TemplateNode list = Child(frame, "List", {0, -20, 0});
  ListParts parts = List(list, 760, 540, 760, 120, false, 1, 3);
  // The list callbacks look this component up on each row and skip a row that lacks it.
  UI_DuelHistory& row = parts.row.Add<UI_DuelHistory>();
  // The row's box takes the touches that drag the list.
  Collider(Widget<UISprite>(parts.row, 750, 110, 3));
  // Builds one two-state image; the sprite names come by value so they can be moved into the list.
  const auto multi = [&](const char* name, const engine::Vector3& at,
                         std::vector<std::string> sprites) -> UISpriteMulti& {
    engine::TemplateNode node = Child(parts.row, name, at);
    Widget<UISprite>(node, 60, 40, 4);
    UISpriteMulti& states = node.Add<UISpriteMulti>();
    states.m_UseWidgetDimension = true;
    for (std::string& sprite : sprites) states.m_SpriteDataList.push_back({std::move(sprite)});
    return states;
  };
  row.m_Flag = &multi("Flag", {-320, 0, 0}, {"img_duel_win", "img_duel_lose"});
  row.m_FlagText = &Label(parts.row, "FlagText", {-320, 0, 0}, 80, 30, 5);
  // Left empty here, as the parent under which Init places the card at run time.
  row.m_FaceParent = &Child(parts.row, "Face", {-220, 0, 0}).object();
  row.m_Name = &Label(parts.row, "Name", {0, 20, 0}, 300, 30, 5);
  row.m_Time = &Label(parts.row, "Time", {0, -20, 0}, 300, 26, 5);
  row.m_UpDown = &multi("UpDown", {260, 0, 0}, {"img_arrow_up", "img_arrow_down"});
  row.m_ChangedRanking = &Label(parts.row, "Change", {320, 0, 0}, 80, 30, 5);
  popup.m_List = &parts.list;
  // The handler is bound by its name as text, so renaming the method means changing this string
  // too.
  ClickButton(frame, "Btn_Close", {380, 300, 0}, 60, 60, 6, popup, "OnCloseClicked");
}

}  // namespace

void RegisterPOPUP_DuelHistoryTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", PopupDuelHistoryProperty::kPopupName), BuildDuelHistory);
}
