#pragma once
// TooltipUserInfoProperty: the user card tooltip of another player (Tooltip_UserInfo): level and
// name, guild emblem and name, key card, deck cards with supporter marks and their total power,
// and a profile button. Ranking rows and friend lists open it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/Enums.h"
#include "ui/TooltipProperty.h"

class UIBase;
class UI_CardMiddle;
class UI_CardSmall;

class TooltipUserInfoProperty : public TooltipProperty {
 public:
  TooltipUserInfoProperty();
  ~TooltipUserInfoProperty() override;

  using TooltipProperty::Setup;
  virtual void Setup(int level, std::string name, int keyCardIdn,
                     std::vector<CS_CardBaseShortData> cards,
                     std::optional<std::vector<eSUPPORTER_TYPE>> supportTypes,
                     UIWidget* clickedWidget, std::string guildEmblem, std::string guildName);
  // The same without supporter marks.
  virtual void Setup(int level, std::string name, int keyCardIdn,
                     std::vector<CS_CardBaseShortData> cards, UIWidget* clickedWidget,
                     std::string guildEmblem, std::string guildName);
  // True whenever the layer has the frame.
  bool CreateTooltip(Tooltip& tooltip) override;
  // The made cards and emblem back to the template manager; the user forgotten.
  void Unset() override;

 private:
  engine::Ref<UI_CardSmall> mKeyCardSmall;
  std::vector<engine::Ref<UI_CardMiddle>> mCardMiddleList;
  int mLevel = 0;
  std::string mName;
  std::string mGuild_emblem;
  std::string mGuild_name;
  int mKey_card_idn = 0;
  engine::Ref<UIBase> mGuildEmblem;
  std::vector<CS_CardBaseShortData> mCard_list;
  std::optional<std::vector<eSUPPORTER_TYPE>> mSupportTypeList;
};
