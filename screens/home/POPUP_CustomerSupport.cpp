/*
 * Runs one inquiry from the filled-in form to the stored history entry. Init copies the saved
 * history and the configured limits into the popup, and UpdateContent then draws either the blank
 * form or one saved entry, depending on mCurrentSavedIdx. SendContent checks the form, fills
 * mSubmitData, locks the input and sends by one of two routes. Each route's answer handler unlocks
 * the input and ends in Failed or Succeeded. Succeeded reads mSubmitData again, so that must be
 * filled before the request goes out.
 */
#include "screens/home/POPUP_CustomerSupport.h"
#include "player/PlayerNetwork.h"

#include <nlohmann/json.hpp>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/HttpJsonField.h"
#include "app/HttpPostManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"
#include "net/messages/CS_CustomerServiceConfig.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

// Characters, not bytes: the limits are the player's.
int CharacterCount(const std::string& text) {
  // Counts the bytes that do not continue a UTF-8 sequence. "é" is 0xC3 0xA9: the first byte masks
  // to 0xC0 and counts, the second masks to 0x80 and does not, so the result is 1.
  int count = 0;
  for (const unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// The key strings are the form the web service reads, so renaming a struct field must leave them
// as they are.
void to_json(nlohmann::json& json, const POPUP_CustomerSupport::WebAPI_SendCS& r) {
  json = nlohmann::json{
      {"world_idn", r.world_idn},   {"public_key", r.public_key}, {"account_idx", r.account_idx},
      {"nickname", r.nickname},     {"contents", r.contents},     {"email", r.email},
      {"store_type", r.store_type}, {"platform", r.platform},     {"category_key", r.category_key}};
}

// Reads the answer strictly where success depends on it. A missing error_code throws through at(),
// so a body such as {"status": "..."} cannot pass for the default code 0, which means success.
void from_json(const nlohmann::json& json, POPUP_CustomerSupport::WebAPI_AckCS& answer) {
  answer.error_code = http_json::Value<int32_t>("error_code", json.at("error_code"));
  http_json::Read(json, "error_msg", answer.error_msg);
  // An absent or null last_send_time leaves this minimum in place. Text that is present but does
  // not parse throws instead.
  answer.last_send_time = KVL::DateTime::MinValue();
  if (const auto it = json.find("last_send_time"); it != json.end() && !it->is_null()) {
    std::string error;
    if (!KVL::XMLUtil::TryParse(it->get<std::string>(), answer.last_send_time, error)) {
      throw std::runtime_error("last_send_time: " + error);
    }
  }
}

// Only queues a record under kPopupName. The callback travels in the record, and without a
// PopupManager nothing opens and the callback is dropped with it.
void POPUP_CustomerSupport::OpenPopup(delegatePopupCallback callback) {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Prepares the form from the account's configuration. Without one, the limits and mIgnoreEmail
// keep the defaults from their declarations. UpdateContent comes last because it reads mHistory,
// mFirstMessage, mIgnoreEmail and the filled drop-down.
void POPUP_CustomerSupport::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const PlayerData& account = PlayerData::Instance();
  SaveCustomerServiceData& history = SaveCustomerServiceData::Instance();
  history.Load();
  // The popup pages through its own copy, which has to be taken after Load().
  mHistory = history.mSavedList();
  std::vector<int> keys;
  std::vector<std::string> titles;
  if (const std::optional<CS_CustomerServiceConfig>& config = account.CustomerServiceConfig) {
    mMinLen = config->min_length;
    mMaxLen = config->max_length;
    mSaveMax = config->max_saved;
    if (config->category_list && !config->category_list->empty()) {
      // Key 0 is the "choose a category" placeholder, which SendContent refuses while the
      // configuration lists categories. keys and titles are filled in step, so the same index
      // means the same item in both.
      keys.push_back(0);
      titles.push_back(GlobalData::GetLocalizeText("POPUP_CustomerSupport_CategorySelect"));
      for (const CS_CustomerServiceCategoryData& category : *config->category_list) {
        keys.push_back(category.idn);
        titles.push_back(category.category_name);
      }
    }
    mIgnoreEmail = config->ignore_email;
    m_EmailRoot->SetActive(!mIgnoreEmail);
  }
  // With no configuration or no categories, a single default entry takes key 0. SendContent lets
  // that 0 through, as there is nothing to choose from.
  if (titles.empty()) {
    keys = {0};
    titles = {GlobalData::GetLocalizeText("POPUP_CustomerSupport_DefaultCategory")};
  }
  m_CategoryCombo->set_TopItemSound("UI_Button_A");
  m_CategoryCombo->set_ItemSound("UI_Button_A");
  m_CategoryCombo->Init(0, &keys, &titles, nullptr, true, nullptr, nullptr, nullptr);
  for (const engine::Ref<UIComboBoxItem>& item : m_CategoryCombo->ComboBoxItems()) {
    // Naming each item after its key gives it a stable path, for example "Item2" for category 2.
    if (item) item->gameObject().set_name("Item" + std::to_string(item->Key));
  }
  const std::string nickname = account.AccountNickName();
  m_UserNickName->set_text(nickname);
  m_StringLength->set_text(KVL::Format("({0}/{1})", 0, mMaxLen));
  m_Input->characterLimit = mMaxLen;
  mFirstMessage =
      GlobalData::GetLocalizeText("POPUP_CustomerSupport_FirstContentsMessage", nickname);
  mCurrentSavedIdx = -1;
  UpdateContent();
}

void POPUP_CustomerSupport::UnInit() {
  m_CategoryCombo->UnInit();
  PopupBase::UnInit();
}

// Draws the state that mCurrentSavedIdx selects: 0 to count - 1 shows that history entry locked,
// and any other value falls back to -1, the new form. Whatever one branch locks or greys, the
// other has to restore, because the same widgets serve both.
void POPUP_CustomerSupport::UpdateContent() {
  const int count = static_cast<int>(mHistory.size());
  if (mCurrentSavedIdx >= 0 && mCurrentSavedIdx < count) {
    const SaveCustomerServiceData::SavedContentsData& entry =
        mHistory[static_cast<size_t>(mCurrentSavedIdx)];
    m_CategoryCombo->OnForceChange(entry.category_idn, false);
    m_CategoryCombo->set_IsDisable(true);
    // With the e-mail ignored its root is hidden, so both branches leave the e-mail widgets alone.
    if (!mIgnoreEmail) {
      m_EmailInput->set_value(entry.email);
      m_Email->set_color(kGrey);
      m_EmailInputCollider->set_enabled(false);
    }
    m_Input->set_value(entry.contents);
    m_Content->set_color(kGrey);
    m_Input->RemoveFocus();
    m_Input->set_enabled(false);
    // The index counts from 0 and the label from 1, so entry 2 of 3 reads "3 / 3".
    m_SavedCountText->set_text(KVL::Format("{0} / {1}", mCurrentSavedIdx + 1, count));
    m_OKDisable->SetDisable(true);
    m_ContentsScroll->ResetPosition();
    return;
  }
  mCurrentSavedIdx = -1;
  m_CategoryCombo->OnForceChange(0, false);
  m_CategoryCombo->set_IsDisable(false);
  m_Input->set_enabled(true);
  // Coming back from history starts a blank text. What was typed before paging is not kept, but
  // the e-mail is filled in from the last saved one.
  m_Input->set_value("");
  m_Input->set_defaultText(mFirstMessage);
  // Grey marks the guidance text. Once OnContentInput has cleared mFirstMessage, the empty form is
  // drawn in white.
  m_Content->set_color(mFirstMessage.empty() ? kWhite : kGrey);
  if (!mIgnoreEmail) {
    m_EmailInput->set_value(SaveCustomerServiceData::Instance().mLastSavedEmail);
    m_Email->set_color(kWhite);
    m_EmailInputCollider->set_enabled(true);
  }
  m_SavedCountText->set_text(KVL::Format(
      "{0} / {1}", GlobalData::GetLocalizeText("POPUP_CustomerSupport_NewQuery"), count));
  m_OKDisable->SetDisable(false);
  m_ContentsScroll->ResetPosition();
}

// Removes the guidance and puts the focus in the message field. Clearing mFirstMessage, not just
// the label, keeps the guidance from returning when the player pages away and back. A history
// entry ignores the touch.
void POPUP_CustomerSupport::OnContentInput() {
  if (mCurrentSavedIdx >= 0) return;
  mFirstMessage.clear();
  m_Input->set_defaultText("");
  m_Input->set_isSelected(true);
}

void POPUP_CustomerSupport::OnChange() {
  m_StringLength->set_text(KVL::Format("({0}/{1})", CharacterCount(m_Input->value()), MAX_LENGTH));
}

// Steps towards older entries, with the new form as one more stop in the ring. With three entries
// the index runs -1, 2, 1, 0, -1, and UpdateContent accepts that last -1 as the new form.
void POPUP_CustomerSupport::OnSavedDataPrevClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int count = static_cast<int>(mHistory.size());
  if (count == 0) return;
  mCurrentSavedIdx = mCurrentSavedIdx < 0 ? count - 1 : mCurrentSavedIdx - 1;
  UpdateContent();
}

// The same ring the other way: with three entries -1, 0, 1, 2, and then 3 is past the end and
// becomes -1.
void POPUP_CustomerSupport::OnSavedDataNextClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int count = static_cast<int>(mHistory.size());
  if (count == 0) return;
  mCurrentSavedIdx = mCurrentSavedIdx < 0 ? 0 : mCurrentSavedIdx + 1;
  if (mCurrentSavedIdx >= count) mCurrentSavedIdx = -1;
  UpdateContent();
}

// Checks in a fixed order, category, e-mail, length, configuration, wait, and shows only the first
// failure. Nothing is locked or stored until all of them pass, so each early return leaves the
// form as it was.
void POPUP_CustomerSupport::SendContent() {
  if (mCurrentSavedIdx >= 0) return;
  const PlayerData& account = PlayerData::Instance();
  // Read afresh on each send, so a configuration replaced while the popup is open applies to the
  // next attempt.
  const CS_CustomerServiceConfig* config =
      account.CustomerServiceConfig ? &*account.CustomerServiceConfig : nullptr;
  if (config != nullptr && config->category_list && !config->category_list->empty() &&
      SelectedCategory() == 0) {
    Toast("POPUP_CustomerSupport_Error_SelectCategory");
    return;
  }
  const std::string email = m_EmailInput->value();
  if (!mIgnoreEmail && (email.empty() || email.find('@') == std::string::npos ||
                        email.find('.') == std::string::npos)) {
    Toast("POPUP_CustomerSupport_Error_EMail");
    return;
  }
  const std::string contents = m_Input->value();
  if (CharacterCount(contents) < mMinLen) {
    Toast("POPUP_CustomerSupport_Error_StringLength");
    return;
  }
  if (config == nullptr) {
    // The address and the wait between sends come from the configuration.
    engine::Log::Warning(
        "customer support: no customer-service configuration; the inquiry is not sent");
    Failed("-2");
    return;
  }
  // With a send_timeout of 60, a success at 12:00:00 refuses sends until 12:01:00, when the two
  // sides are equal and the send passes. The initial minimum time lets the first send through.
  if (s_LastSendTime.AddSeconds(config->send_timeout) > TolvTime::REAL_TIME()) {
    Toast("POPUP_CustomerSupport_Error_Fast");
    return;
  }

  mSubmitData = {};
  mSubmitData.category_idn = SelectedCategory();
  mSubmitData.contents = contents;
  mSubmitData.email = email;
  // The local time is taken now; Succeeded adds the server's time when the answer arrives.
  mSubmitData.submit_local_time = KVL::DateTime::Now();
  GameMain* main = GameMain::Instance();
  // Blocks input while the answer is pending. Each way out from here has to unlock it: the two
  // answer handlers, and the two branches below where the send does not start.
  if (main != nullptr) main->LockInput();
  // The answer arrives after this call has returned, so the callbacks hold this reference and test
  // it before they touch the popup.
  engine::Ref<POPUP_CustomerSupport> self(this);

  // The flag switches to the game server's message. This branch returns in every case, so an
  // inquiry does not go out by both routes.
  if (account.mGameConfig().HasFlag(eGameConfigFlag::DisableCSWebApi)) {
    C2G_CustomerSupport request;
    request.content = contents;
    request.email = email;
    request.category_idn = static_cast<uint8_t>(mSubmitData.category_idn);
    if (!PlayerNetwork::SendAwaited<C2G_CustomerSupport, G2C_CustomerSupportAck>(
            request, [self](const G2C_CustomerSupportAck& answer) {
              if (self) self->G2C_CustomerSupportAckHandler(answer);
            })) {
      if (main != nullptr) main->UnlockInput();
      Failed("-1");
    }
    return;
  }

  WebAPI_SendCS request;
  request.world_idn = SaveData::ThisWorldIDN();
  request.public_key = config->webapi_public_key;
  request.account_idx = account.AccountPlayerIdx();
  request.nickname = account.AccountNickName();
  request.contents = contents;
  request.email = email;
  request.store_type = static_cast<int32_t>(GlobalData::g_StoreType());
  request.platform = static_cast<int32_t>(GlobalData::g_LoginPlatform());
  if (config->category_list) {
    for (const CS_CustomerServiceCategoryData& category : *config->category_list) {
      // The web service gets the category's key string, not its number. If no category matches, as
      // with the default entry, the key stays empty.
      if (category.idn == mSubmitData.category_idn) request.category_key = category.category_key;
    }
  }
  HttpPostManager* http = HttpPostManager::Instance();
  const int id =
      http == nullptr
          ? -1
          : http->Send<WebAPI_SendCS, WebAPI_AckCS>(
                config->webapi_sendcs_url,
                static_cast<float>(account.mAppConfig().webloading_timeout), request,
                [self](std::optional<WebAPI_AckCS> answer, std::optional<std::string> error) {
                  if (self) self->WebAPI_AckCSHandler(answer, error);
                });
  // A negative id, from Send or from a missing manager, means no request is under way, so the
  // unlock that the handler would have done happens here.
  if (id < 0) {
    if (main != nullptr) main->UnlockInput();
    Failed("-1");
  }
}

// Passes the code as the argument of the failure text. "-1" stands for a send that did not start,
// "-2" for no configuration and "-3" for a reply with neither answer nor error; other codes come
// from the transport or the server.
void POPUP_CustomerSupport::Failed(const std::string& code) {
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->Show("POPUP_CustomerSupport_Failed", code);
}

// Unlocks first, so that each outcome below gives the player the controls back. A transport or
// parsing error is tested before the answer, which is read only once it is known to be there.
void POPUP_CustomerSupport::WebAPI_AckCSHandler(const std::optional<WebAPI_AckCS>& answer,
                                                const std::optional<std::string>& error) {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  if (error) {
    Failed(*error);
  } else if (!answer) {
    Failed("-3");
  } else if (answer->error_code != 0) {
    // Code 7 with the message "busy" becomes "7(busy)".
    Failed(KVL::Format("{0}({1})", answer->error_code, answer->error_msg));
  } else {
    Succeeded(answer->last_send_time);
  }
}

void POPUP_CustomerSupport::G2C_CustomerSupportAckHandler(const G2C_CustomerSupportAck& answer) {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  if (answer.error_code != 0) {
    Failed(std::to_string(answer.error_code));
    return;
  }
  Succeeded(answer.submit_time);
}

// Shared end of both routes. The wait runs from REAL_TIME(), the clock SendContent compares with,
// while the server's time goes only into the history entry. The entry is stored before Close()
// ends the popup.
void POPUP_CustomerSupport::Succeeded(KVL::DateTime serverTime) {
  s_LastSendTime = TolvTime::REAL_TIME();
  Toast("POPUP_CustomerSupport_Complete");
  mSubmitData.submit_server_time = serverTime;
  // mSaveMax bounds the stored list: with a limit of 3 and three entries kept, the oldest makes
  // room.
  SaveCustomerServiceData::Instance().AddData(mSubmitData, mSaveMax);
  Close();
}
