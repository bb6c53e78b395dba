/*
 * Declares the lobby tab, a shared base for an editable guild text, and the two texts built on it.
 * The base owns the whole editing flow and asks a subclass for the authority, the length limit,
 * the stored text and the request to send. UIPageGuildLobby holds both texts, hands them the page
 * in its Init, and refreshes them along with the member list.
 */
#pragma once
// UIPageGuildLobby: the guild page's first tab: member count, the player's guild coins, the member
// list in the page's order with an order chooser and a direction toggle, and two sub-tabs, the
// notice and the introduction, that members with the right authority edit in place (throttled by
// the server's delay).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpriteMulti.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_Guild_User.h"
#include "net/messages/Enums.h"
#include "screens/guild/PAGE_Guild.h"
#include "ui/UIComboBox.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UITabManager.h"

struct G2C_GuildInfoGetAck;
class UIPageGuildListContent;

// The notice and the introduction: one family, told apart by what each edits.
class UIPageGuildLobbyText : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPageGuildLobbyText, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIDisable> m_EditButton;
  engine::Ref<UIInput> m_Input;
  // May be absent; a click on edit then skips the scroll reset.
  engine::Ref<UIScrollView> m_Scroll;
  ENGINE_REFS(m_Root, m_EditButton, m_Input)
  ENGINE_OPTIONAL_REFS(m_Scroll, mPageGuild)
  ENGINE_METHODS(OnClick, OnEditClicked, OnSubmit)

  void Init(PAGE_Guild& page);
  void Show() override;
  void Hide() override;
  void Refresh();
  void SetActiveEdit(bool active);
  void InputDeSelect();
  void OnClick() { OnEditClicked(); }
  void OnEditClicked();
  void OnSubmit();

 protected:
  // Checked on Refresh and again on an edit click.
  virtual eGuildAuthority Authority() const = 0;
  // Read at Init for the input's limit and on Refresh for the hint.
  virtual int LengthLimit() const = 0;
  virtual std::string GuildText() const = 0;
  // Called with the input already locked. An override must see to exactly one unlock: through
  // OnAnswer, in the handler when the object is gone, or at once when nothing was sent.
  virtual void Send(const std::string& text) = 0;
  // Every answer, whatever its result.
  void OnAnswer(eGuildResult result, const char* success_toast);

  engine::Ref<PAGE_Guild> mPageGuild;
  // When the last answer came, or MinValue before the first. Each text has its own, so changing
  // the notice does not delay the introduction.
  KVL::DateTime mLastInputUpdateTime = KVL::DateTime::MinValue();
};

class UIPageGuildLobbyNotice : public UIPageGuildLobbyText {
  ENGINE_COMPONENT(UIPageGuildLobbyNotice, UIPageGuildLobbyText)
 public:
  ENGINE_METHODS(OnNoticeEditButtonClicked, ChangeNotice)
  void OnNoticeEditButtonClicked() { OnEditClicked(); }
  // Goes through the shared submit, so the unchanged-text test and the delay apply here too.
  void ChangeNotice() { OnSubmit(); }

 protected:
  eGuildAuthority Authority() const override { return eGuildAuthority::NoticeChange; }
  int LengthLimit() const override;
  std::string GuildText() const override;
  void Send(const std::string& text) override;
};

class UIPageGuildLobbyIntroduce : public UIPageGuildLobbyText {
  ENGINE_COMPONENT(UIPageGuildLobbyIntroduce, UIPageGuildLobbyText)
 public:
  ENGINE_METHODS(ChangeIntroduction)
  void ChangeIntroduction() { OnSubmit(); }

 protected:
  eGuildAuthority Authority() const override { return eGuildAuthority::IntroductionChange; }
  int LengthLimit() const override;
  std::string GuildText() const override;
  void Send(const std::string& text) override;
};

class UIPageGuildLobby : public UIPageGuildTabBody {
  ENGINE_COMPONENT(UIPageGuildLobby, UIPageGuildTabBody)

 public:
  engine::Ref<UIComboBox> m_GuildUserComboBox;
  engine::Ref<UISpriteMulti> m_GuildUserDescending;
  engine::Ref<UILabel> m_GuildMemberCount;
  engine::Ref<UILabel> m_GCPPoint;
  engine::Ref<UIDraggablePanel2> m_GuildMemberListScrollView;
  engine::Ref<UIWidget> m_tooltipPos;
  engine::Ref<UITabManager> m_DescriptionTabManager;
  engine::Ref<UIPageGuildLobbyNotice> m_LobbyNotice;
  engine::Ref<UIPageGuildLobbyIntroduce> m_LobbyIntroduce;
  ENGINE_REFS(m_GuildUserComboBox, m_GuildUserDescending, m_GuildMemberCount, m_GCPPoint,
              m_GuildMemberListScrollView, m_DescriptionTabManager, m_LobbyNotice, m_LobbyIntroduce)
  ENGINE_OPTIONAL_REFS(m_tooltipPos)
  ENGINE_METHODS(OnHelpTooltipClicked, OnOderByDescendingClicked)

  void Init(PAGE_Guild& page) override;
  void Begin() override;
  void Show() override;
  void Hide() override;
  void Refresh() override;
  void UnInit() override;
  void UpdateOrderByGuildUserDescendingIcon();
  void G2C_GuildInfoGetAckHandler(const G2C_GuildInfoGetAck& ack);
  void OnHelpTooltipClicked();
  void OnOderByDescendingClicked();
  // The key is cast straight to eGUILD_USER_ORDER_BY, so the combo box must offer only keys of
  // that enum.
  void OnChangeOrderByGuildUserCallback(int key, bool is_force);
  // Shows the list as of the last Refresh, which replaces the contents behind this reference.
  const std::vector<CS_Guild_User>& Members() const { return mGuildMemeberList; }

 private:
  void SetupRow(UIPageGuildListContent& row, int index);

  // In display order: a row's index is its position here.
  std::vector<CS_Guild_User> mGuildMemeberList;
  // False until the first Show after Init; from then on Show asks the server for the guild.
  bool mGuildInfoRefresh = false;
  // Matched by index with mOrderTitles.
  std::vector<int> mOrderKeys;
  std::vector<std::string> mOrderTitles;
};
