#pragma once
// POPUP_Post: the mailbox. Five category tabs over a recycling list of posts; each post carries
// one reward and is taken alone, or with the whole tab (every tab but Gift). The server keeps the
// posts: the popup fetches them on every opening, and the dispatch's handlers keep PlayerPostData
// up to date before the popup's listeners run, so the popup only reads the model.
//
// Sections: the tab marks; a row; a tab button; the popup. The mark on other screens' mailbox
// buttons is UIPostAlarm (screens/home).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_PostData.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_IconAlarm.h"

class FlitterMiniContainer;
class LocalizeText;
class POPUP_Post;
class UIDisable;
class UIGrid;
class UIRewardListItem;
class WQYarrow_ImageLoader;
struct G2C_PostTakeAck;
enum class ePostTakeResult : uint8_t;

// The new-post mark of one tab: shown while the model holds a post of its category.
class UIPostTabAlarm : public UI_IconAlarm {
  ENGINE_COMPONENT(UIPostTabAlarm, UI_IconAlarm)

 public:
  engine::Ref<UISprite> m_Icon;
  engine::Ref<engine::GameObject> m_NewLabelAnim;
  ENGINE_OPTIONAL_REFS(m_Icon, m_NewLabelAnim)

  void Setup(POPUP_Post& popup, ePOST_CATEGORY_TYPE category);
  void StateUpdate() override;
  void SetShowIcon(bool show) override;
  ePOST_CATEGORY_TYPE PostCategory() const { return mPostCategory; }

 private:
  ePOST_CATEGORY_TYPE mPostCategory = ePOST_CATEGORY_TYPE::None;
};

// One post: sender picture and name, description, time left and the reward.
class UIPostContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPostContent, engine::Behaviour)

 public:
  static constexpr const char* kSystemImage = "Images/post_profile_system";
  static constexpr const char* kUserImage = "Images/user_profile_default";

  engine::Ref<WQYarrow_ImageLoader> m_SenderImage;
  engine::Ref<UILabel> m_PlayerName;
  engine::Ref<UILabel> m_SenderName;
  engine::Ref<LocalizeText> m_Description;
  engine::Ref<LocalizeText> m_ExpireTime;
  engine::Ref<UIRewardListItem> m_Reward;
  ENGINE_REFS(m_SenderImage, m_SenderName, m_Description, m_ExpireTime, m_Reward)
  ENGINE_OPTIONAL_REFS(m_PlayerName, mPopupPost)
  ENGINE_METHODS(OnClickedTake)

  void Init(POPUP_Post& popup);
  // A notice post arrives as a CS_PostData of type Notice with no sender fields.
  void Setup(const CS_PostData& post);
  void UnInit();
  void OnClickedTake();
  void Update() override;
  const CS_PostData* Post() const { return mPostBaseData ? &*mPostBaseData : nullptr; }

 private:
  void SetupSenderImage(ePOST_SENDER_TYPE sender, bool notice, const std::string& image,
                        int32_t face_card);
  void SetupDescription(const CS_PostData& post, ePOST_SENDER_TYPE sender);
  void ShowExpireTime();

  KVL::DateTime mExpireTime;
  engine::Ref<POPUP_Post> mPopupPost;
  std::optional<CS_PostData> mPostBaseData;
  float tmpCheckSeconds = 0.0f;
};

class UIPostTabButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIPostTabButton, engine::Behaviour)

 public:
  engine::Ref<LocalizeText> m_TabName;
  engine::Ref<UISpriteMulti> m_TabSprite;
  engine::Ref<UIPostTabAlarm> m_Alarm;
  ENGINE_REFS(m_TabName, m_TabSprite, m_Alarm)
  ENGINE_OPTIONAL_REFS(mPopupPost)
  ENGINE_METHODS(OnClick)

  void Init(POPUP_Post& popup, ePOST_CATEGORY_TYPE category);
  void UnInit();
  void SetHighlight(bool on);
  void OnClick();
  ePOST_CATEGORY_TYPE PostCategory() const { return mPostCategory; }

 private:
  engine::Ref<POPUP_Post> mPopupPost;
  ePOST_CATEGORY_TYPE mPostCategory = ePOST_CATEGORY_TYPE::None;
};

class POPUP_Post : public PopupBase {
  ENGINE_COMPONENT(POPUP_Post, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Post";

  engine::Ref<UIGrid> m_TabGrid;
  engine::Ref<engine::GameObject> m_AllTakeBtn;
  engine::Ref<UIDraggablePanel2> m_PostScrollview;
  engine::Ref<UIWidget> m_DownloadingIcon;
  engine::Ref<UIWidget> m_NoPostsErrorText;
  engine::Ref<UIDisable> m_TakeAllPostButton;
  ENGINE_REFS(m_TabGrid, m_PostScrollview, m_DownloadingIcon, m_NoPostsErrorText,
              m_TakeAllPostButton)
  ENGINE_OPTIONAL_REFS(m_AllTakeBtn, mTabButtons, mCurrentTab)
  ENGINE_METHODS(OnClickedAllTake)

  static void OpenPopup();
  static void ShowPostTakeAlarm(ePostTakeResult result);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void OnReActive(std::string_view popupName, bool interaction) override;
  void UnInit() override;
  void LateUpdate() override;

  void OnClickedTab(ePOST_CATEGORY_TYPE category, bool play_sound);
  void OnClickedAllTake();
  void OnClickedTake(const CS_PostBaseData& post);
  bool IsEnableTakeAllPost() const;
  void Refresh(bool reset_position);

  const UIPostTabButton* CurrentTab() const { return mCurrentTab.get(); }
  const std::vector<CS_PostData>& ShownPosts() const { return mCurrentShowPosts; }

 private:
  void OnInfo();
  void OnTake(const G2C_PostTakeAck& ack);
  engine::Task ShowRewards(std::vector<CS_RewardData> rewards, CS_RewardApplyData apply);

  std::vector<engine::Ref<UIPostTabButton>> mTabButtons;
  engine::Ref<UIPostTabButton> mCurrentTab;
  std::vector<CS_PostData> mCurrentShowPosts;
  // What the shown posts were read from: the model's revision, the tab and the first expiry.
  uint64_t mShownRevision = 0;
  ePOST_CATEGORY_TYPE mShownCategory = ePOST_CATEGORY_TYPE::None;
  KVL::DateTime mShownNextExpiry = KVL::DateTime::MaxValue();
  bool mUpdatePause = false;
  float tmpCheckSeconds = 0.0f;
};

void RegisterPOPUP_PostTemplate();
