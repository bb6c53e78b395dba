#pragma once
// The social screens' side of the ports that lower libraries declare: the shell's chat and user
// managers (ShellChatPort), the account model's block list (PlayerChatPort), and the calls of the
// common widgets on other players (SocialUserActions, for the composition root's ScreensPort), the
// home page's chat button and profile block (SocialHomeWidgets) and the profile popup
// (SocialPlayerUi). The composition root installs them.
#include <string>
#include <string_view>

#include "app/ShellChatPort.h"
#include "engine/core/Vector3.h"
#include "player/PlayerChatPort.h"
#include "player/PlayerUiForward.h"

class SocialChatPort final : public ShellChatPort {
 public:
  // The chat manager's object at the scene's root (made when the scene has none), then its Init.
  void ChattingInit() override;
  void UserInit() override;
  void ChattingOpen(bool isOpen, bool isForceOpen, int addPanelDepth) override;
  bool IsChattingShow() override;
  std::optional<int> ChattingPanelDepth() override;
  int AddMessageCallback(MessageListener listener) override;
  void RemoveMessageCallback(int handle) override;
  void OpenChattingMacro(engine::GameObject& target, bool battleMode, int spacing) override;
};

class SocialPlayerChatPort final : public PlayerChatPort {
 public:
  void SetupBlockUser(const std::vector<std::string>& nicknames) override;
};

namespace engine {
class GameObject;
}

// The home page's chat button and notice line (the composition root's HomeScreensPort calls them).
namespace SocialHomeWidgets {
void ChattingButtonInit(engine::GameObject& button);
void SetChatNotificationPosition(const engine::Vector3& world);
// The profile block under the home page's root (made there on Init); the other calls find it.
void ProfileInit(engine::GameObject& root);
void ProfileBegin(engine::GameObject& root);
void ProfileUnInit(engine::GameObject& root);
void ProfileUpdateImage(engine::GameObject& root);
void ProfileUpdateGameBuffs(engine::GameObject& root);
}  // namespace SocialHomeWidgets

// The profile popup for the profile answer; every other call goes to the inner port.
class SocialPlayerUi final : public PlayerUiForward {
 public:
  using PlayerUiForward::PlayerUiForward;
  void OpenProfilePopup(const G2C_ProfileInfoGetAck& profile, bool is_mine) override;
};

// The user manager and the chat as the common widgets' tooltips reach them.
namespace SocialUserActions {
void RequestFriend(std::string_view nickname);
void DoPvP(std::string_view nickname);
void AddBlock(std::string_view nickname);
void StartToWisper(std::string_view nickname);
}  // namespace SocialUserActions
