/*
 * Fills the player rows of the guild popups and sends button clicks back to the popup that owns
 * the row. Setup stores the player's id and last connection time and draws the card, name and
 * elapsed time from them. The two derived rows also hold the popup given to Init, and a click
 * hands it the stored id. So Init comes first, then Setup, and only then do clicks name the right
 * player.
 */
#include "screens/guild/UIPopupGuildPlayerRow.h"

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "screens/guild/POPUP_GuildJoinRequest.h"
#include "screens/guild/POPUP_GuildUserTypeChange.h"
#include "screens/guild/UIPageGuildListContent.h"
#include "ui/SoundPort.h"

void UIPopupGuildPlayerRow::UnInit() {
  // Only the card is unset here: the labels, the user id and the stored time keep their old values
  // until the next Setup.
  m_UserCard->UnSet();
}

void UIPopupGuildPlayerRow::Setup(int64_t user_idn, int32_t user_card, int32_t user_level,
                                  const std::string& user_name, KVL::DateTime last_connected) {
  mUserIDN = user_idn;
  mLastConnectedTime = last_connected;
  UIPageGuildListContent::LoadKeyCard(*m_UserCard, user_card);
  m_GuildMemberName->set_text(
      GlobalData::GetLocalizeText("COMMON_UserName", user_level, user_name));
  UpdateLastConnect();
}

void UIPopupGuildPlayerRow::UpdateLastConnect() {
  // The elapsed time is worked out at the moment of the call, so the label does not advance by
  // itself. Calling this again refreshes it from the stored time without a whole Setup.
  m_LastConnect->set_text(GlobalData::GetLocalizeText(
      "COMMON_LastConnectTime",
      TolvTime::ParserShort(TolvTime::REAL_TIME() - mLastConnectedTime, false)));
}

void UIPopupGuildMasterChangeListContent::Init(POPUP_GuildUserTypeChange& popup) {
  mPOPUP_GuildUserTypeChange = &popup;
}

void UIPopupGuildMasterChangeListContent::Setup(int64_t user_idn, int32_t user_card,
                                                int32_t user_level, const std::string& user_name,
                                                KVL::DateTime last_connected) {
  // The button text is chosen here and not in Init, so Init has to run before Setup. With no popup
  // set, or for a type other than Master, the row gets the "Set" text.
  const bool master = mPOPUP_GuildUserTypeChange &&
                      mPOPUP_GuildUserTypeChange->UserType() == eGuildUserType::Master;
  m_ButtonText->set_text(GlobalData::GetLocalizeText(master ? "POPUP_GuildUserTypeChange_Change"
                                                            : "POPUP_GuildUserTypeChange_Set"));
  UIPopupGuildPlayerRow::Setup(user_idn, user_card, user_level, user_name, last_connected);
}

void UIPopupGuildMasterChangeListContent::OnGiveClicked() {
  if (mPOPUP_GuildUserTypeChange) mPOPUP_GuildUserTypeChange->OnChange(mUserIDN);
}

void UIPopupGuildJoinReqestListContent::Init(POPUP_GuildJoinRequest& popup) {
  mPOPUP_GuildJoinRequest = &popup;
}

void UIPopupGuildJoinReqestListContent::OnAlllowClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Without a popup the click still plays its sound, but no answer is passed on.
  if (mPOPUP_GuildJoinRequest) mPOPUP_GuildJoinRequest->OnAcception(mUserIDN);
}

void UIPopupGuildJoinReqestListContent::OnRejectionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPOPUP_GuildJoinRequest) mPOPUP_GuildJoinRequest->OnRejection(mUserIDN);
}
