/*
 * Lets the player pick a world from the list kept by the login port and hands the chosen idn to
 * the popup's callback. Begin shows either the whole list or the panel of the connected world, and
 * the two views then swap within the same popup. Rows are recycled: a redraw asks the scroll list
 * to refresh, which calls back into SetupRows to fill them from the login port's list. A refresh
 * locks input, connects to the login server, sends the request once a connection is verified, and
 * unlocks when the list arrives or the connection cannot be started.
 */
#include "startup/POPUP_WorldSelect.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/TolvTime.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIEventTrigger.h"
#include "net/dispatch/Network.h"
#include "net/messages/LoginServerMessages.h"
#include "startup/StartLoginPort.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// Null when no world has this idn. The result points into the login's list and is not a copy, so
// use it at once and do not keep it across a list update.
const P_LoginV2Data* FindWorld(int32_t idn) {
  const std::vector<P_LoginV2Data>& list = StartLoginPort::Get().LoginV2DataList();
  const auto it = std::find_if(list.begin(), list.end(),
                               [idn](const P_LoginV2Data& w) { return w.world_idn == idn; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

// Runs again whenever the row is reused for another world, so it sets each icon both on and off; a
// skipped one would keep the last world's state. The row keeps its own copy of the world, so a
// later click still has an idn to report.
void UIWorldSelectContents::Setup(POPUP_WorldSelect& popup, const P_LoginV2Data& world, int index,
                                  bool selected) {
  mPopupWorldSelect = &popup;
  mWorldData = world;
  m_RecommendIcon->gameObject().SetActive(world.is_recommend);
  // Recommended wins over new: both icons sit in the same place, so a world that is both shows
  // only the first.
  m_NewIcon->gameObject().SetActive(!world.is_recommend && world.is_new);
  m_WorldName->set_text(world.name);
  m_WorldState->set_text(world.state_text);
  m_HasCharacterIcon->gameObject().SetActive(world.user_level >= 1);
  // Striping: rows 0, 2 and 4 show the background, rows 1 and 3 have it fully transparent.
  m_BackGround->set_alpha(index % 2 == 0 ? 1.0f : 0.0f);
  m_Selected->gameObject().SetActive(selected);
}

void UIWorldSelectContents::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (POPUP_WorldSelect* popup = mPopupWorldSelect.get()) popup->SelectWorld(mWorldData.world_idn);
}

void UIPopupWorldSelectCurrentConnectedInfo::Show(const P_LoginV2Data& world) {
  m_WorldName->set_text(world.name);
  m_WorldState->set_text(world.state_text);
  m_HasCharacterIcon->gameObject().SetActive(true);
  SetShown(true);
}

// Switches the root widget's object, or the component's own object when no root is set. IsShown
// makes the same choice, so keep the two alike.
void UIPopupWorldSelectCurrentConnectedInfo::SetShown(bool shown) {
  engine::GameObject& root = m_Root ? m_Root->gameObject() : gameObject();
  root.SetActive(shown);
}

bool UIPopupWorldSelectCurrentConnectedInfo::IsShown() const {
  const engine::GameObject& root = m_Root ? m_Root->gameObject() : gameObject();
  return root.activeSelf();
}

void UIPopupWorldSelectCurrentConnectedInfo::OnShowAllWorldClicked() {
  if (POPUP_WorldSelect* popup = mPopupSelectWorld.get()) popup->ShowAllWorld();
}

// Without a popup manager nothing opens and the callback is dropped without being called.
void POPUP_WorldSelect::OpenPopup(eOpenType openType, delegatePopupCallback callback) {
  auto record = std::make_unique<PopupWorldSelectProperty>();
  record->m_OpenType = openType;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Falls back to the full list when the property is missing or of another type.
POPUP_WorldSelect::eOpenType POPUP_WorldSelect::OpenType() const {
  const auto* record = dynamic_cast<PopupWorldSelectProperty*>(GetProperty());
  return record != nullptr ? record->m_OpenType : eOpenType::ShowAllWorld;
}

void POPUP_WorldSelect::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The listener is kept as a member because UnInit has to hand the same one back for removal. It
  // holds a Ref to the popup and checks it on each call, so an answer after the popup is gone does
  // nothing.
  mListListener = NetworkHandler::delegateOnReceivedPacket<L2C_GetServerListAck>(
      [self = engine::Ref<POPUP_WorldSelect>(this)](const L2C_GetServerListAck& ack) {
        if (POPUP_WorldSelect* alive = self.get()) alive->OnServerList(ack);
      });
  NetworkHandler::Instance().Add_L2C_Handler(mListListener);
  // Both views start hidden; Begin decides which one appears. The list starts with 0 rows and is
  // filled by the first RedrawList.
  m_AllWorldRoot->set_alpha(0.0f);
  m_CurrentConnectedWorld->Hide();
  engine::Ref<POPUP_WorldSelect> self(this);
  m_WorldScroll->Init<UIWorldSelectContents>(0, nullptr, nullptr,
                                             [self](UIDraggablePanel2::Rows rows) {
                                               if (POPUP_WorldSelect* alive = self.get())
                                                 alive->SetupRows(rows);
                                             });
  m_CurrentConnectedWorld->Init(*this);
}

// A time-out below 1 counts as missing: 30 allows the next refresh in 30 seconds, 0 or -5 in 10.
void POPUP_WorldSelect::ResetRefreshTime() {
  int32_t seconds = StartLoginPort::Get().LoginV2RefreshTimeout();
  if (seconds < 1) seconds = kDefaultRefreshSeconds;
  mNextRefreshTime = TolvTime::REAL_TIME().AddSeconds(seconds);
}

void POPUP_WorldSelect::Begin() {
  PopupBase::Begin();
  ResetRefreshTime();
  // The selection starts at the world the player is on, so its row is highlighted when the list is
  // drawn. This must come before ShowAllWorld, whose rows compare against it.
  mCurrentSelectedWorldIDN = StartLoginPort::Get().CurrentWorldIDN();
  if (OpenType() == eOpenType::CurrentConnectedWorldInfo) {
    if (const P_LoginV2Data* world = FindWorld(mCurrentSelectedWorldIDN)) {
      m_AllWorldRoot->set_alpha(0.0f);
      m_CurrentConnectedWorld->Show(*world);
    }
  } else {
    ShowAllWorld();
  }
}

// Undoes what Init and a pending refresh registered, before the base class takes the popup down. A
// token of 0 means that no verification handler is waiting.
void POPUP_WorldSelect::UnInit() {
  m_WorldScroll->ItemDestroy();
  NetworkHandler::Instance().Remove_L2C_Handler(mListListener);
  if (mVerifiedToken != 0)
    NetworkHandler::Instance().OnServerVerifiedHandler.Remove(mVerifiedToken);
  mVerifiedToken = 0;
  PopupBase::UnInit();
}

void POPUP_WorldSelect::ShowAllWorld() {
  m_AllWorldRoot->set_alpha(1.0f);
  m_CurrentConnectedWorld->Hide();
  RedrawList();
}

void POPUP_WorldSelect::RedrawList() {
  m_WorldScroll->Refresh(static_cast<int>(StartLoginPort::Get().LoginV2DataList().size()));
}

// Called by the scroll list with its pooled rows. A row is filled only while it asks for it, and
// its flag is cleared only after filling, so one with an index outside the list or without its
// component keeps asking. The row object is renamed by list position, not by idn: the third world
// is "Row2".
void POPUP_WorldSelect::SetupRows(UIDraggablePanel2::Rows rows) {
  const std::vector<P_LoginV2Data>& list = StartLoginPort::Get().LoginV2DataList();
  for (DP2ListItemBase* row : rows) {
    if (!row->NeedRefresh) continue;
    const int index = row->Index();
    if (index < 0 || index >= static_cast<int>(list.size())) continue;
    UIWorldSelectContents* content = row->ItemComponent<UIWorldSelectContents>();
    if (content == nullptr) continue;
    const P_LoginV2Data& world = list[static_cast<size_t>(index)];
    content->Setup(*this, world, index, world.world_idn == mCurrentSelectedWorldIDN);
    // Named by the world it shows, so that a road or a test finds the row of a world.
    row->Target->set_name("Row" + std::to_string(index));
    row->NeedRefresh = false;
  }
}

int POPUP_WorldSelect::RowCount() const {
  return m_WorldScroll->ItemMaxCount();
}

UIWorldSelectContents* POPUP_WorldSelect::RowAt(int index) const {
  DP2ListItemBase* row = m_WorldScroll->GetItem(index);
  return row != nullptr ? row->ItemComponent<UIWorldSelectContents>() : nullptr;
}

// Only remembers the choice and redraws, so that the highlight moves; nothing is sent or closed
// until connect is pressed.
void POPUP_WorldSelect::SelectWorld(int32_t worldIdn) {
  mCurrentSelectedWorldIDN = worldIdn;
  RedrawList();
}

void POPUP_WorldSelect::OnRefreshClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Before the deadline the tap gives only a toast and leaves the deadline as it is, so repeated
  // tapping does not lengthen the wait.
  if (TolvTime::REAL_TIME() < mNextRefreshTime) {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("COMMON_RefreshTimeTooFast");
    return;
  }
  // The deadline moves before the connection is tried, so a failed attempt uses up the interval
  // too.
  ResetRefreshTime();
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  NetworkHandler& handler = NetworkHandler::Instance();
  // Drops a handler left over from an earlier attempt, for instance one whose connection could not
  // be started. Otherwise a single verification would run both and send the request twice.
  if (mVerifiedToken != 0) handler.OnServerVerifiedHandler.Remove(mVerifiedToken);
  engine::Ref<POPUP_WorldSelect> self(this);
  // Added before connecting, so the verification cannot come before there is a handler for it.
  mVerifiedToken = handler.OnServerVerifiedHandler.Add([self](KVL::ServerType server) {
    POPUP_WorldSelect* alive = self.get();
    if (alive == nullptr) return;
    // One verified connection ends the wait, whichever server it is.
    NetworkHandler::Instance().OnServerVerifiedHandler.Remove(alive->mVerifiedToken);
    alive->mVerifiedToken = 0;
    if (server == KVL::ServerType::LoginServer)
      Network::Instance().SendLoginPacket(C2L_GetServerList{});
  });
  // No list will come after a failed start, so the input lock is released here; otherwise
  // OnServerList does it.
  if (!Network::Instance().ConnectToLoginServer()) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

// Runs for each server list that arrives while the popup is registered. The new deadline comes
// from the answer's own time-out and replaces the one set at the tap. The login connection is
// closed once the list is in, and the rows are redrawn from the login port's list, not from the
// packet.
void POPUP_WorldSelect::OnServerList(const L2C_GetServerListAck& ack) {
  int32_t seconds = ack.refresh_timeout;
  if (seconds < 1) seconds = kDefaultRefreshSeconds;
  mNextRefreshTime = TolvTime::REAL_TIME().AddSeconds(seconds);
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  Network::Instance().DisconnectServer(KVL::ServerType::LoginServer, 0, "");
  RedrawList();
}

// Does nothing when the selected idn is not in the list, as can happen after a refresh has removed
// that world.
void POPUP_WorldSelect::OnConnectClicked() {
  const P_LoginV2Data* world = FindWorld(mCurrentSelectedWorldIDN);
  if (world == nullptr) return;
  if (world->is_maintenance) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_WorldSelect_Maintenance", world->name);
    return;
  }
  // Choosing the world the player is already connected to needs no new connection, so the popup
  // returns to the panel. The panel still has the texts it was given in Begin.
  if (OpenType() == eOpenType::CurrentConnectedWorldInfo && Network::Instance().IsGameConnected() &&
      mCurrentSelectedWorldIDN == StartLoginPort::Get().CurrentWorldIDN()) {
    m_AllWorldRoot->set_alpha(0.0f);
    m_CurrentConnectedWorld->Show();
    return;
  }
  // The button id and the idn must be in the property before Close, since they are what the
  // callback is given.
  GetProperty()->SetCallbackBtnID(1);
  GetProperty()->SetCallbackParams({mCurrentSelectedWorldIDN});
  Close();
}

// Cancel depends on how the popup was opened. From the full list it answers button 0. Opened on
// the connected world, it puts the selection back and returns to the panel while the game
// connection lives; once that is lost, it answers button 1 with the current world, just as connect
// would.
void POPUP_WorldSelect::OnCancelClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_D");
  if (OpenType() == eOpenType::ShowAllWorld) {
    GetProperty()->SetCallbackBtnID(0);
    Close();
    return;
  }
  if (Network::Instance().IsGameConnected()) {
    mCurrentSelectedWorldIDN = StartLoginPort::Get().CurrentWorldIDN();
    m_AllWorldRoot->set_alpha(0.0f);
    m_CurrentConnectedWorld->Show();
    return;
  }
  GetProperty()->SetCallbackBtnID(1);
  GetProperty()->SetCallbackParams({StartLoginPort::Get().CurrentWorldIDN()});
  Close();
}

void RegisterPOPUP_WorldSelectTemplate() {
  engine::TemplateRegistry::Register("Prefabs/POPUP/POPUP_WorldSelect", [](engine::TemplateBuilder&
                                                                               b) {
    using namespace template_parts;
    PopupParts<POPUP_WorldSelect> parts =
        PopupRoot<POPUP_WorldSelect>(b, POPUP_WorldSelect::kPopupName, 800, 700);
    POPUP_WorldSelect& popup = parts.popup;
    // Builds a 200 by 70 button whose click calls the named method on the target. The method is
    // passed as text, so renaming a handler means changing its string here too; the compiler does
    // not notice a mismatch.
    const auto button = [&](const engine::TemplateNode& parent, const char* name,
                            const engine::Vector3& at, engine::Behaviour& target,
                            const char* method) {
      engine::TemplateNode node = Child(parent, name, at);
      Collider(Widget<UISprite>(node, 200, 70, 6));
      EventDelegate::Add(node.Add<UIEventTrigger>().onClick, EventDelegate(&target, method));
      return node;
    };
    engine::TemplateNode all = Child(parts.frame, "AllWorld");
    popup.m_AllWorldRoot = &Widget<UIWidget>(all, 760, 600, 2);
    // The recycling list of worlds: six rows of 70 show above the buttons; more scroll.
    engine::TemplateNode scroll = Child(all, "Scroll", {0, 20, 0});
    // The view is 440 high and a row takes 70, so six whole rows fit with 20 to spare.
    UIDraggablePanel2& list = VerticalList(scroll, 760, 440, 700, 70, 1);
    popup.m_WorldScroll = &list;
    engine::TemplateNode source = Child(scroll, "RowSource");
    UIWorldSelectContents& row = source.Add<UIWorldSelectContents>();
    // The row takes the touch itself (a trigger calling it too would select twice); its background
    // is hidden on odd rows.
    Collider(Widget<UIWidget>(source, 700, 64, 3));
    row.m_BackGround = &Widget<UISprite>(Child(source, "BackGround"), 700, 64, 3);
    row.m_RecommendIcon = &Widget<UISprite>(Child(source, "Recommend", {-320, 0, 0}), 40, 40, 4);
    row.m_NewIcon = &Widget<UISprite>(Child(source, "New", {-320, 0, 0}), 40, 40, 4);
    row.m_WorldName = &Widget<UILabel>(Child(source, "Name", {-120, 0, 0}), 300, 40, 4);
    row.m_WorldState = &Widget<UILabel>(Child(source, "State", {160, 0, 0}), 200, 40, 4);
    row.m_HasCharacterIcon =
        &Widget<UISprite>(Child(source, "HasCharacter", {300, 0, 0}), 40, 40, 4);
    row.m_Selected = &Widget<UISprite>(Child(source, "Selected"), 700, 64, 5);
    // The node built above is the pattern the list makes its rows from, so its parts must be set
    // before this.
    list.TemplatePrefab = &source.object();
    // Refresh belongs to the AllWorld node and goes with the list. Cancel and connect belong to
    // the frame and serve both views, which is why their handlers check the open type.
    button(all, "Btn_Refresh", {-250, -280, 0}, popup, "OnRefreshClicked");
    button(parts.frame, "Btn_Cancel", {0, -280, 0}, popup, "OnCancelClicked");
    button(parts.frame, "Btn_Connect", {250, -280, 0}, popup, "OnConnectClicked");
    engine::TemplateNode current = Child(parts.frame, "CurrentConnected");
    UIPopupWorldSelectCurrentConnectedInfo& panel =
        current.Add<UIPopupWorldSelectCurrentConnectedInfo>();
    // The root is the panel's own node, so hiding it takes the texts, the icon and the show-all
    // button along.
    panel.m_Root = &Widget<UIWidget>(current, 700, 200, 2);
    panel.m_WorldName = &Widget<UILabel>(Child(current, "Name", {-100, 0, 0}), 300, 40, 3);
    panel.m_WorldState = &Widget<UILabel>(Child(current, "State", {150, 0, 0}), 200, 40, 3);
    panel.m_HasCharacterIcon =
        &Widget<UISprite>(Child(current, "HasCharacter", {300, 0, 0}), 40, 40, 3);
    popup.m_CurrentConnectedWorld = &panel;
    // This button calls the panel, not the popup; the panel passes the click on through the link
    // it got in Init.
    button(current, "Btn_ShowAll", {0, -70, 0}, panel, "OnShowAllWorldClicked");
  });
}
