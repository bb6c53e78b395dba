#pragma once
// The guild's small confirmation popups: POPUP_GuildManagement confirms joining a guild,
// cancelling a join request or leaving the guild, with the guild's emblem and name and texts
// fitted to the case; the caller sends its request on button 1.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "ui/PopupBase.h"

class UI_GuildEmblem;

class POPUP_GuildManagement : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildManagement, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GuildManagement";
  enum class eMANAGE_TYPE : int { Join = 0, JoinCancel = 1, GuildWithdrawal = 2 };

  engine::Ref<UILabel> m_Title;
  engine::Ref<engine::GameObject> m_GuildEmblemParent;
  engine::Ref<UILabel> m_GuildName;
  engine::Ref<UILabel> m_TopDescription;
  engine::Ref<UILabel> m_CenterDescription;
  engine::Ref<UILabel> m_BottomDescription;
  engine::Ref<UILabel> m_OkButtonName;
  ENGINE_REFS(m_Title, m_GuildEmblemParent, m_GuildName, m_TopDescription, m_CenterDescription, m_BottomDescription,
              m_OkButtonName)
  ENGINE_OPTIONAL_REFS(mGuildEmblem)
  ENGINE_METHODS(OnOkClicked)

  static void OpenPopupJoin(const std::string& guild_name, const std::string& emblem_data, delegatePopupCallback callback);
  static void OpenPopupGuildJoinCancel(const std::string& guild_name, const std::string& emblem_data,
                                       delegatePopupCallback callback);
  static void OpenPopupGuildWithdrawal(const std::string& guild_name, const std::string& emblem_data,
                                       delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void OnOkClicked();

 private:
  static void Open(eMANAGE_TYPE type, const std::string& guild_name, const std::string& emblem_data,
                   delegatePopupCallback callback);
  engine::Ref<UI_GuildEmblem> mGuildEmblem;
};

class PopupGuildManagementProperty : public PopupProperty {
 public:
  PopupGuildManagementProperty() { m_PopupName = POPUP_GuildManagement::kPopupName; }
  POPUP_GuildManagement::eMANAGE_TYPE m_ManageType = POPUP_GuildManagement::eMANAGE_TYPE::Join;
  std::string m_GuildName;
  std::string m_EmblemData;
};

void RegisterPOPUP_GuildManagementTemplate();
