#pragma once
// TooltipFriendProperty: the action bar shown over another player's name (Tooltip_Friend):
// profile, add friend, whisper, friendly battle and block, each only when its flag is given; a
// bar with no button is refused.
#include <string>

#include "ui/TooltipProperty.h"

class TooltipFriendProperty : public TooltipProperty {
 public:
  enum class eButtonManageType : int {
    Add = 1,
    Whisper = 2,
    PvP = 4,
    Block = 8,
    Profile = 16,
    Default = 31,
    GuildMember = 7
  };

  using TooltipProperty::Setup;
  void Setup(std::string nickname, eButtonManageType buttonTypes);
  bool CreateTooltip(Tooltip& tooltip) override;
  void Unset() override;

  const std::string& NickName() const { return mNickName; }

 private:
  bool Has(eButtonManageType type) const {
    return (static_cast<int>(mButtonTypes) & static_cast<int>(type)) != 0;
  }

  std::string mNickName;
  eButtonManageType mButtonTypes = eButtonManageType::Default;
};
