/*
 * Callers use the static OpenPopup functions and never touch the popup object: the request travels
 * in a POPUPFriendManagerProperty, which the popup reads once in Init.
 */
#pragma once
// POPUP_FriendManager: the confirmation of every friend action (request, accept, reject, delete):
// the player's name and level, key card and last connection with the action's description; Yes
// answers 1, No 0.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

struct CS_FriendBase;

// Carries the player's data by value, so the caller's own player object may go away while the
// popup is open.
class POPUPFriendManagerProperty : public PopupProperty {
 public:
  std::string m_NickName;
  int32_t m_AccountLevel = 0;
  int32_t m_CardIDN = 0;
  // When true, the popup shows the online text and m_LastConnectedTime is not read.
  bool m_IsOnline = false;
  KVL::DateTime m_LastConnectedTime = KVL::DateTime::MinValue();
  // A localization key, not finished text; Init translates it.
  std::string m_Description_Key;
};

class POPUP_FriendManager : public PopupBase {
  ENGINE_COMPONENT(POPUP_FriendManager, PopupBase)

 public:
  // Serves both as the name in the record and as the template's registration name.
  static constexpr const char* kPopupName = "POPUP_FriendManager";

  engine::Ref<UILabel> m_UserName;
  engine::Ref<WQYarrow_ImageLoader> m_Face;
  engine::Ref<UILabel> m_LastConnect;
  engine::Ref<UILabel> m_Description;
  // Each widget reference listed here is assigned by the template builder, and Init uses them
  // without null checks.
  ENGINE_REFS(m_UserName, m_Face, m_LastConnect, m_Description)
  ENGINE_METHODS(OnClickYes, OnClickNo)

  static void OpenPopup(const CS_FriendBase& player, const std::string& description_key,
                        delegatePopupCallback callback);
  // An offline player given field by field.
  static void OpenPopup(const std::string& nickname, int32_t account_level, int32_t card_idn,
                        KVL::DateTime last_connected_time, const std::string& description_key,
                        delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  // Both handlers are bound by name from the template and differ only in the number they pass to
  // Answer.
  void OnClickYes() { Answer(1); }
  void OnClickNo() { Answer(0); }

 private:
  static void Open(std::unique_ptr<POPUPFriendManagerProperty> record,
                   delegatePopupCallback callback);
  void Answer(int button);
};

void RegisterPOPUP_FriendManagerTemplate();
