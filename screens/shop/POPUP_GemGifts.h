#pragma once
// POPUP_GemGifts: the player's gem-store friends (asked of the server) to choose one from; a tap on
// a friend closes the popup with that friend's idn as the callback's one parameter.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_GemStoreFriends.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"

class POPUP_GemGifts;
class UI_CardSmall;
class UIPanel;

// One friend of the list.
class UI_GemGiftsFriend : public engine::Behaviour {
  ENGINE_COMPONENT(UI_GemGiftsFriend, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_FriendFaceParent;
  engine::Ref<UILabel> m_RealFriendName;
  engine::Ref<UILabel> m_RealFriendNickName;
  engine::Ref<UILabel> m_FriendNickName;
  ENGINE_REFS(m_FriendFaceParent, m_RealFriendName, m_RealFriendNickName, m_FriendNickName)
  ENGINE_OPTIONAL_REFS(mCardSmall, mPopupGemGits)
  ENGINE_METHODS(OnClick)

  void Init(POPUP_GemGifts* popup);
  void UnInit();
  // The list's form: the nickname and the face card.
  void Setup(int64_t friend_idn, int32_t face_card_idn, const std::string& nick_name);
  // The name and the nickname; the image is not shown.
  void Setup(int64_t friend_idn, const std::string& image_id, const std::string& name,
             const std::string& nick_name);
  void ShowRealFriendName(bool on);
  void OnClick();

  int64_t FriendIdn() const { return mFriend_idn; }
  UI_CardSmall* CardSmall() const;

 private:
  engine::Ref<UI_CardSmall> mCardSmall;
  engine::Ref<POPUP_GemGifts> mPopupGemGits;
  int64_t mFriend_idn = 0;
};

class POPUP_GemGifts : public PopupBase {
  ENGINE_COMPONENT(POPUP_GemGifts, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GemGifts";

  engine::Ref<UIDraggablePanel2> m_FriendDragPanel;
  engine::Ref<UIWidget> m_DownloadingIcon;
  engine::Ref<UILabel> m_DontHaveFriends;
  ENGINE_REFS(m_FriendDragPanel, m_DownloadingIcon, m_DontHaveFriends)
  ENGINE_OPTIONAL_REFS(mDownloadingIconRot)

  static bool OpenPopup(delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void UnInit() override;

  // A row's tap: the chosen friend goes to the callback.
  void OnFriendChosen(int64_t friend_idn);
  const std::optional<std::vector<CS_GemStoreFriends>>& FriendList() const { return mFriendList; }
  // The list's own panel, which shows or hides the whole list.
  UIPanel* ListPanel() const;

 private:
  void OnFriendAnswer(bool maintenance, const std::string& maintenance_text,
                      const std::optional<std::vector<CS_GemStoreFriends>>& friends);

  engine::Ref<TweenRotation> mDownloadingIconRot;
  std::optional<std::vector<CS_GemStoreFriends>> mFriendList;
};

void RegisterPOPUP_GemGiftsTemplate();
