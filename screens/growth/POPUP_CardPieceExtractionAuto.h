#pragma once
// POPUP_CardPieceExtractionAuto: the extraction card list of extraction UI version 3: the list with
// the time left until the server replaces it, its reload when that time has come, an early
// replacement (paid, or free while a membership grants it), the grade's product detail and help.
#include <cstdint>
#include <optional>

#include "net/messages/CS_Point.h"
#include "screens/growth/POPUP_CardPieceExtractionList.h"
#include "ui/POPUP_Message.h"

class POPUP_CardPieceExtractionAuto : public POPUP_CardPieceExtractionList {
  ENGINE_COMPONENT(POPUP_CardPieceExtractionAuto, POPUP_CardPieceExtractionList)

 public:
  static constexpr const char* kPopupName = "POPUP_CardPieceExtractionAuto";

  engine::Ref<UILabel> m_CountDown;
  ENGINE_REFS(m_CountDown)
  ENGINE_METHODS(OnCardGuaranteeChangeClicked, OnShowListClicked, OnHelpTooltipClicked)

  static void OpenPopup(delegatePopupCallback closed);

  // The early replacement's terms: free (with the uses left, counting this one) or at the price.
  struct ChangeTerms {
    bool free = false;
    int free_left = 0;
    std::optional<CS_Point> price;
    // The box's membership block: the free uses left, or what a membership would offer; none
    // without the buff or once today's free uses are spent.
    std::optional<PopupMessageMembership> membership;
  };
  static ChangeTerms GetChangeTerms();

  void Begin() override;
  void Update() override;

  void OnCardGuaranteeChangeClicked();
  void OnShowListClicked();
  void OnHelpTooltipClicked();
  bool Ticking() const { return mCheckRefresh_time; }

 protected:
  std::string Description(const CS_CardPieceExtractionGuaranteeInfo* group) const override;

 private:
  void Tick();
  void Reload();
  void SendRefresh(bool use_membership);

  bool mCheckRefresh_time = false;
  bool mTimeForceRefresh = false;
  float tmpCheckSeconds = 0;
  bool mWarnedNoPeriod = false;
};
