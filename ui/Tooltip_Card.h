#pragma once
// Tooltip_Card: the card tooltip: grade, name, possession and card type, with a small card widget
// (showing the owned card's enchant and level) when the caller gives no icon. Its text builders
// serve the card screens too.
#include <string>

#include "engine/core/Ref.h"
#include "ui/TooltipStaticIconProperty.h"

class CardInfo;
struct CS_CardData;
class UI_CardSmall;

class Tooltip_Card : public TooltipStaticIconProperty {
 public:
  bool CreateTooltip(Tooltip& tooltip) override;
  void CreateIcon() override;
  void Unset() override;

  // ---- text builders ----
  // "TOOLTIP_Card_UpperCard": the grade's colour (upper or card colours) and grade name.
  static std::string GetCardGrade(const CardInfo* row, bool upperColors);
  static std::string GetCardGrade(int grade, bool upperColors);
  static std::string GetName(const CardInfo* row, bool addBrackets);
  static std::string GetName(int cardIdn, bool addBrackets);
  static std::string GetDescriptionName(const CardInfo* row);
  static std::string GetHaveInfo(int cardIdn, const CS_CardData* owned);
  static std::string GetDescription(const CardInfo* row);
  static std::string GetRaceDescription(const CardInfo* row);

 private:
  engine::Ref<UI_CardSmall> mCreatedCardIcon;
};
