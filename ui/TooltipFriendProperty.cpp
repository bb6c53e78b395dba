/*
 * Fills the action bar for one player name by asking PlayerPort what is known about that player.
 * Each button is shown by its flag and may still be greyed out; the number shown then picks the
 * background width and decides whether the request is accepted.
 */
#include "ui/TooltipFriendProperty.h"

#include "base/GameShell.h"
#include "ui/PageBase.h"
#include "ui/PlayerPort.h"
#include "ui/Tooltip.h"
#include "ui/Tooltip_Friend.h"

namespace {

// Shows or hides a button and greys it out; true when shown.
bool ShowButton(UIButton* button, UIDisable* disable, bool show, bool enabled) {
  if (button != nullptr) button->gameObject().SetActive(show);
  // The grey state is set only on a shown button; a hidden one keeps its last state.
  if (show && disable != nullptr) disable->SetDisable(!enabled);
  return show;
}

}  // namespace

void TooltipFriendProperty::Setup(std::string nickname, eButtonManageType buttonTypes) {
  mNickName = std::move(nickname);
  mButtonTypes = buttonTypes;
}

bool TooltipFriendProperty::CreateTooltip(Tooltip& tooltip) {
  Tooltip_Friend* frame = tooltip.FindTooltip<Tooltip_Friend>();
  mTooltipFrame = frame;
  if (frame == nullptr) return false;
  PlayerPort& player = PlayerPort::Get();
  if (frame->m_NickName) frame->m_NickName->set_text(mNickName);
  // No value means the player is not a friend, while false means a friend who is offline.
  const std::optional<bool> friendOnline = player.FriendOnline(mNickName);
  const std::optional<eGuildUserFlag> member = player.GuildMemberFlags(mNickName);
  const bool isFriend = friendOnline.has_value();

  const bool profile = Has(eButtonManageType::Profile) && player.ProfileAvailable();
  // Starts at the number of possible buttons and loses one for each that is hidden. GuildMember
  // (7) gives Add, Whisper and PvP: 4 less Block is 3.
  int c = profile ? 5 : 4;
  int shown = ShowButton(frame->m_ProfileBtn.get(), frame->m_ProfileBtnDisable.get(), profile, true)
                  ? 1
                  : 0;
  if (ShowButton(frame->m_AddBtn.get(), frame->m_AddBtnDisable.get(), Has(eButtonManageType::Add),
                 !isFriend)) {
    ++shown;
  } else {
    --c;
  }
  if (ShowButton(frame->m_WhisperBtn.get(), frame->m_WhisperDisable.get(),
                 Has(eButtonManageType::Whisper), true)) {
    ++shown;
  } else {
    --c;
  }
  PageBase* page = GameShell::Get().CurrentPage();
  const bool inBattle =
      page != nullptr && (page->m_PageName == "PAGE_Battle" || page->m_PageName == "PAGE_RaidRoom");
  // Friends and guild members have to be online. For a player who is neither, no online state is
  // known, so only the battle page, the game config and the PvPFriendOnly flag can refuse.
  const bool pvpAllowed =
      !inBattle && !player.HasGameConfigFlag(eGameConfigFlag::DisablePvPBattle) &&
      (isFriend || (static_cast<int>(player.FriendConfigFlags()) &
                    static_cast<int>(eFriendFlag::PvPFriendOnly)) == 0) &&
      (!friendOnline.has_value() || *friendOnline) &&
      (!member.has_value() ||
       (static_cast<int>(*member) & static_cast<int>(eGuildUserFlag::Online)) != 0);
  if (ShowButton(frame->m_PvPBtn.get(), frame->m_PvPBtnDisable.get(), Has(eButtonManageType::PvP),
                 pvpAllowed)) {
    ++shown;
  } else {
    --c;
  }
  if (ShowButton(frame->m_BlockBtn.get(), frame->m_BlockBtnDisable.get(),
                 Has(eButtonManageType::Block), true)) {
    ++shown;
  } else {
    --c;
  }
  if (frame->m_Frame) {
    // Fewer than three buttons also use the three-button width.
    frame->m_Frame->set_width(
        c >= 5 ? frame->m_BackGround5ContentsWidth
               : (c == 4 ? frame->m_BackGround4ContentsWidth : frame->m_BackGround3ContentsWidth));
  }
  // Anchors follow the new width, so they are updated after it is set and before the grid is laid
  // out.
  for (engine::Ref<UIWidget>& widget : frame->m_UpdateAnchors) {
    if (widget) widget->UpdateAnchors();
  }
  if (frame->m_ButtonGrid) frame->m_ButtonGrid->Reposition();
  // Greyed buttons count as shown.
  return shown > 0;
}

void TooltipFriendProperty::Unset() {
  mButtonTypes = eButtonManageType::Default;
  mNickName.clear();
  TooltipProperty::Unset();
}
