#pragma once
// PAGE_Guild: a guild member's page: the guild header, a row of tab buttons (those the server
// enables) and one body per tab. It owns the one member order the lobby and the administration
// show, and a page memory that outlives the page (last tab, order, direction), so that coming
// back from a battle reopens the same tab sorted the same way.
//
// Sections: the header; the tab bodies; the page.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_Guild_User.h"
#include "net/messages/Enums.h"
#include "ui/PageBase.h"
#include "ui/UITabButton.h"
#include "ui/UITabButtonBodyBase.h"
#include "ui/UITabManager.h"

class PAGE_Guild;
class UI_GuildEmblem;
class UIPageGuildLobby;
class UIPageGuildBattle;
class UIPageGuildBattleHost;

// The header: name, master, emblem, level and guild points.
class UIPageGuildInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGuildInfo, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_GuildInfoWidget;
  engine::Ref<UILabel> m_GuildName;
  engine::Ref<engine::GameObject> m_GuildEmblemParent;
  engine::Ref<UILabel> m_GuildMasterName;
  engine::Ref<UILabel> m_GuildLevel;
  engine::Ref<UILabel> m_GuildPoint;
  ENGINE_REFS(m_GuildInfoWidget, m_GuildName, m_GuildEmblemParent, m_GuildMasterName, m_GuildLevel,
              m_GuildPoint)
  ENGINE_OPTIONAL_REFS(mGuildEmblem)

  void Init(int emblem_add_depth);
  void Refresh();
  void SetShow(bool show);
  // A name shown in place of the guild's own; empty gives the guild's texts back.
  void set_CustomName(const std::string& name);
  void UnInit();
  UI_GuildEmblem* Emblem() const;

 private:
  engine::Ref<UI_GuildEmblem> mGuildEmblem;
  std::string mCustomName;
};

// What every tab body of the page shares: its tab, recorded in the page memory when it is shown.
class UIPageGuildTabBody : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPageGuildTabBody, UITabButtonBodyBase)

 public:
  eGuildUITab m_Tab = eGuildUITab::None;
  engine::Ref<UIWidget> m_Root;
  ENGINE_OPTIONAL_REFS(m_Root, mPageGuild)

  virtual void Init(PAGE_Guild& page) { mPageGuild = &page; }
  virtual void UnInit() {}
  virtual void Refresh() {}
  void Show() override;
  void Hide() override;

 protected:
  engine::Ref<PAGE_Guild> mPageGuild;
};

class PAGE_Guild : public PageBase {
  ENGINE_COMPONENT(PAGE_Guild, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Guild";
  enum class eGUILD_USER_ORDER_BY : int32_t { LastConnectTime = 0, TotalDonationPoint = 1 };
  struct CPageGuildMemory {
    eGUILD_USER_ORDER_BY CurrentGuildUserOderBy = eGUILD_USER_ORDER_BY::LastConnectTime;
    bool IsDescending = true;
    eGuildUITab LastTabType = eGuildUITab::Lobby;
  };
  // One for the whole run, never reset.
  static CPageGuildMemory& PageGuildMemory();
  struct UITabKeyPair {
    eGuildUITab tab_key = eGuildUITab::None;
    engine::Ref<UITabButton> tab_button;
    void VisitRefs(engine::RefVisitor& visitor) { visitor.Visit("tab_button", tab_button); }
  };

  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UIGrid> m_TabBtnGrid;
  std::vector<UITabKeyPair> m_TabList;
  engine::Ref<UIPageGuildLobby> m_GuildLobby;
  engine::Ref<UIPageGuildTabBody> m_GuildSkill;
  engine::Ref<UIPageGuildTabBody> m_GuildEvent;
  engine::Ref<UIPageGuildBattle> m_GuildBattle;  // the raid screens' battle tab
  engine::Ref<UIPageGuildTabBody> m_GuildAdministrator;
  engine::Ref<UIPageGuildTabBody> m_GuildBoard;
  engine::Ref<UIPageGuildTabBody> m_GuildDonation;
  engine::Ref<UIPageGuildInfo> m_GuildInfo;
  ENGINE_REFS(m_TabManager, m_TabBtnGrid, m_TabList, m_GuildLobby, m_GuildSkill, m_GuildEvent,
              m_GuildBattle, m_GuildAdministrator, m_GuildBoard, m_GuildDonation, m_GuildInfo)
  ENGINE_METHODS(OnGuildWithDrawalClicked, OnGoRecommendGuildPageClicekd, OnGuildShopClicked)

  // Order value to the key of its title.
  const std::map<int, std::string>& OrderByGuildUserDic() const { return mOrderByGuildUserDic; }

  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;

  void GetForceGuildInfo();
  static void GotoMainPage();
  std::vector<CS_Guild_User> GetSortedGuildUserList() const;
  // The member order of the table: rank first, then the chosen measure; the player's own record on
  // top.
  static std::vector<CS_Guild_User> SortGuildUsers(std::vector<CS_Guild_User> users,
                                                   eGUILD_USER_ORDER_BY order, bool descending,
                                                   int64_t my_account_idx);

  void OnGuildWithDrawalClicked();
  void OnGoRecommendGuildPageClicekd();
  void OnGuildShopClicked();

 private:
  // What the battle tab asks of this page.
  std::shared_ptr<UIPageGuildBattleHost>
      mBattleHost;  // made in PostInit; a copy of the page shares none
  std::map<int, std::string> mOrderByGuildUserDic = {{0, "PAGE_Guild_OrderByLastConnectTime"},
                                                     {1, "PAGE_Guild_OrderByTotalDonationPoint"}};
};

void RegisterPAGE_GuildTemplate();
