#pragma once
// POPUP_WorldSelect: the world (game server) to enter, from the world list the login keeps. A row
// click selects a world; connect answers button 1 with its idn (a world in maintenance keeps the
// popup open); cancel answers button 0. Refresh asks the login server for the list again, at most
// once per the list's refresh time-out (10 s when it gives less than 1 s). The second open type
// shows the connected world alone, with a switch to the list.
//
//   POPUP_WorldSelect::OpenPopup(POPUP_WorldSelect::eOpenType::ShowAllWorld, [](int id, const
//   ValueArray& p) {...});
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/P_LoginV2Data.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"

struct L2C_GetServerListAck;
class POPUP_WorldSelect;

// One row of the world list.
class UIWorldSelectContents : public engine::Behaviour {
  ENGINE_COMPONENT(UIWorldSelectContents, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_BackGround;
  engine::Ref<UIWidget> m_RecommendIcon;
  engine::Ref<UIWidget> m_NewIcon;
  engine::Ref<UILabel> m_WorldName;
  engine::Ref<UILabel> m_WorldState;
  engine::Ref<UIWidget> m_HasCharacterIcon;
  engine::Ref<UIWidget> m_Selected;
  ENGINE_REFS(m_BackGround, m_RecommendIcon, m_NewIcon, m_WorldName, m_WorldState,
              m_HasCharacterIcon, m_Selected)
  ENGINE_METHODS(OnClick)

  void Setup(POPUP_WorldSelect& popup, const P_LoginV2Data& world, int index, bool selected);
  const P_LoginV2Data& GetLoginData() const { return mWorldData; }
  void OnClick();

 private:
  engine::Ref<POPUP_WorldSelect> mPopupWorldSelect;
  P_LoginV2Data mWorldData;
};

// The connected world alone (the CurrentConnectedWorldInfo view), with a switch to the list.
class UIPopupWorldSelectCurrentConnectedInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupWorldSelectCurrentConnectedInfo, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_WorldName;
  engine::Ref<UILabel> m_WorldState;
  engine::Ref<UIWidget> m_HasCharacterIcon;
  ENGINE_REFS(m_Root, m_WorldName, m_WorldState, m_HasCharacterIcon)
  ENGINE_METHODS(OnShowAllWorldClicked)

  void Init(POPUP_WorldSelect& popup) { mPopupSelectWorld = &popup; }
  // Fills the panel with the world (the player has a character there) and shows it.
  void Show(const P_LoginV2Data& world);
  // Shows the panel as it was last filled.
  void Show() { SetShown(true); }
  void Hide() { SetShown(false); }
  bool IsShown() const;
  void OnShowAllWorldClicked();

 private:
  void SetShown(bool shown);

  engine::Ref<POPUP_WorldSelect> mPopupSelectWorld;
};

class POPUP_WorldSelect : public PopupBase {
  ENGINE_COMPONENT(POPUP_WorldSelect, PopupBase)

 public:
  enum class eOpenType : int { ShowAllWorld = 0, CurrentConnectedWorldInfo = 1 };
  static constexpr const char* kPopupName = "POPUP_WorldSelect";
  static constexpr int kDefaultRefreshSeconds = 10;

  engine::Ref<UIDraggablePanel2> m_WorldScroll;
  engine::Ref<UIWidget> m_AllWorldRoot;
  engine::Ref<UIPopupWorldSelectCurrentConnectedInfo> m_CurrentConnectedWorld;
  ENGINE_REFS(m_WorldScroll, m_AllWorldRoot, m_CurrentConnectedWorld)
  ENGINE_METHODS(OnRefreshClicked, OnConnectClicked, OnCancelClicked, ShowAllWorld)

  static void OpenPopup(eOpenType openType, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  void SelectWorld(int32_t worldIdn);
  void ShowAllWorld();
  void OnRefreshClicked();
  void OnConnectClicked();
  void OnCancelClicked();

  int32_t SelectedWorldIDN() const { return mCurrentSelectedWorldIDN; }
  // The rows the list draws (0 until it is first shown), and the row showing a world's index now
  // (null while that world is scrolled out of the pool).
  int RowCount() const;
  UIWorldSelectContents* RowAt(int index) const;

 private:
  void ResetRefreshTime();
  void RedrawList();
  void SetupRows(UIDraggablePanel2::Rows rows);
  void OnServerList(const L2C_GetServerListAck& ack);
  eOpenType OpenType() const;

  KVL::DateTime mNextRefreshTime = KVL::DateTime::MaxValue();
  int32_t mCurrentSelectedWorldIDN = 0;
  NetworkHandler::delegateOnReceivedPacket<L2C_GetServerListAck> mListListener;
  uint64_t mVerifiedToken = 0;
};

class PopupWorldSelectProperty : public PopupProperty {
 public:
  PopupWorldSelectProperty() { m_PopupName = POPUP_WorldSelect::kPopupName; }
  POPUP_WorldSelect::eOpenType m_OpenType = POPUP_WorldSelect::eOpenType::ShowAllWorld;
};

// Registers "Prefabs/POPUP/POPUP_WorldSelect".
void RegisterPOPUP_WorldSelectTemplate();
