#pragma once
// UI_Chatting: the chat window the chat manager makes once and keeps above every page: a broadcast
// area above the chat area, a row of tabs that each filter the line types, the input with a combo
// box of input modes, the options panel, the one-line notice shown while it is closed, and the tab
// panel. It slides in and out ("Show" and "Hide"), and its tabs, options and sizes are the
// account's (SaveUserData).
//
// Sending a line: SendChatMessage looks up the type's entry of the chat configuration, checks the
// line (CheckSendMessage: price, level, input delay, guild, battle connection, disallowed text,
// each refusal a system line), cleans the text, checks a GM colour or a whisper target (toasts),
// and hands the line to Send2Server, which sends it on the chat connection (a battle line on the
// raid or arena connection of the room or battle shown) and stores its copy as the player's own.
// A line that could not be sent is answered by "UI_Chatting_CannotSendMessage" and a reconnect.
//
// Sections: what the manager calls; sending; tabs; input modes; sizes and options; widgets.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"
#include "screens/social/UIChattingTab.h"
#include "screens/social/UIChattingTabModify.h"
#include "screens/social/UI_ChattingFilter.h"
#include "screens/social/UI_ChattingInput.h"
#include "screens/social/UI_ChattingNotification.h"
#include "screens/social/UI_ChattingWindow.h"
#include "ui/UIComboBox.h"

class ChattingManagerComponent;
struct Chatting_Message_Data;
struct CS_Chatting;
struct CS_ChattingMessageTypeInfo;

class UI_Chatting : public engine::Behaviour {
  ENGINE_COMPONENT(UI_Chatting, engine::Behaviour)

 public:
  // The first tab's default filter when only it exists and the configuration asks for the
  // default tabs (the General, Battle and Guild lines are elsewhere then).
  static constexpr int kSingleTabFilterWithDefaults = 0xFFE3;
  static constexpr float kKeyboardMoveSeconds = 0.2f;
  // While the window shows, popups begin this far above its own top panel.
  static constexpr int kPopupsAbove = 10;

  // ---- widgets (set in the template)
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_SafeAreaRoot;
  engine::Ref<UIWidget> m_BlackBG;
  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UISprite> m_FrameImage;
  engine::Ref<UIWidget> m_TransparencyRoot;
  engine::Vector3 m_ActivePosition;
  engine::Vector3 m_InactivePosition;
  engine::Ref<UI_ChattingWindow> m_ChattingWindow;
  engine::Ref<UI_ChattingWindow> m_BroadCastingWindow;
  engine::Ref<UI_ChattingFilter> m_Filter;
  engine::Ref<UI_ChattingInput> m_Input;
  engine::Ref<UIComboBox> m_ComboBox;
  engine::Ref<UI_ChattingNotification> m_Notification;
  engine::Ref<UIChattingTabModify> m_TabModify;
  engine::Ref<engine::GameObject> m_TabGroup;
  engine::Ref<UIGrid> m_TabGrid;
  engine::Ref<UISpriteMulti> m_Arrow;
  engine::Ref<UIWidget> m_HelpTooltipAnchor;
  engine::Ref<FlitterMiniContainer> m_ChattingAni;
  float m_ChattingAniOpenTime = 0.4f;
  float m_BroadCastingMinimumHeight = 57.0f;
  float m_BroadCastingMaximumHeight = 162.0f;
  ENGINE_REFS(m_Root, m_SafeAreaRoot, m_BlackBG, m_Frame, m_FrameImage, m_TransparencyRoot,
              m_ChattingWindow, m_BroadCastingWindow, m_Filter, m_Input, m_ComboBox, m_Notification,
              m_TabModify, m_TabGroup, m_TabGrid, m_Arrow, m_HelpTooltipAnchor, m_ChattingAni)
  ENGINE_OPTIONAL_REFS(mManager, mTabButtonList, mCachedChildPanels)
  ENGINE_METHODS(OnClickBlackBG, OnClickOption, OnClickBroadcastToggle, OnClickHelp,
                 OnClickDefaultTabs)

  // ---- what the manager calls
  void Init(ChattingManagerComponent& manager);
  void SetupAfterLogin();
  void ChatOpen(bool is_open, bool is_instant, int depth);
  bool IsChattingShow() const { return mIsChattingShow; }
  bool IsPlayingAni() const { return mIsPlayingAni; }
  void ChannelEnter(bool success);
  void SetWhisper(const std::string& nickname);
  // A stored line into the chat area (or the broadcast area), updating what shows.
  void AddMessage(const Chatting_Message_Data& line, bool broadcast);
  // The one-line notice of a line that arrived while the window is closed.
  void ShowNotification(const Chatting_Message_Data& line);
  void SetNotificationPosition(const engine::Vector3& world);
  void UnInit();

  // ---- sending
  bool SendChatMessage(eCHATTING_MESSAGE_TYPE message_type, const std::string& target_name,
                       const std::string& text);
  // True when every rule passes; a refusal is posted as a system line.
  bool CheckSendMessage(const CS_ChattingMessageTypeInfo* type_info, const std::string& text);
  void Send2Server(const CS_Chatting& record, bool notification);
  KVL::DateTime LastInputTime() const { return mLastInputTime; }

  // ---- tabs
  int CurrentTabIndex() const { return mCurrentTabIndex; }
  const std::vector<engine::Ref<UIChattingTab>>& TabButtons() const { return mTabButtonList; }
  void OnTabClicked(int index);
  // A held tab opens the tab panel when double touches are off; true when it did.
  bool OnTabHeld(int index);
  void DeleteTab(int index);
  void RedrawTabs();
  // Whether the current tab shows the type.
  bool IsOnFilter(eCHATTING_MESSAGE_TYPE type) const;
  // A tab's name check: refused (with the toast) when nothing is left without blanks and escapes.
  static bool CheckTabName(const std::string& name);
  void OnClickDefaultTabs();
  void SyncChattingFilterWithServer();
  void RefillChatWindow();

  // ---- input modes
  const std::vector<eCHATTING_MESSAGE_TYPE>& InputModes() const { return mChatInputList; }
  eCHATTING_MESSAGE_TYPE CurrentInputMode() const { return mCurrentComboBoxType; }
  void UpdateInputMode(const std::vector<eCHATTING_MESSAGE_TYPE>& types);
  void ForceInputChange(eCHATTING_MESSAGE_TYPE type, bool save);
  void SetCurrentChatType(eCHATTING_MESSAGE_TYPE type);
  // The current tab's own input mode.
  void FocusTabInputMode();
  void OnInputFocus(bool focus);

  // ---- sizes and options
  void UpdateFontSizePercent(int percent);
  void ApplyTransparency(float value);
  bool IsFullShowBroadCasting() const { return mIsFullShowBroadCasting; }
  float GapHeight() const { return mGapHeight; }
  int AddedPanelDepth() const { return mAddedPanelDepth; }

  void OnClickBlackBG();
  void OnClickOption();
  void OnClickBroadcastToggle();
  void OnClickHelp();

 protected:
  void LateUpdate() override;

 private:
  ChattingManagerComponent* Manager() const;
  void PostRefusal(const std::string& text, eCHATTING_MESSAGE_TYPE specific_filter);
  void OnComboChanged(int key, bool forced);
  void SelectTab(int index);
  void MakeDefaultTabs();
  void AddTab(const std::string& name);
  void SetPanelDepth(int depth);
  void SetBroadcastFull(bool full);
  void FollowKeyboard();
  void MoveFrameTo(const engine::Vector3& target);
  void RecolourComboItems();

  engine::Ref<ChattingManagerComponent> mManager;
  std::vector<engine::Ref<UIChattingTab>> mTabButtonList;
  std::vector<engine::Ref<UIPanel>> mCachedChildPanels;
  std::vector<int> mBasePanelDepths;
  std::vector<eCHATTING_MESSAGE_TYPE> mChatInputList;
  int mCurrentTabIndex = -1;
  eCHATTING_MESSAGE_TYPE mCurrentComboBoxType = eCHATTING_MESSAGE_TYPE::None;
  bool mIsChattingShow = false;
  bool mIsPlayingAni = false;
  bool mIsFullShowBroadCasting = false;
  bool mFollowingKeyboard = false;
  float mGapHeight = 0.0f;
  int mAddedPanelDepth = 0;
  int mDefaultFontSize = 0;
  engine::Vector3 mKeyboardTarget;
  KVL::DateTime mLastInputTime = KVL::DateTime::MinValue();
};

void RegisterUI_ChattingTemplate();
