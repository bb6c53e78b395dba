#pragma once
// POPUP_CustomerSupport: the player's inquiry to customer support (a category, a reply e-mail
// address and a text), sent to the customer-service web service as a JSON post, or to the game
// server when the game configuration says so. Sent inquiries are kept in the account's history,
// which the popup pages through read-only.
//
// A refused check or a failed send keeps the popup open with everything typed; only a success
// starts the wait before the next send (s_LastSendTime, for the run) and closes the popup. A send
// without a customer-service configuration is refused with the failure toast (code -2): its
// address and wait come from that configuration.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "kvl/data/DateTime.h"
#include "player/SaveCustomerServiceData.h"
#include "ui/PopupBase.h"
#include "ui/UIComboBox.h"
#include "ui/UIDisable.h"

struct G2C_CustomerSupportAck;

class POPUP_CustomerSupport : public PopupBase {
  ENGINE_COMPONENT(POPUP_CustomerSupport, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CustomerSupport";
  static constexpr int MAX_LENGTH = 1000;

  // The web service's request and answer.
  struct WebAPI_SendCS {
    int32_t world_idn = 0;
    std::string public_key;
    int64_t account_idx = 0;
    std::string nickname;
    std::string contents;
    std::string email;
    int32_t store_type = 0;
    int32_t platform = 0;
    std::string category_key;
  };
  struct WebAPI_AckCS {
    int32_t error_code = 0;
    std::string error_msg;
    KVL::DateTime last_send_time = KVL::DateTime::MinValue();
  };

  // ---- template settings ----
  engine::Ref<UILabel> m_UserNickName;
  // The e-mail input's text and the collider that makes the input touchable.
  engine::Ref<UILabel> m_Email;
  engine::Ref<UIInput> m_EmailInput;
  engine::Ref<engine::BoxCollider> m_EmailInputCollider;
  engine::Ref<UIScrollView> m_ContentsScroll;
  // The text input's text.
  engine::Ref<UILabel> m_Content;
  engine::Ref<UIInput> m_Input;
  engine::Ref<UILabel> m_StringLength;
  engine::Ref<engine::GameObject> m_EmailRoot;
  engine::Ref<UIComboBox> m_CategoryCombo;
  // The drop-down's item template, copied once per category.
  engine::Ref<engine::GameObject> m_CategoryComboItemSrc;
  engine::Ref<UILabel> m_SavedCountText;
  engine::Ref<UIDisable> m_OKDisable;

  ENGINE_REFS(m_UserNickName, m_Email, m_EmailInput, m_EmailInputCollider, m_ContentsScroll,
              m_Content, m_Input, m_StringLength, m_EmailRoot, m_CategoryCombo,
              m_CategoryComboItemSrc, m_SavedCountText, m_OKDisable)
  ENGINE_METHODS(SendContent, OnChange, OnContentInput, OnSavedDataPrevClicked,
                 OnSavedDataNextClicked)

  static void OpenPopup(delegatePopupCallback callback = {});

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;

  void SendContent();
  void OnChange();
  void OnContentInput();
  void OnSavedDataPrevClicked();
  void OnSavedDataNextClicked();

  void WebAPI_AckCSHandler(const std::optional<WebAPI_AckCS>& answer,
                           const std::optional<std::string>& error);
  void G2C_CustomerSupportAckHandler(const G2C_CustomerSupportAck& answer);

  int32_t SelectedCategory() const { return m_CategoryCombo->NowKey(); }
  int CurrentSavedIdx() const { return mCurrentSavedIdx; }
  static void ResetLastSendTime() { s_LastSendTime = KVL::DateTime::MinValue(); }

 private:
  void UpdateContent();
  void Failed(const std::string& code);
  void Succeeded(KVL::DateTime serverTime);

  static inline KVL::DateTime s_LastSendTime = KVL::DateTime::MinValue();
  int mMinLen = 10;
  int mMaxLen = 2000;
  int mSaveMax = 10;
  bool mIgnoreEmail = false;
  std::string mFirstMessage;
  int mCurrentSavedIdx = -1;
  std::vector<SaveCustomerServiceData::SavedContentsData> mHistory;
  SaveCustomerServiceData::SavedContentsData mSubmitData;
};

void to_json(nlohmann::json& json, const POPUP_CustomerSupport::WebAPI_SendCS& request);
void from_json(const nlohmann::json& json, POPUP_CustomerSupport::WebAPI_AckCS& answer);

void RegisterPOPUP_CustomerSupportTemplate();
