#pragma once
// POPUP_PvPBlockUser: page by page, the players the user blocked from sending battle challenges,
// with an unblock of one, of the checked ones or of all. The friend model keeps the list (every
// page the game server sent, merged, newest block first); a page it does not hold yet is asked
// for with the block time of the last entry held (the server answers the older ones).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "net/messages/CS_PvPBlockUser.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"

class POPUP_PvPBlockUser;
struct G2C_PvPBlockUserUnblockAck;

class UIPopupPvPBlockUserContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupPvPBlockUserContent, engine::Behaviour)

 public:
  struct BlockUserData {
    CS_PvPBlockUser cs_blockuser;
    bool is_checked = false;
  };

  engine::Ref<UILabel> m_Nickname;
  engine::Ref<UILabel> m_BlockedTimeText;
  engine::Ref<UISprite> m_CheckedIcon;
  ENGINE_REFS(m_Nickname, m_BlockedTimeText, m_CheckedIcon)
  ENGINE_OPTIONAL_REFS(mPopup)
  ENGINE_METHODS(OnUnBlockClicked, OnFrameClicked)

  void Init(POPUP_PvPBlockUser& popup);
  void UnInit();
  void Setup(const BlockUserData& data);
  void OnUnBlockClicked();
  void OnFrameClicked();

 private:
  engine::Ref<POPUP_PvPBlockUser> mPopup;
  BlockUserData mBlockUser;
};

class POPUP_PvPBlockUser : public PopupBase {
  ENGINE_COMPONENT(POPUP_PvPBlockUser, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_PvPBlockUser";
  using BlockUserData = UIPopupPvPBlockUserContent::BlockUserData;

  engine::Ref<UIDraggablePanel2> m_DragPanel;
  engine::Ref<UILabel> m_PageText;
  engine::Ref<UITable> m_PageTable;
  ENGINE_REFS(m_DragPanel, m_PageText, m_PageTable)
  ENGINE_METHODS(OnSelectedUnblockClicked, OnAllUnblockClicked, OnPrevPageClicked,
                 OnNextPageClicked)

  static void OpenPopup(delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  // Shows the current page from the model's list, or asks the server for it (always when forced).
  void DoGetBlockUserList(bool force);
  void RefreshList(const std::vector<CS_PvPBlockUser>& entries);
  void DoUnBlock(bool all, const std::vector<int64_t>& accounts);
  void UnBlokcUser(int64_t account_idx);
  void OnChecked(int64_t account_idx, bool checked);

  void OnSelectedUnblockClicked();
  void OnAllUnblockClicked();
  void OnPrevPageClicked();
  void OnNextPageClicked();

  int CurrentPage() const { return mCurrentPage; }
  const std::vector<BlockUserData>& Rows() const { return mBlockUserDataList; }

 private:
  void OnUnblockAck(const G2C_PvPBlockUserUnblockAck& ack);

  int mCurrentPage = 0;
  std::vector<BlockUserData> mBlockUserDataList;
};

class PopupPvPBlockUserProperty : public PopupProperty {
 public:
  PopupPvPBlockUserProperty() { m_PopupName = POPUP_PvPBlockUser::kPopupName; }
};

void RegisterPOPUP_PvPBlockUserTemplate();
