#include "screens/guild/POPUP_GuildManagement.h"

#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/PlayerGuildData.h"
#include "screens/guild/UI_GuildEmblem.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

const char* TypeName(POPUP_GuildManagement::eMANAGE_TYPE type) {
  switch (type) {
    case POPUP_GuildManagement::eMANAGE_TYPE::Join: return "Join";
    case POPUP_GuildManagement::eMANAGE_TYPE::JoinCancel: return "JoinCancel";
    case POPUP_GuildManagement::eMANAGE_TYPE::GuildWithdrawal: return "GuildWithdrawal";
  }
  return "";
}

// A localisation key formed from a format and the type's name.
std::string Key(const char* format, const char* name) { return KVL::Format(format, name); }

}  // namespace

void POPUP_GuildManagement::Open(eMANAGE_TYPE type, const std::string& guild_name, const std::string& emblem_data,
                                 delegatePopupCallback callback) {
  auto property = std::make_unique<PopupGuildManagementProperty>();
  property->m_ManageType = type;
  property->m_GuildName = guild_name;
  property->m_EmblemData = emblem_data;
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_GuildManagement::OpenPopupJoin(const std::string& guild_name, const std::string& emblem_data,
                                          delegatePopupCallback callback) {
  Open(eMANAGE_TYPE::Join, guild_name, emblem_data, std::move(callback));
}
void POPUP_GuildManagement::OpenPopupGuildJoinCancel(const std::string& guild_name, const std::string& emblem_data,
                                                     delegatePopupCallback callback) {
  Open(eMANAGE_TYPE::JoinCancel, guild_name, emblem_data, std::move(callback));
}
void POPUP_GuildManagement::OpenPopupGuildWithdrawal(const std::string& guild_name, const std::string& emblem_data,
                                                     delegatePopupCallback callback) {
  Open(eMANAGE_TYPE::GuildWithdrawal, guild_name, emblem_data, std::move(callback));
}

void POPUP_GuildManagement::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupGuildManagementProperty>();
  if (record == nullptr) return;
  const char* name = TypeName(record->m_ManageType);
  const CS_GuildConfig& config = PlayerGuildData::Instance().GuildConfig();
  m_Title->set_text(GlobalData::GetLocalizeText(Key("POPUP_GuildManagement_title_{0}", name)));
  switch (record->m_ManageType) {
    case eMANAGE_TYPE::Join:
    case eMANAGE_TYPE::GuildWithdrawal: {
      const int days_or_hours = record->m_ManageType == eMANAGE_TYPE::Join ? config.max_joinrequestdays : config.rejoin_requesthour;
      m_TopDescription->set_text(GlobalData::GetLocalizeText(Key("POPUP_GuildManagement_Desc{0}_Top", name)));
      m_CenterDescription->set_text("");
      m_BottomDescription->set_text(GlobalData::GetLocalizeText(Key("POPUP_GuildManagement_Desc{0}_Bottom", name), days_or_hours));
      break;
    }
    case eMANAGE_TYPE::JoinCancel:
      m_CenterDescription->set_text(GlobalData::GetLocalizeText(Key("POPUP_GuildManagement_Desc{0}_Center", name)));
      break;
  }
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mGuildEmblem = prefabs->GetUI<UI_GuildEmblem>(UI_GuildEmblem::kTemplateName, m_GuildEmblemParent.get());
  }
  if (mGuildEmblem) {
    mGuildEmblem->AddWidgetsDepth(30, 0);
    mGuildEmblem->Setup(record->m_EmblemData);
  }
  m_GuildName->set_text(record->m_GuildName);
  m_OkButtonName->set_text(GlobalData::GetLocalizeText(Key("POPUP_GuildManagement_Ok_{0}", name)));
}

void POPUP_GuildManagement::UnInit() {
  if (mGuildEmblem) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mGuildEmblem.get());
  }
  mGuildEmblem = nullptr;
  PopupBase::UnInit();
}

void POPUP_GuildManagement::OnOkClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(1);
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

namespace {

using namespace template_parts;

UILabel& Text(const engine::TemplateNode& parent, const char* name, engine::Vector3 at, int width, int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}

void BuildManagement(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_GuildManagement>(b, POPUP_GuildManagement::kPopupName, 760, 560);
  popup.m_Title = &Text(frame, "Title", {0, 240, 0}, 600, 40, 5);
  popup.m_GuildEmblemParent = &Child(frame, "Emblem", {0, 140, 0}).object();
  popup.m_GuildName = &Text(frame, "GuildName", {0, 70, 0}, 600, 36, 5);
  popup.m_TopDescription = &Text(frame, "TopDescription", {0, 20, 0}, 680, 34, 5);
  popup.m_CenterDescription = &Text(frame, "CenterDescription", {0, -30, 0}, 680, 34, 5);
  popup.m_BottomDescription = &Text(frame, "BottomDescription", {0, -80, 0}, 680, 34, 5);
  engine::TemplateNode ok = ClickButton(frame, "Btn_OK", {140, -210, 0}, 220, 70, 4, popup, "OnOkClicked");
  popup.m_OkButtonName = &Text(ok, "Label", {}, 200, 32, 5);
  ClickButton(frame, "Btn_Close", {-140, -210, 0}, 220, 70, 4, popup, "OnCloseClicked");
}

}  // namespace

void RegisterPOPUP_GuildManagementTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/POPUP/") + POPUP_GuildManagement::kPopupName, BuildManagement);
}
