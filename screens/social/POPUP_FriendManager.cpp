/*
 * Shows a yes or no question about one player and hands the pressed button back to the caller.
 * Both OpenPopup forms pack the player into a record, and Open adds the popup name and the
 * callback before giving it to the PopupManager. Init later fills the widgets from that record,
 * and Answer writes the button into it and closes. The template at the end builds the widget tree
 * and ties the two buttons to their handlers by method name.
 */
#include "screens/social/POPUP_FriendManager.h"

#include <utility>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UITexture.h"
#include "net/messages/CS_FriendBase.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

void POPUP_FriendManager::OpenPopup(const CS_FriendBase& player, const std::string& description_key,
                                    delegatePopupCallback callback) {
  auto record = std::make_unique<POPUPFriendManagerProperty>();
  record->m_NickName = player.nickname;
  record->m_AccountLevel = player.account_level;
  record->m_CardIDN = player.key_card_idn;
  record->m_IsOnline = player.is_online;
  record->m_LastConnectedTime = player.last_connected_time;
  record->m_Description_Key = description_key;
  Open(std::move(record), std::move(callback));
}

// m_IsOnline keeps its default of false here, which makes Init show the time since the last
// connection.
void POPUP_FriendManager::OpenPopup(const std::string& nickname, int32_t account_level,
                                    int32_t card_idn, KVL::DateTime last_connected_time,
                                    const std::string& description_key,
                                    delegatePopupCallback callback) {
  auto record = std::make_unique<POPUPFriendManagerProperty>();
  record->m_NickName = nickname;
  record->m_AccountLevel = account_level;
  record->m_CardIDN = card_idn;
  record->m_LastConnectedTime = last_connected_time;
  record->m_Description_Key = description_key;
  Open(std::move(record), std::move(callback));
}

// Takes ownership of the record. The callback is moved into it first, so the fallback below has to
// call it through the record and not through the emptied parameter.
void POPUP_FriendManager::Open(std::unique_ptr<POPUPFriendManagerProperty> record,
                               delegatePopupCallback callback) {
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) {
    popups->OpenPopup(std::move(record));
  } else if (record->m_Callback) {
    // Without a popup manager the caller still gets an answer: -1 with no parameters, distinct
    // from Yes and No.
    record->m_Callback(-1, {});
  }
}

void POPUP_FriendManager::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // Answer plays the button sound itself, so the default closing sound is switched off to avoid
  // hearing two.
  mDefaultPlaySoundWhenClosed = false;
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<POPUPFriendManagerProperty>();
  // A record of another type leaves the widgets as the template made them.
  if (record == nullptr) return;
  m_UserName->set_text(
      GlobalData::GetLocalizeText("COMMON_UserName", record->m_AccountLevel, record->m_NickName));
  // A card number that is not in the table leaves the face image unset; the rest of the popup is
  // still filled.
  if (const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(record->m_CardIDN)) {
    const URLData::ImageURL image =
        URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID);
    m_Face->Setup(image.tag, image.url, image.path);
  }
  if (record->m_IsOnline) {
    m_LastConnect->set_text(GlobalData::GetLocalizeText("COMMON_UserOnline"));
    m_LastConnect->ApplyColorPreset("Green");
  } else {
    // The text shows an elapsed span, not a clock time: a last connection at 09:00 viewed at 12:00
    // gives three hours to format.
    const KVL::TimeSpan since = TolvTime::REAL_TIME() - record->m_LastConnectedTime;
    m_LastConnect->set_text(
        GlobalData::GetLocalizeText("COMMON_LastConnectTime", TolvTime::ParserShort(since, false)));
  }
  m_Description->set_text(GlobalData::GetLocalizeText(record->m_Description_Key));
}

void POPUP_FriendManager::UnInit() {
  // The face image is let go before the base class tears the popup down.
  m_Face->UnSet();
  PopupBase::UnInit();
}

void POPUP_FriendManager::Answer(int button) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The button id has to be in the record before Close, because the record also carries the
  // caller's callback.
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(button);
  Close();
}

namespace {

// The child names are part of the contract: the tests find these widgets by paths such as
// Frame/UserName. Each reference that Init, UnInit or Answer relies on is assigned here.
void BuildFriendManager(engine::TemplateBuilder& b) {
  using namespace template_parts;
  auto [popup, frame] =
      PopupRoot<POPUP_FriendManager>(b, POPUP_FriendManager::kPopupName, 720, 520);
  engine::TemplateNode face = Child(frame, "Face", {-220, 100, 0});
  Widget<UITexture>(face, 160, 160, 3);
  popup.m_Face = &face.Add<WQYarrow_ImageLoader>();
  popup.m_UserName = &Widget<UILabel>(Child(frame, "UserName", {80, 140, 0}), 380, 40, 4);
  popup.m_LastConnect = &Widget<UILabel>(Child(frame, "LastConnect", {80, 80, 0}), 380, 34, 4);
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, -60, 0}), 640, 120, 4);
  // The handler is given as text, so renaming OnClickNo or OnClickYes means changing the string
  // here and the ENGINE_METHODS list as well.
  ClickButton(frame, "Btn_No", {-150, -200, 0}, 220, 70, 3, popup, "OnClickNo");
  ClickButton(frame, "Btn_Yes", {150, -200, 0}, 220, 70, 3, popup, "OnClickYes");
}

}  // namespace

// Registers under the same kPopupName that Open writes into the record, which keeps the lookup
// name and the template in step.
void RegisterPOPUP_FriendManagerTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_FriendManager::kPopupName),
                                     BuildFriendManager);
}
