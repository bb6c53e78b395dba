#pragma once
// POPUP_PvPBattle: a live battle between two players from the challenge to the start of the
// battle, which the arena content server runs. One popup serves both sides:
//
//   request   (the challenger)  C2G_PvPRequest, then a wait for the other's answer that the
//                               player may cancel (C2G_PvPRequestCancel);
//   response  (the challenged)  a wait in which the player accepts, rejects or blocks, with the
//                               two answer options (refuse every challenge, no refusal time-out);
//
// then on both sides, once the game server reports the accepted challenge (G2C_PvPResponseNotify
// with the content server's address and key): the content entry (player/ContentEntry.h), the
// deck choice (POPUP_DeckSelect, against the server's time-out), C2CS_PvPEnter with the chosen
// deck, and from its answer the battle (BattleData::SetupBattlePvP). The popup closes with button
// id 1 when the battle is ready; its opener loads the battle page. An accepted-challenge report
// counts only while this popup waits for one (its own request acknowledged, or its own Accept
// sent) and only for its own kind of battle; any other is logged and ignored.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "framework/media/widgets/JQNumericFloat.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/CS_PvPBattleUser.h"
#include "net/messages/CS_PvPConnectionInfo.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

struct G2C_PvPRequestAck;
struct G2C_PvPRequestCancelAck;
struct G2C_PvPResponseNotify;
struct CS2C_PvPEnterAck;

class POPUP_PvPBattle : public PopupBase {
  ENGINE_COMPONENT(POPUP_PvPBattle, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_PvPBattle";
  enum class eOpenType : int32_t { Request = 0, Response = 1 };

  engine::Ref<engine::GameObject> m_RequestRoot;
  engine::Ref<UIProgressBar> m_RequestProgress;
  engine::Ref<UILabel> m_RequestText;
  engine::Ref<engine::GameObject> m_ResponseRoot;
  engine::Ref<UIProgressBar> m_ResponseProgress;
  engine::Ref<UILabel> m_ResponseText;
  engine::Ref<UISprite> m_AutoRejectCheckIcon;
  engine::Ref<UILabel> m_RejectTimeoutText;
  engine::Ref<UISprite> m_RejectTimeoutCheckIcon;
  ENGINE_REFS(m_RequestRoot, m_RequestProgress, m_RequestText, m_ResponseRoot, m_ResponseProgress,
              m_ResponseText, m_AutoRejectCheckIcon, m_RejectTimeoutText, m_RejectTimeoutCheckIcon)
  ENGINE_OPTIONAL_REFS(mCurrProgressBar, mCurrMainText)
  ENGINE_METHODS(OnRequestCancelClicked, OnAcceptClicked, OnRejectClicked, OnBlockClicked,
                 OnOptAllRejectClicked, OnOptRejectTimeoutClicked)

  static void OpenPopup(eOpenType open_type, ePvPType pvp_type, int64_t target_account_idx,
                        std::string target_nickname, int wait_timeout_seconds,
                        delegatePopupCallback callback);
  // The popup of the current ones, if one is open.
  static POPUP_PvPBattle* Current();

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void Close() override;
  void UnInit() override;

  void OnRequestCancelClicked();
  void OnAcceptClicked();
  void OnRejectClicked();
  void OnBlockClicked();
  void OnOptAllRejectClicked();
  void OnOptRejectTimeoutClicked();

  void G2C_PvPResponseNotifyHandler(const G2C_PvPResponseNotify& notify);
  // The deck choice's answer: the index of the deck offered (-1 for none).
  void DoEnter(int deck_index);

  // ---- state, as tests read it
  eOpenType OpenType() const { return mProp.m_OpenType; }
  bool Waiting() const { return mNumFloat_Waiting.has_value(); }
  bool Entering() const { return mNumFloat_Entering.has_value(); }
  bool ButtonsDisabled() const { return mBtnDisable; }
  bool AutoReject() const { return mPvPAutoReject; }
  bool RejectTimeoutDisable() const { return mPvPRejectTimeoutDisable; }
  const std::vector<std::vector<int32_t>>& Decks() const { return mDeckCardList; }
  const CS_PvPBattleUser& BattleUser() const { return mBattleUserData; }

  // The decks a friend battle offers: each saved arena deck's cards the player still owns (decks
  // with none left out); without any, and when the friend config allows it, random decks of
  // deck_card_max cards cut from the player's deck_max x deck_card_max strongest cards shuffled
  // (a last group short of a deck is dropped). `random` tells which form came out.
  static std::vector<std::vector<int32_t>> BuildDecks(bool& random);

 protected:
  // Runs the two count-ups: the answer wait (its end answers for the player) and the entry.
  void Update() override;

 private:
  struct Prop {
    eOpenType m_OpenType = eOpenType::Request;
    ePvPType m_PvPType{};
    int64_t m_TargetAccountIdx = 0;
    std::string m_TargetNickname;
    int m_WaitTimeoutSeconds = 0;
  };

  void Bar(float value);
  void MainText(const std::string& text);
  void RefreshOptionIcons();
  void StartWaiting(float seconds);
  void OnRequestAck(const G2C_PvPRequestAck& ack);
  void DoCancel();
  void Answer(ePvPRequestResult result);
  void StartEntry(const CS_PvPConnectionInfo& info);
  void OnReconnected();
  void OnEnterAck(const CS2C_PvPEnterAck& ack);
  void CloseWith(int button);

  Prop mProp;
  std::optional<JQNumericFloat> mNumFloat_Waiting;
  std::optional<JQNumericFloat> mNumFloat_Entering;
  engine::Ref<UIProgressBar> mCurrProgressBar;
  engine::Ref<UILabel> mCurrMainText;
  std::optional<CS_PvPConnectionInfo> mPvPConnectionInfo;
  std::vector<std::vector<int32_t>> mDeckCardList;
  CS_PvPBattleUser mBattleUserData;
  bool mBtnDisable = false;
  bool mPvPAutoReject = false;
  bool mPvPRejectTimeoutDisable = false;
  // An accepted-challenge report is due: the request was acknowledged, or the own Accept went.
  bool mAwaitingAccept = false;
  bool mClosing = false;
  NetworkHandler::delegateOnReceivedPacket<G2C_PvPResponseNotify> mResponseListener;
};

class PopupPvPBattleProperty : public PopupProperty {
 public:
  PopupPvPBattleProperty() {
    m_PopupName = POPUP_PvPBattle::kPopupName;
    m_PopupBlockAlpha = 0.2f;
  }
  POPUP_PvPBattle::eOpenType m_OpenType = POPUP_PvPBattle::eOpenType::Request;
  ePvPType m_PvPType{};
  int64_t m_TargetAccountIdx = 0;
  std::string m_TargetNickname;
  int m_WaitTimeoutSeconds = 0;
};

void RegisterPOPUP_PvPBattleTemplate();
