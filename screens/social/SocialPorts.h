#pragma once
// The social screens' side of the ports that lower libraries declare: the shell's chat and user
// managers (ShellChatPort), the account model's block list (PlayerChatPort), and the calls of the
// common widgets on other players (SocialUserActions, for the composition root's ScreensPort).
// The composition root installs them.
#include <string>
#include <string_view>

#include "app/ShellChatPort.h"
#include "player/PlayerChatPort.h"

class SocialChatPort final : public ShellChatPort {
 public:
  // The chat manager's object at the scene's root (made when the scene has none), then its Init.
  void ChattingInit() override;
  void UserInit() override;
  void ChattingOpen(bool isOpen, bool isForceOpen, int addPanelDepth) override;
  bool IsChattingShow() override;
  int AddMessageCallback(MessageListener listener) override;
  void RemoveMessageCallback(int handle) override;
  void OpenChattingMacro(engine::GameObject& target, bool battleMode, int spacing) override;
};

class SocialPlayerChatPort final : public PlayerChatPort {
 public:
  void SetupBlockUser(const std::vector<std::string>& nicknames) override;
};

// The user manager and the chat as the common widgets' tooltips reach them.
namespace SocialUserActions {
void RequestFriend(std::string_view nickname);
void DoPvP(std::string_view nickname);
void AddBlock(std::string_view nickname);
void StartToWisper(std::string_view nickname);
}  // namespace SocialUserActions
