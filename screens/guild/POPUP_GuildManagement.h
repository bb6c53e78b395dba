/*
 * Declares three guild popups and the records that carry their opening arguments. A static opener
 * fills a record, PopupManager takes it over, and Init reads it back by its concrete type. The
 * result travels the other way through the same record, as a button number with optional
 * parameters for the opener's callback. The popups are built from templates, which must be
 * registered first.
 */
#pragma once
// The guild's small confirmation popups: POPUP_GuildManagement confirms joining a guild,
// cancelling a join request or leaving the guild, with the guild's emblem and name and texts
// fitted to the case (the caller sends its request on button 1); POPUP_GuildDestroy makes an
// officer type a check word before it destroys the guild; POPUP_GuildLevelUp shows the points the
// next level costs and the member slots it adds, and sends the level-up.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "ui/PopupBase.h"

class UI_GuildEmblem;

// One class serves three questions; the type in the property record picks the texts. OK is
// reported as button 1 and no request is sent from here.
class POPUP_GuildManagement : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildManagement, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GuildManagement";
  // Each value has a matching name in the localisation keys, so adding one also means adding texts
  // and the cases that select them.
  enum class eMANAGE_TYPE : int { Join = 0, JoinCancel = 1, GuildWithdrawal = 2 };

  engine::Ref<UILabel> m_Title;
  // An empty holder: the emblem is fetched in Init and placed under it.
  engine::Ref<engine::GameObject> m_GuildEmblemParent;
  engine::Ref<UILabel> m_GuildName;
  engine::Ref<UILabel> m_TopDescription;
  // Used alone for JoinCancel; the other two types blank it and use the top and bottom lines.
  engine::Ref<UILabel> m_CenterDescription;
  engine::Ref<UILabel> m_BottomDescription;
  engine::Ref<UILabel> m_OkButtonName;
  ENGINE_REFS(m_Title, m_GuildEmblemParent, m_GuildName, m_TopDescription, m_CenterDescription,
              m_BottomDescription, m_OkButtonName)
  ENGINE_OPTIONAL_REFS(mGuildEmblem)
  ENGINE_METHODS(OnOkClicked)

  static void OpenPopupJoin(const std::string& guild_name, const std::string& emblem_data,
                            delegatePopupCallback callback);
  static void OpenPopupGuildJoinCancel(const std::string& guild_name,
                                       const std::string& emblem_data,
                                       delegatePopupCallback callback);
  static void OpenPopupGuildWithdrawal(const std::string& guild_name,
                                       const std::string& emblem_data,
                                       delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void OnOkClicked();

 private:
  static void Open(eMANAGE_TYPE type, const std::string& guild_name, const std::string& emblem_data,
                   delegatePopupCallback callback);
  // Borrowed from PrefabManager between Init and UnInit. It is listed as an optional reference
  // because it is empty in the template and may stay empty.
  engine::Ref<UI_GuildEmblem> mGuildEmblem;
};

// The constructor sets the popup's name, so an opener only fills in the arguments.
class PopupGuildManagementProperty : public PopupProperty {
 public:
  PopupGuildManagementProperty() { m_PopupName = POPUP_GuildManagement::kPopupName; }
  POPUP_GuildManagement::eMANAGE_TYPE m_ManageType = POPUP_GuildManagement::eMANAGE_TYPE::Join;
  std::string m_GuildName;
  std::string m_EmblemData;
};

// Guards the request twice: the typed word has to match, then a yes/no question has to be
// confirmed.
class POPUP_GuildDestroy : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildDestroy, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GuildDestroy";

  engine::Ref<UILabel> m_Description;
  engine::Ref<UIInput> m_UserInput;
  ENGINE_REFS(m_Description, m_UserInput)
  ENGINE_METHODS(OnOkClicked)

  static void OpenPopup(delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void OnOkClicked();

 private:
  // Sends without checking anything itself, so call it only after both guards have passed.
  void SendDestroy();
  // Set in Init from the localised text, so the word to type depends on the language in use.
  std::string mDestroyCheckKey;
};

// The cost is checked on the client before sending, but the answer decides the outcome: button 1
// for success, button 2 with the eGuildResult for a refusal.
class POPUP_GuildLevelUp : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildLevelUp, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GuildLevelUp";

  engine::Ref<UILabel> m_CurrentLevel;
  engine::Ref<UILabel> m_NextLevel;
  engine::Ref<UILabel> m_ReqGuildPoint;
  engine::Ref<UILabel> m_Description;
  // Holds the icon and the points label, and is laid out again once the label has its text.
  engine::Ref<UITable> m_ReqGPTable;
  ENGINE_REFS(m_CurrentLevel, m_NextLevel, m_ReqGuildPoint, m_Description, m_ReqGPTable)
  ENGINE_METHODS(OnOkClicked)

  static void OpenPopup(int current_level, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void OnOkClicked();
  int RequirePoint() const { return mRequirePoint; }

 private:
  void CloseWith(int button, ValueArray parameters);
  // Points needed to leave the current level; 0 until Init finds that level's row.
  int mRequirePoint = 0;
};

class PopupGuildLevelupProperty : public PopupProperty {
 public:
  PopupGuildLevelupProperty() { m_PopupName = POPUP_GuildLevelUp::kPopupName; }
  // The level before the upgrade; the popup shows this one and the next.
  int m_CurrentLevel = 0;
};

void RegisterPOPUP_GuildManagementTemplate();
