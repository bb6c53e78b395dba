/*
 * Lets the player pick one of the friends the server lists and hands that friend's idn to the
 * callback given at opening. Begin sends the request under an input lock; OnFriendAnswer stores
 * the list and tells the drag panel its length, and the panel's callbacks fill the rows from that
 * list by index. A tapped row calls back into the popup, which puts the idn into its property and
 * closes. The template at the end builds the nodes and sets the references the code relies on.
 */
#include "screens/shop/POPUP_GemGifts.h"

#include "app/AlarmManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Quaternion.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIPanel.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerNetwork.h"
#include "screens/gacha/GachaShell.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/TemplateListParts.h"
#include "ui/UI_CardSmall.h"

namespace {

// Shared by the fades of OnFriendAnswer, so the icon goes out while the list comes in.
constexpr float kFadeSeconds = 1.0f;
// The face card lies above the row's own widgets.
constexpr int kFaceDepth = 20;

}  // namespace

// ---- the row

void UI_GemGiftsFriend::Init(POPUP_GemGifts* popup) {
  mPopupGemGits = popup;
  // A row that already has its card keeps it and only takes the new popup. Without a prefab
  // manager or card the row stays without a face, and Setup skips it.
  if (mCardSmall) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_CardSmall* card = prefabs != nullptr
                           ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_FriendFaceParent.get())
                           : nullptr;
  if (card == nullptr) return;
  card->AddWidgetsDepth(kFaceDepth, 0);
  // Left on, the card's collider would lie above the row's and take the tap, and OnClick would not
  // run.
  if (card->m_Collider) card->m_Collider->set_enabled(false);
  mCardSmall = card;
}

void UI_GemGiftsFriend::UnInit() {
  mPopupGemGits = nullptr;
  // The card goes back to the manager it came from. Clearing both references lets a later Init
  // fetch a new card and makes a late tap do nothing.
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mCardSmall)
    prefabs->ReleaseUI(mCardSmall.get());
  mCardSmall = nullptr;
}

void UI_GemGiftsFriend::Setup(int64_t friend_idn, int32_t face_card_idn,
                              const std::string& nick_name) {
  // Overwritten at each filling, so a reused row reports the friend it shows now.
  mFriend_idn = friend_idn;
  ShowRealFriendName(false);
  m_FriendNickName->set_text(nick_name);
  if (mCardSmall) mCardSmall->Setup(face_card_idn);
}

void UI_GemGiftsFriend::Setup(int64_t friend_idn, const std::string&, const std::string& name,
                              const std::string& nick_name) {
  // Leaves the face card as it is and ignores the image id.
  mFriend_idn = friend_idn;
  ShowRealFriendName(true);
  m_RealFriendName->set_text(name);
  m_RealFriendNickName->set_text(nick_name);
}

void UI_GemGiftsFriend::ShowRealFriendName(bool on) {
  m_RealFriendName->gameObject().SetActive(on);
  m_RealFriendNickName->gameObject().SetActive(on);
  m_FriendNickName->gameObject().SetActive(!on);
}

UI_CardSmall* UI_GemGiftsFriend::CardSmall() const {
  return mCardSmall.get();
}

void UI_GemGiftsFriend::OnClick() {
  if (mPopupGemGits) mPopupGemGits->OnFriendChosen(mFriend_idn);
}

// ---- the popup

bool POPUP_GemGifts::OpenPopup(delegatePopupCallback callback) {
  PopupManager* popups = PopupManager::Instance();
  // The callback is dropped uncalled here; true means only that the popup was asked for.
  if (popups == nullptr) return false;
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  popups->OpenPopup(std::move(record));
  return true;
}

void POPUP_GemGifts::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The panel keeps the callbacks, so they hold a reference they can test instead of a bare this.
  engine::Ref<POPUP_GemGifts> self(this);
  m_FriendDragPanel->Init<UI_GemGiftsFriend>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UI_GemGiftsFriend>(); item != nullptr && self)
            item->Init(self.get());
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        // Needs no popup, so the cards are given back even if it is gone.
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UI_GemGiftsFriend>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          // Only marked rows are filled, and the mark is cleared below.
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          auto* item = row->ItemComponent<UI_GemGiftsFriend>();
          // With two friends, indices 0 and 1 are filled; a row beyond them, or one without a
          // list, keeps its content.
          if (item != nullptr && self->mFriendList && i >= 0 &&
              i < static_cast<int>(self->mFriendList->size())) {
            const CS_GemStoreFriends& entry = (*self->mFriendList)[static_cast<size_t>(i)];
            item->Setup(entry.friend_idn, entry.friend_face_card_idn, entry.friend_nick_name);
          }
          if (row->Target) row->Target->set_name("Friend_" + std::to_string(i));
          row->NeedRefresh = false;
        }
      });
}

UIPanel* POPUP_GemGifts::ListPanel() const {
  return m_FriendDragPanel->gameObject().GetComponent<UIPanel>();
}

void POPUP_GemGifts::PostInit() {
  // The icon is on show until the answer; list and label start hidden and are faded in by
  // OnFriendAnswer.
  m_DownloadingIcon->set_alpha(1.0f);
  ListPanel()->set_alpha(0.0f);
  m_DontHaveFriends->set_alpha(0.0f);
}

void POPUP_GemGifts::Begin() {
  PopupBase::Begin();
  // A full 360 degrees is the same orientation as none, so the end angle stops just short of it.
  TweenRotation& spin = TweenRotation::Begin(m_DownloadingIcon->gameObject(), 1.0f,
                                             engine::Quaternion::Euler(0, 0, -359.99f));
  spin.style = UITweener::Style::Loop;
  mDownloadingIconRot = &spin;
  // Each lock needs one unlock: the answer gives it, or the line after the send if nothing was
  // sent.
  gacha_shell::LockInput();
  engine::Ref<POPUP_GemGifts> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GemStoreFriendGet, G2C_GemStoreFriendGetAck>(
      C2G_GemStoreFriendGet{}, [self](const G2C_GemStoreFriendGetAck& ack) {
        // Unlocks before looking at the popup, so input comes back even if the popup closed
        // meanwhile.
        gacha_shell::UnlockInput();
        if (self) self->OnFriendAnswer(ack.maintenance, ack.maintenance_text, ack.friend_list);
      });
  if (!sent) gacha_shell::UnlockInput();
}

void POPUP_GemGifts::OnFriendAnswer(bool maintenance, const std::string& maintenance_text,
                                    const std::optional<std::vector<CS_GemStoreFriends>>& friends) {
  TweenAlpha::Begin(m_DownloadingIcon->gameObject(), kFadeSeconds, 0.0f);
  // Maintenance wins over a list in the same answer: nothing is stored and the list stays hidden.
  if (maintenance) {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(maintenance_text);
    return;
  }
  TweenAlpha::Begin(m_FriendDragPanel->gameObject(), kFadeSeconds, 1.0f);
  // Must be stored before Refresh, whose row callback reads it.
  mFriendList = friends;
  if (mFriendList && !mFriendList->empty()) {
    m_FriendDragPanel->Refresh(static_cast<int>(mFriendList->size()));
    return;
  }
  // Reached for a missing list and for an empty one alike.
  TweenAlpha::Begin(m_DontHaveFriends->gameObject(), kFadeSeconds, 1.0f);
  m_FriendDragPanel->Refresh(0);
}

void POPUP_GemGifts::OnFriendChosen(int64_t friend_idn) {
  // The parameters must be in the property before Close, which leads to the callback.
  if (PopupProperty* record = GetProperty())
    record->SetCallbackParams(ValueArray{AnyValue(friend_idn)});
  Close();
}

void POPUP_GemGifts::UnInit() {
  PopupBase::UnInit();
  // The rows go before the list they are filled from.
  m_FriendDragPanel->ItemDestroy();
  mFriendList.reset();
}

// ---- the template

namespace {

using namespace gacha_parts;

void BuildGemGifts(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_GemGifts>(b, POPUP_GemGifts::kPopupName, 900, 700);
  KeyLabel(frame, "Title", {0, 300, 0}, 700, 50, 4, "POPUP_GemGifts_Title");
  engine::TemplateNode list = Child(frame, "List", {0, -20, 0});
  UIDraggablePanel2& rows =
      ClippedList(list, 3, 820, 520, UIScrollView::Movement::Vertical, 800, 130, 1);
  popup.m_FriendDragPanel = &rows;
  engine::TemplateNode row = Child(list, "Row");
  // The panel makes its rows from this node.
  rows.TemplatePrefab = &row.object();
  Collider(Widget<UISprite>(row, 800, 120, 4));
  UI_GemGiftsFriend& item = row.Add<UI_GemGiftsFriend>();
  // The button gives the touch its states; the tap's own OnClick reaches the component.
  row.Add<UIButton>();
  // Left empty here; Init puts the card under it.
  item.m_FriendFaceParent = &Child(row, "Face", {-320, 0, 0}).object();
  item.m_RealFriendName = &Widget<UILabel>(Child(row, "RealName", {60, 20, 0}), 500, 36, 5);
  item.m_RealFriendNickName =
      &Widget<UILabel>(Child(row, "RealNickName", {60, -20, 0}), 500, 36, 5);
  // Sits midway between the two labels above, as it is shown only when they are hidden.
  item.m_FriendNickName = &Widget<UILabel>(Child(row, "NickName", {60, 0, 0}), 500, 40, 5);
  popup.m_DownloadingIcon = &Widget<UISprite>(Child(frame, "Downloading"), 80, 80, 8);
  popup.m_DontHaveFriends =
      &KeyLabel(frame, "NoFriends", {0, 0, 0}, 700, 40, 5, "POPUP_GemGifts_DontHaveFriends");
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {420, 320, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_GemGiftsTemplate() {
  // Uses the same name that OpenPopup puts into its property.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_GemGifts::kPopupName),
                                     BuildGemGifts);
}
