#pragma once
// ScreensPort: the screens and managers of later subsystems that the common widgets reach: the
// card book detail (cards and decks), the friend, whisper, friendly-battle and block actions (the
// user manager and chat of the social subsystem) and the guild emblem widget (guild). Those
// subsystems install the implementation; without it nothing opens and an emblem stays blank.
#include <string_view>

#include "framework/core/ServicePort.h"

class UIBase;

class ScreensPort : public ServicePort<ScreensPort> {
 public:
  // POPUP_CardBookDetail of a card.
  virtual void OpenCardBookDetail(int /*cardIdn*/, bool /*flag*/) {}
  // UserManager: asks to befriend, asks for a friendly battle, blocks in chat.
  virtual void RequestFriend(std::string_view /*nickname*/) {}
  virtual void DoPvP(std::string_view /*nickname*/) {}
  virtual void AddBlock(std::string_view /*nickname*/) {}
  // ChattingManager: opens the chat and starts a whisper.
  virtual void StartToWisper(std::string_view /*nickname*/) {}
  // UI_GuildEmblem.Setup on a widget made from the "UI_GuildEmblem" template.
  virtual void SetupGuildEmblem(UIBase& /*emblem*/, std::string_view /*emblemCode*/) {}
};
