#pragma once
// PAGE_GuildWaiting: the guild page of a player in no guild: the guild list (recommended guilds,
// a name search, join requests, a look at a guild's members) and the player's own pending join
// requests with cancel. The last recommended list is kept for the run, so coming back from a
// guild's members shows it without a new request; leaving by the back key empties it.
//
// Sections: the skill badge; the rows; the two tabs; the page.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_GuildListData.h"
#include "net/messages/CS_Guild_Skill.h"
#include "net/messages/Enums.h"
#include "ui/PageBase.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UITabButtonBodyBase.h"
#include "ui/UITabManager.h"

class PAGE_GuildWaiting;
class UI_GuildEmblem;

// One guild skill in a row: the group's icon and the level the guild reached, dimmed when none.
class UIPageGuildWaitingSkill : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGuildWaitingSkill, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_BackGround;
  engine::Ref<UIIcon> m_SkillIcon;
  engine::Ref<UIIcon> m_SkillLevel;
  ENGINE_REFS(m_BackGround, m_SkillIcon, m_SkillLevel)
  ENGINE_METHODS(OnGuildBuffClicked)

  void Setup(eGuildSkillGroupType group, const std::optional<std::vector<CS_Guild_Skill>>& list);
  void SetSkillActive(bool on);
  void OnGuildBuffClicked();
  int Level() const { return mGuildskillLevel; }

 private:
  eGuildSkillGroupType mGuildSkillType = eGuildSkillGroupType::None;
  int mGuildskillLevel = 0;
  int mGuildSkillValue = 0;
};

// A guild row of both lists: emblem, name, master, introduction, join type, members, skills.
class UIPageGuildWaitingContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGuildWaitingContent, engine::Behaviour)

 public:
  using Callback = std::function<void(int64_t guild_idx)>;

  engine::Ref<engine::GameObject> m_GuildEmblemParent;
  engine::Ref<UILabel> m_GuildName;
  engine::Ref<UILabel> m_GuildMasterName;
  engine::Ref<UILabel> m_Introduce;
  engine::Ref<UILabel> m_GuildCurrentState;
  engine::Ref<UILabel> m_GuildMemberCount;
  engine::Ref<UIDisable> m_LeftButtonDisable;
  engine::Ref<UIWidget> m_OpenSkillRoot;
  engine::Ref<UIGrid> m_SkillGrid;
  engine::Ref<UIWidget> m_CloseSkillRoot;
  ENGINE_REFS(m_GuildEmblemParent, m_GuildName, m_GuildMasterName, m_Introduce, m_GuildCurrentState,
              m_GuildMemberCount, m_OpenSkillRoot, m_SkillGrid, m_CloseSkillRoot)
  ENGINE_OPTIONAL_REFS(m_LeftButtonDisable, mGuildEmblem, mGuildSkillList)
  ENGINE_METHODS(OnLeftButtonClicked, OnRightButtonClicked)

  void Init(Callback left, Callback right);
  void UnInit();
  void Setup(const CS_GuildListData& guild, bool join_enabled);
  virtual void UpdateGuildCurrentState(const CS_GuildListData& guild);
  void OnLeftButtonClicked();
  void OnRightButtonClicked();
  int64_t GuildIDX() const { return mGuildIDX; }
  UI_GuildEmblem* Emblem() const;
  const std::vector<engine::Ref<UIPageGuildWaitingSkill>>& Skills() const {
    return mGuildSkillList;
  }

 private:
  engine::Ref<UI_GuildEmblem> mGuildEmblem;
  std::vector<engine::Ref<UIPageGuildWaitingSkill>> mGuildSkillList;
  Callback mOnLeftButtonClickedCallback;
  Callback mOnRightButtonClickedCallback;
  int64_t mGuildIDX = 0;
};

// The request row writes only the member text, into the state label.
class UIPageGuildWaitingJoinRequestListContent : public UIPageGuildWaitingContent {
  ENGINE_COMPONENT(UIPageGuildWaitingJoinRequestListContent, UIPageGuildWaitingContent)
 public:
  void UpdateGuildCurrentState(const CS_GuildListData& guild) override;
};

class UIPageGuildWaitingGuildList;

// A second guild row layout without skills: its join and information buttons act through the
// guild list it belongs to.
class UIPageGuildWaitingGuildContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGuildWaitingGuildContent, engine::Behaviour)

 public:
  static constexpr const char* kTemplateName = "UIPageGuildWaitingGuildContent";

  engine::Ref<engine::GameObject> m_GuildEmblemParent;
  engine::Ref<UILabel> m_GuildName;
  engine::Ref<UILabel> m_GuildMasterName;
  engine::Ref<UILabel> m_Introduce;
  engine::Ref<UILabel> m_GuildJoinType;
  engine::Ref<UILabel> m_GuildMember;
  engine::Ref<UIDisable> m_JoinDisable;
  ENGINE_REFS(m_GuildEmblemParent, m_GuildName, m_GuildMasterName, m_Introduce, m_GuildJoinType,
              m_GuildMember)
  ENGINE_OPTIONAL_REFS(m_JoinDisable, mGuildList, mGuildEmblem)
  ENGINE_METHODS(OnJoinClicked, OnInformationClicked)

  void Init(UIPageGuildWaitingGuildList& list);
  void UnInit();
  void Setup(const CS_GuildListData& guild, bool join_enabled);
  void OnJoinClicked();
  void OnInformationClicked();
  int64_t GuildIDX() const { return mGuildIDX; }
  UI_GuildEmblem* Emblem() const;

 private:
  engine::Ref<UIPageGuildWaitingGuildList> mGuildList;
  engine::Ref<UI_GuildEmblem> mGuildEmblem;
  int64_t mGuildIDX = 0;
};

class UIPageGuildWaitingGuildList : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPageGuildWaitingGuildList, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_GuildListWidget;
  engine::Ref<UIInput> m_GuildSearchInput;
  engine::Ref<UILabel> m_GuildSearchInputNextToButtonText;
  engine::Ref<UIDraggablePanel2> m_GuildListScrollView;
  engine::Ref<UIWidget> m_ListPanel;
  engine::Ref<UILabel> m_LoadingText;
  engine::Ref<UITweener> m_LoadingTween;
  engine::Ref<UISprite> m_LoadingIcon;
  engine::Ref<UIWidget> m_tooltipPos;
  ENGINE_REFS(m_GuildListWidget, m_GuildSearchInput, m_GuildSearchInputNextToButtonText,
              m_GuildListScrollView, m_ListPanel, m_LoadingText, m_LoadingTween, m_LoadingIcon)
  ENGINE_OPTIONAL_REFS(m_tooltipPos, mPAGE_GuildWaiting)
  ENGINE_METHODS(OnGuildSearchClicked, OnGuildSearchSubmit, OnSearchInputChanged,
                 OnHelpTooltipClicked)

  void Init(PAGE_GuildWaiting& page);
  void Begin() override;
  void Show() override;
  void Hide() override;
  void Refresh();
  void UnInit();
  void OnGuildSearchClicked();
  void OnGuildSearchSubmit() { OnGuildSearchClicked(); }
  void OnSearchInputChanged();
  void OnHelpTooltipClicked();
  void OnGuildJoin(int64_t guild_idx);
  void OnGuildInformation(int64_t guild_idx);
  const std::vector<CS_GuildListData>& Shown() const { return mCurrentShowGuildDataList; }
  // Join is open to a player in no guild: free join always, accept join without a pending request.
  static bool JoinEnabled(const CS_GuildListData& guild);

 private:
  void RequestRecommended();
  void ShowRecommended(const std::vector<CS_GuildListData>& list);
  void SetLoading(bool on);
  void RemoveShown(int64_t guild_idx);

  bool mIsListLoading = false;
  std::vector<CS_GuildListData> mCurrentShowGuildDataList;
  engine::Ref<PAGE_GuildWaiting> mPAGE_GuildWaiting;
};

class UIPageGuildWaitingJoinRequestList : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPageGuildWaitingJoinRequestList, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_JoinRequestListWidget;
  engine::Ref<UILabel> m_GuildJoinRequestCount;
  engine::Ref<UIDraggablePanel2> m_JoinRequestListScrollView;
  engine::Ref<UIWidget> m_NotExistRequestLabel;
  engine::Ref<UIWidget> m_tooltipPos;
  ENGINE_REFS(m_JoinRequestListWidget, m_GuildJoinRequestCount, m_JoinRequestListScrollView,
              m_NotExistRequestLabel)
  ENGINE_OPTIONAL_REFS(m_tooltipPos, mPAGE_GuildWaiting)
  ENGINE_METHODS(OnHelpTooltipClicked)

  void Init(PAGE_GuildWaiting& page);
  void Show() override;
  void Hide() override;
  void Refresh();
  void UnInit();
  void OnGuildJoinRequestCancel(int64_t guild_idx);
  void OnGuildInformation(int64_t guild_idx);
  void OnHelpTooltipClicked();

 private:
  engine::Ref<PAGE_GuildWaiting> mPAGE_GuildWaiting;
};

class PAGE_GuildWaiting : public PageBase {
  ENGINE_COMPONENT(PAGE_GuildWaiting, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_GuildWaiting";
  struct CGuildWaitingMemory {
    std::vector<CS_GuildListData> LastRecommandedGuildList;
    bool IsExistGuildList() const { return !LastRecommandedGuildList.empty(); }
  };
  static CGuildWaitingMemory& GuildWaitingMemory();

  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UIPageGuildWaitingGuildList> m_GuildListBody;
  engine::Ref<UIPageGuildWaitingJoinRequestList> m_StandByJoinBody;
  std::vector<engine::Ref<UIWidget>> m_CheckGuildButtons;
  ENGINE_REFS(m_TabManager, m_GuildListBody, m_StandByJoinBody)
  ENGINE_OPTIONAL_REFS(m_CheckGuildButtons)
  ENGINE_METHODS(OnGuildCreateClicked)

  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;
  bool ProcessWhenPageBack() override;
  void OnGuildCreateClicked();
};

void RegisterPAGE_GuildWaitingTemplate();
// The second guild row layout, "Prefabs/UI/UIPageGuildWaitingGuildContent".
void RegisterUIPageGuildWaitingGuildContentTemplate();
