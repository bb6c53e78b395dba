/*
 * Fills and drives three guild popups, and builds the templates they are made from. Each static
 * opener packs its arguments and the callback into a property record and hands it to PopupManager;
 * Init later reads that record to set the texts. The join, cancel and leave popup only reports
 * button 1 to its opener, while the destroy and level-up popups send their own request. Those two
 * lock input before sending and release it when the answer comes or when the send fails.
 */
#include "screens/guild/POPUP_GuildManagement.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/guild/PAGE_Guild.h"
#include "screens/guild/UI_GuildEmblem.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// The returned name becomes part of the localisation keys, so it has to match the key spelling
// exactly. A new type needs a case here, one in Init and its own set of texts.
const char* TypeName(POPUP_GuildManagement::eMANAGE_TYPE type) {
  switch (type) {
    case POPUP_GuildManagement::eMANAGE_TYPE::Join:
      return "Join";
    case POPUP_GuildManagement::eMANAGE_TYPE::JoinCancel:
      return "JoinCancel";
    case POPUP_GuildManagement::eMANAGE_TYPE::GuildWithdrawal:
      return "GuildWithdrawal";
  }
  // Reached only with a value outside the three types; the keys built from it then carry no type
  // name.
  return "";
}

// A localisation key formed from a format and the type's name.
std::string Key(const char* format, const char* name) {
  // For example, "POPUP_GuildManagement_title_{0}" with "Join" gives
  // "POPUP_GuildManagement_title_Join".
  return KVL::Format(format, name);
}

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
// Each Lock needs one matching Unlock on every path, the failed send included. Without a GameMain
// both do nothing.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
std::string Color(UIColor::eCOLOR_PRE_SET preset) {
  return UIColor::GetPresetColorString(preset);
}

}  // namespace

// Shared by the three public openers, which differ only in the type they pass. The record owns
// copies of the strings, so the caller's may go away afterwards. With no PopupManager the record
// is dropped here and the callback never runs.
void POPUP_GuildManagement::Open(eMANAGE_TYPE type, const std::string& guild_name,
                                 const std::string& emblem_data, delegatePopupCallback callback) {
  auto property = std::make_unique<PopupGuildManagementProperty>();
  property->m_ManageType = type;
  property->m_GuildName = guild_name;
  property->m_EmblemData = emblem_data;
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_GuildManagement::OpenPopupJoin(const std::string& guild_name,
                                          const std::string& emblem_data,
                                          delegatePopupCallback callback) {
  Open(eMANAGE_TYPE::Join, guild_name, emblem_data, std::move(callback));
}
void POPUP_GuildManagement::OpenPopupGuildJoinCancel(const std::string& guild_name,
                                                     const std::string& emblem_data,
                                                     delegatePopupCallback callback) {
  Open(eMANAGE_TYPE::JoinCancel, guild_name, emblem_data, std::move(callback));
}
void POPUP_GuildManagement::OpenPopupGuildWithdrawal(const std::string& guild_name,
                                                     const std::string& emblem_data,
                                                     delegatePopupCallback callback) {
  Open(eMANAGE_TYPE::GuildWithdrawal, guild_name, emblem_data, std::move(callback));
}

void POPUP_GuildManagement::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupGuildManagementProperty>();
  // Without the expected record there is nothing to fit the popup to, so the labels keep their
  // template state and no emblem is fetched.
  if (record == nullptr) return;
  // This one name selects every text below, from the title to the OK button.
  const char* name = TypeName(record->m_ManageType);
  const CS_GuildConfig& config = PlayerGuildData::Instance().GuildConfig();
  m_Title->set_text(GlobalData::GetLocalizeText(Key("POPUP_GuildManagement_title_{0}", name)));
  switch (record->m_ManageType) {
    case eMANAGE_TYPE::Join:
    case eMANAGE_TYPE::GuildWithdrawal: {
      // The same text slot takes a number of days for a join and a number of hours for a
      // withdrawal, so the unit has to come from the localised text. A max_joinrequestdays of 3
      // puts 3 in the join text, and a rejoin_requesthour of 24 puts 24 in the withdrawal text.
      const int days_or_hours = record->m_ManageType == eMANAGE_TYPE::Join
                                    ? config.max_joinrequestdays
                                    : config.rejoin_requesthour;
      m_TopDescription->set_text(
          GlobalData::GetLocalizeText(Key("POPUP_GuildManagement_Desc{0}_Top", name)));
      // These two types use the top and bottom lines, so the centre line is blanked.
      m_CenterDescription->set_text("");
      m_BottomDescription->set_text(GlobalData::GetLocalizeText(
          Key("POPUP_GuildManagement_Desc{0}_Bottom", name), days_or_hours));
      break;
    }
    // Cancelling needs one line without a number and writes only the centre label.
    case eMANAGE_TYPE::JoinCancel:
      m_CenterDescription->set_text(
          GlobalData::GetLocalizeText(Key("POPUP_GuildManagement_Desc{0}_Center", name)));
      break;
  }
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    // The emblem is a separate prefab placed under m_GuildEmblemParent. It is borrowed from
    // PrefabManager and has to be given back in UnInit.
    mGuildEmblem =
        prefabs->GetUI<UI_GuildEmblem>(UI_GuildEmblem::kTemplateName, m_GuildEmblemParent.get());
  }
  // A missing emblem is tolerated: the popup still shows its name and texts.
  if (mGuildEmblem) {
    mGuildEmblem->AddWidgetsDepth(30, 0);
    mGuildEmblem->Setup(record->m_EmblemData);
  }
  m_GuildName->set_text(record->m_GuildName);
  m_OkButtonName->set_text(GlobalData::GetLocalizeText(Key("POPUP_GuildManagement_Ok_{0}", name)));
}

// Returns the emblem before the base class tears the popup down. The reference is cleared even
// when PrefabManager is already gone, so a second call finds nothing to release.
void POPUP_GuildManagement::UnInit() {
  if (mGuildEmblem) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mGuildEmblem.get());
  }
  mGuildEmblem = nullptr;
  PopupBase::UnInit();
}

void POPUP_GuildManagement::OnOkClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The button has to be recorded before Close, so that the opener's callback can tell OK from a
  // plain close. Nothing is sent from here; the request is the opener's job.
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(1);
  // The click has already played its own sound, so the default closing sound is turned off.
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

// ---- destroy

void POPUP_GuildDestroy::OpenPopup(delegatePopupCallback callback) {
  auto property = std::make_unique<PopupProperty>();
  property->m_PopupName = kPopupName;
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_GuildDestroy::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The localised word is kept because OnOkClicked compares the input with it. The description
  // shows the same string, so the player is asked for exactly what is checked.
  mDestroyCheckKey = GlobalData::GetLocalizeText("POPUP_GuildDestroy_CheckKey");
  m_Description->set_text(GlobalData::GetLocalizeText(
      "POPUP_GuildDestroy_Description", Color(UIColor::eCOLOR_PRE_SET::Red), mDestroyCheckKey));
}

void POPUP_GuildDestroy::OnOkClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const std::string& typed = m_UserInput->value();
  // Empty input is ignored without a message; only a wrong word raises the alarm below.
  if (typed.empty()) return;
  // The word must match exactly, letter case included.
  if (typed != mDestroyCheckKey) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_GuildDestroy_ErrDifferentKey");
    return;
  }
  // The question is answered later, when this popup may already be gone. The callback therefore
  // holds a Ref and tests it before using it.
  engine::Ref<POPUP_GuildDestroy> self(this);
  POPUP_Message::OpenPopup(
      GlobalData::GetLocalizeText("POPUP_GuildDestroy_ReallyDestroy"),
      {PopupMessageButton(0, "", "POPUP_NO", true), PopupMessageButton(1, "", "POPUP_YES", true)},
      [self](int button, const ValueArray&) {
        // Only POPUP_YES, button 1, goes on to the request. Any other answer leaves this popup
        // open with the typed word still in it.
        if (button == 1 && self) self->SendDestroy();
      });
}

// Runs only after both the check word and the second question have been passed. The answer handler
// uses no member of the popup, so it works even if the popup has closed meanwhile.
void POPUP_GuildDestroy::SendDestroy() {
  Lock();
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildDestroy, G2C_GuildDestroyAck>(
      C2G_GuildDestroy{}, [](const G2C_GuildDestroyAck& ack) {
        // Input is released first, so both outcomes leave the player able to act.
        Unlock();
        if (ack.result == eGuildResult::Success) {
          PAGE_Guild::GotoMainPage();
        } else {
          // A refusal shows the error and leaves this popup as it is, unlike the level-up, which
          // closes and passes the result to its opener.
          Guild().ShowError(ack.result, eGuildUserType::None);
        }
      });
  // When the send reports failure, the lock taken above is released here instead of in the answer
  // handler.
  if (!sent) Unlock();
}

// ---- level-up

void POPUP_GuildLevelUp::OpenPopup(int current_level, delegatePopupCallback callback) {
  auto property = std::make_unique<PopupGuildLevelupProperty>();
  property->m_CurrentLevel = current_level;
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_GuildLevelUp::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupGuildLevelupProperty>();
  // A missing record counts as level 0, so the labels would read 0 and 1.
  const int level = record != nullptr ? record->m_CurrentLevel : 0;
  m_CurrentLevel->set_text(GlobalData::GetLocalizeText("POPUP_GuildLevelUp_Level", level));
  m_NextLevel->set_text(GlobalData::GetLocalizeText("POPUP_GuildLevelUp_Level", level + 1));
  const auto& levels = Guild().GuildConfig().level_config;
  // Rows are looked up by their level value and not by position, so the configuration list needs
  // no particular order. An absent level gives end().
  const auto row = [&](int wanted) {
    return std::find_if(levels.begin(), levels.end(),
                        [wanted](const CS_GuildLevelConfig& l) { return l.level == wanted; });
  };
  const auto current = row(level);
  const auto next = row(level + 1);
  // The cost comes from the row of the current level, while the slots are the difference between
  // two rows. If level 3 has 500 points and 20 members and level 4 has 25 members, the popup asks
  // 500 points and offers 5 slots. Without a next row the cost stays and the slots are 0; without
  // a current row both are 0.
  mRequirePoint = 0;
  int slots = 0;
  if (current != levels.end()) {
    mRequirePoint = current->point;
    if (next != levels.end()) slots = next->max_user_count - current->max_user_count;
  }
  // Points count as 0 while there is no guild data.
  const int points = Guild().GuildData() ? Guild().GuildData()->guild_point : 0;
  // The owned points turn red only below the cost. With a cost of 500, 499 is red and 500 is
  // white, the same limit that OnOkClicked applies.
  m_ReqGuildPoint->set_text(GlobalData::GetLocalizeText(
      "POPUP_GuildLevelUp_RequirePoint",
      Color(points < mRequirePoint ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::White),
      points, Color(UIColor::eCOLOR_PRE_SET::BeigeStrong), mRequirePoint));
  // The points label resizes with its text, so the table is laid out again after the text is set.
  m_ReqGPTable->Reposition();
  m_Description->set_text(GlobalData::GetLocalizeText("POPUP_GuildLevelUp_Description", slots));
}

void POPUP_GuildLevelUp::OnOkClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The points are read again here because they may have changed since Init drew them.
  const int points = Guild().GuildData() ? Guild().GuildData()->guild_point : 0;
  if (points < mRequirePoint) {
    // Refused locally: nothing is sent, input was not locked and the popup stays open.
    Guild().ShowError(eGuildResult::NotEnoughPoint, eGuildUserType::None);
    return;
  }
  Lock();
  engine::Ref<POPUP_GuildLevelUp> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildLevelUp, G2C_GuildLevelUpAck>(
      C2G_GuildLevelUp{}, [self](const G2C_GuildLevelUpAck& ack) {
        // Must come before the test of self, or a popup closed during the wait would leave input
        // locked.
        Unlock();
        if (!self) return;
        if (ack.result == eGuildResult::Success) {
          if (AlarmManager* alarms = AlarmManager::Instance())
            alarms->Show("POPUP_GuildLevelUp_Success", static_cast<int>(ack.guild_level));
          // Button 1 tells the opener the level-up went through; the new level itself is shown by
          // the alarm, taken from the answer and not computed here.
          self->CloseWith(1, {});
        } else {
          // Button 2 carries the result as its only parameter, so the opener can report the
          // refusal after this popup has closed.
          self->CloseWith(2, {ack.result});
        }
      });
  if (!sent) Unlock();
}

// Button and parameters are written to the record before Close, because the opener's callback
// reads them from there.
void POPUP_GuildLevelUp::CloseWith(int button, ValueArray parameters) {
  if (PopupProperty* record = GetProperty()) {
    record->SetCallbackBtnID(button);
    record->SetCallbackParams(std::move(parameters));
  }
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

namespace {

using namespace template_parts;

// Adds a named child with a label on it and returns the label, whose address the builders below
// store in the popup's references.
UILabel& Text(const engine::TemplateNode& parent, const char* name, engine::Vector3 at, int width,
              int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}

// Wires every reference listed in the popup's ENGINE_REFS. The emblem parent is an empty object,
// filled by Init at run time.
void BuildManagement(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GuildManagement>(b, POPUP_GuildManagement::kPopupName, 760, 560);
  popup.m_Title = &Text(frame, "Title", {0, 240, 0}, 600, 40, 5);
  popup.m_GuildEmblemParent = &Child(frame, "Emblem", {0, 140, 0}).object();
  popup.m_GuildName = &Text(frame, "GuildName", {0, 70, 0}, 600, 36, 5);
  popup.m_TopDescription = &Text(frame, "TopDescription", {0, 20, 0}, 680, 34, 5);
  popup.m_CenterDescription = &Text(frame, "CenterDescription", {0, -30, 0}, 680, 34, 5);
  popup.m_BottomDescription = &Text(frame, "BottomDescription", {0, -80, 0}, 680, 34, 5);
  // Clicks are bound by method name, so renaming OnOkClicked means changing this string and the
  // ENGINE_METHODS entry too.
  engine::TemplateNode ok =
      ClickButton(frame, "Btn_OK", {140, -210, 0}, 220, 70, 4, popup, "OnOkClicked");
  popup.m_OkButtonName = &Text(ok, "Label", {}, 200, 32, 5);
  ClickButton(frame, "Btn_Close", {-140, -210, 0}, 220, 70, 4, popup, "OnCloseClicked");
}

void BuildDestroy(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_GuildDestroy>(b, POPUP_GuildDestroy::kPopupName, 760, 480);
  popup.m_Description = &Text(frame, "Description", {0, 120, 0}, 680, 120, 5);
  engine::TemplateNode input = Child(frame, "Input", {0, -20, 0});
  // The collider covers the field's whole 500 by 70 background, so a click anywhere on it can
  // reach the input.
  Collider(Widget<UISprite>(input, 500, 70, 4));
  UIInput& field = input.Add<UIInput>();
  // The input needs a label of its own to display what is typed; OnOkClicked reads the input's
  // value and not this label.
  field.label = &Text(input, "Label", {}, 480, 60, 5);
  popup.m_UserInput = &field;
  ClickButton(frame, "Btn_OK", {140, -170, 0}, 220, 70, 4, popup, "OnOkClicked");
  ClickButton(frame, "Btn_Close", {-140, -170, 0}, 220, 70, 4, popup, "OnCloseClicked");
}

void BuildLevelUp(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_GuildLevelUp>(b, POPUP_GuildLevelUp::kPopupName, 760, 520);
  popup.m_CurrentLevel = &Text(frame, "CurrentLevel", {-180, 160, 0}, 240, 40, 5);
  Widget<UISprite>(Child(frame, "Arrow", {0, 160, 0}), 60, 40, 5);
  popup.m_NextLevel = &Text(frame, "NextLevel", {180, 160, 0}, 240, 40, 5);
  // Icon and points sit in a table, so that Reposition can place them anew when the width of the
  // number changes.
  engine::TemplateNode table = Child(frame, "RequireTable", {0, 60, 0});
  UITable& require = table.Add<UITable>();
  require.columns = 0;
  require.padding = {8, 0};
  popup.m_ReqGPTable = &require;
  Widget<UISprite>(Child(table, "0_Icon"), 40, 40, 5);
  UILabel& points = Widget<UILabel>(Child(table, "1_Points"), 400, 36, 5);
  // Lets the label follow the length of its text, which is why Init repositions the table after
  // setting it.
  points.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  popup.m_ReqGuildPoint = &points;
  popup.m_Description = &Text(frame, "Description", {0, -40, 0}, 680, 60, 5);
  ClickButton(frame, "Btn_OK", {140, -190, 0}, 220, 70, 4, popup, "OnOkClicked");
  ClickButton(frame, "Btn_Close", {-140, -190, 0}, 220, 70, 4, popup, "OnCloseClicked");
}

}  // namespace

// Has to run before any of the three popups is opened by name. Each path is formed from the same
// kPopupName that the property record carries.
void RegisterPOPUP_GuildManagementTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_GuildManagement::kPopupName),
                                     BuildManagement);
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_GuildDestroy::kPopupName),
                                     BuildDestroy);
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_GuildLevelUp::kPopupName),
                                     BuildLevelUp);
}
