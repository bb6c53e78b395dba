#pragma once
// PAGE_GuildInformation: another guild seen from the guild list or a ranking: its emblem, name,
// master and level, a lobby tab with the member count, introduction and members, a skill tab when
// the guild publishes its skills, and a join button for a player in no guild.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_GuildListData.h"
#include "net/messages/CS_Guild_User.h"
#include "screens/guild/UIPageGuildSkill.h"
#include "ui/PageBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UITabButtonBodyBase.h"
#include "ui/UITabManager.h"

class UI_GuildEmblem;

class UIPageGuildInformationLobby : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPageGuildInformationLobby, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_GuildMemberCount;
  engine::Ref<UIDraggablePanel2> m_GuildMemerScroll;
  engine::Ref<UILabel> m_GuildIntroduce;
  ENGINE_REFS(m_Root, m_GuildMemberCount, m_GuildMemerScroll, m_GuildIntroduce)

  void Init(const std::optional<CS_GuildListData>& guild_data,
            const std::vector<CS_Guild_User>* guild_user_list);
  void Begin() override;
  void Show() override;
  void Hide() override;
  void UnInit();
  const std::vector<CS_Guild_User>& Members() const { return mGuildUserList; }

 private:
  std::optional<CS_GuildListData> mGuildData;
  std::vector<CS_Guild_User> mGuildUserList;
};

class PAGE_GuildInformation : public PageBase {
  ENGINE_COMPONENT(PAGE_GuildInformation, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_GuildInformation";

  engine::Ref<UITabManager> m_TabButtonManager;
  engine::Ref<UIWidget> m_TabSkillButton;
  engine::Ref<UIPageGuildInformationLobby> m_LobbyBody;
  engine::Ref<UIPageGuildInformationSkill> m_SkillBody;
  engine::Ref<engine::GameObject> m_GuildEmblemParent;
  engine::Ref<UILabel> m_GuildName;
  engine::Ref<UILabel> m_GuildMasterName;
  engine::Ref<UILabel> m_GuildLevel;
  std::vector<engine::Ref<UIWidget>> m_CheckGuildButtons;
  ENGINE_REFS(m_TabButtonManager, m_TabSkillButton, m_LobbyBody, m_SkillBody, m_GuildEmblemParent,
              m_GuildName, m_GuildMasterName, m_GuildLevel)
  ENGINE_OPTIONAL_REFS(m_CheckGuildButtons, mGuildEmblem)
  ENGINE_METHODS(OnJoinClicked)

  const std::optional<CS_GuildListData>& GuildData() const { return mGuildData; }
  UI_GuildEmblem* Emblem() const;

  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;
  void OnJoinClicked();
  // Master, sub-master, manager, then the oldest login first.
  static std::vector<CS_Guild_User> SortMembers(std::vector<CS_Guild_User> users);

 private:
  engine::Ref<UI_GuildEmblem> mGuildEmblem;
  std::optional<CS_GuildListData> mGuildData;
};

void RegisterPAGE_GuildInformationTemplate();
