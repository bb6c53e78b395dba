#pragma once
// POPUP_Nickname: creates the account's first nickname (typed, or proposed by the server when the
// nickname configuration asks for random creation) and changes it later (for points, by a game
// item, or when the server demands it). The name is checked here with the server's nickname
// configuration, confirmed, sent (C2G_NicknameCreate) and told to the chat server.
//
//   POPUP_Nickname::OpenPopupCreate([](int, const ValueArray&) { /* named */ });
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_Point.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIGameBuffTip.h"

class POPUP_Nickname : public PopupBase {
  ENGINE_COMPONENT(POPUP_Nickname, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Nickname";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIInput> m_IDField;
  engine::Ref<engine::Collider> m_IDFieldCollider;
  engine::Ref<UILabel> m_RuleText;
  engine::Ref<UIWidget> m_ChangeWarningRoot;
  engine::Ref<UILabel> m_ChangeWarningText;
  engine::Ref<UIWidget> m_CreateBtnRoot;
  engine::Ref<UILabel> m_CreateBtnText;
  engine::Ref<UIWidget> m_ChangeBtnRoot;
  engine::Ref<UIWidget> m_ChangeCostTable;
  engine::Ref<UISprite> m_ChangeCostPointIcon;
  engine::Ref<UISprite> m_ChangeCostGameItemIcon;
  engine::Ref<UILabel> m_ChangeCostValueText;
  engine::Ref<UIWidget> m_RandomCreateRoot;
  engine::Ref<UIGameBuffTip> m_GameBuffTip;  // under the cost text
  ENGINE_REFS(m_Title, m_IDField, m_IDFieldCollider, m_RuleText, m_ChangeWarningRoot,
              m_ChangeWarningText, m_CreateBtnRoot, m_CreateBtnText, m_ChangeBtnRoot,
              m_ChangeCostTable, m_ChangeCostPointIcon, m_ChangeCostGameItemIcon,
              m_ChangeCostValueText, m_RandomCreateRoot, m_GameBuffTip)
  ENGINE_METHODS(OnCreateClicked, OnRandomRollClicked, OnRandomConfirmClicked, OnHelpClicked)

  // What the name rules read: the configuration, the account and the clock.
  struct Rules {
    eNICKNAME_CREATE_TYPE mode = eNICKNAME_CREATE_TYPE::Create;
    std::string current;
    int lengthMin = 2;
    int lengthMax = 8;
    int changeTimeoutDays = 7;
    int changeCountMax = 0;
    int changedCount = 0;
    KVL::DateTime lastChanged = KVL::DateTime::MinValue();
    KVL::DateTime now = KVL::DateTime::MinValue();
  };
  // A refusal: its toast key and numbers.
  struct Refusal {
    std::string key;
    std::vector<int> args;
    bool operator==(const Refusal&) const = default;
  };

  static void OpenPopupCreate(delegatePopupCallback callback);
  static void OpenPopupChangeByCostPoint(const CS_Point& cost, delegatePopupCallback callback);
  static void OpenPopupChangeByGameItem(int gameitemIdn, delegatePopupCallback callback);
  static void OpenPopupChangeForced(delegatePopupCallback callback);
  static void OpenPopup(eNICKNAME_CREATE_TYPE type, const CS_Point& cost, int gameitemIdn,
                        delegatePopupCallback callback);

  // The length and equality rules (before the account's name check).
  static std::optional<Refusal> CheckLengthAndEqual(const std::string& name, const Rules& rules);
  // The change count and time-out rules of the two paid changes (after the name check).
  static std::optional<Refusal> CheckChangeLimits(const Rules& rules);
  // The input without line feeds, carriage returns and tabs.
  static std::string StripControls(const std::string& text);
  // The help of the change modes: the general text, then the numbered lines of the wait, the
  // count limit and the ban on reusing a name, numbered from 5 on.
  static std::string ChangeHelpText(int changeTimeoutDays, int changeCountMax, bool enableReUse);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void HandleBackKeyClicked() override;
  void OnCreateClicked();
  void OnRandomRollClicked();
  void OnRandomConfirmClicked();
  void OnHelpClicked();

  eNICKNAME_CREATE_TYPE Mode() const { return mMode; }
  bool IsRandomCreate() const { return mIsNicknameRandomCreate; }
  // The point cost after the nickname-change discount buffs (what the points are checked against).
  int32_t DiscountedCost() const;

 private:
  Rules CurrentRules() const;
  // Shows the first refusal; true when the name passes.
  bool CheckValidation(const std::string& name);
  std::string ChangeRuleText() const;
  void SetTypedCreate();
  void Confirm(const std::string& name);
  void SendCreate(const std::string& name);

  int mNickNameLengthMin = 2;
  int mNickNameLengthMax = 8;
  int mNickNameChangeTimeoutDay = 7;
  int mNickNameChangeCountMax = 0;
  int mNickNameRandomCreateIdx = 0;
  bool mIsNicknameRandomCreate = false;
  bool mNickNameEnableReUse = false;
  eNICKNAME_CREATE_TYPE mMode = eNICKNAME_CREATE_TYPE::Create;
  CS_Point mCost;
  int mGameItemIdn = 0;
};

class PopupNicknameProperty : public PopupProperty {
 public:
  eNICKNAME_CREATE_TYPE m_CreateType = eNICKNAME_CREATE_TYPE::Create;
  CS_Point m_ChangeCostPointData;
  int m_ChangeCostGameItemIDN = 0;
};

// Registers "Prefabs/POPUP/POPUP_Nickname".
void RegisterPOPUP_NicknameTemplate();
