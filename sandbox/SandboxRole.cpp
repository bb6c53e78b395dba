/*
 * Maps each server role to its name, configuration node and message directions, with chat, raid
 * and arena sharing one node and one pair of directions.
 */
#include "sandbox/SandboxRole.h"

std::string_view RoleName(SandboxRole role) {
  switch (role) {
    case SandboxRole::Login:
      return "login";
    case SandboxRole::Game:
      return "game";
    case SandboxRole::Chat:
      return "chat";
    case SandboxRole::Raid:
      return "raid";
    case SandboxRole::Arena:
      return "arena";
  }
  // Only a value outside the enumerators gets here.
  return "unknown";
}

// Searches kSandboxRoles through RoleName, so a role missing from that array is not found by name.
// The match is exact: "Game" gives nullopt.
std::optional<SandboxRole> RoleFromName(std::string_view name) {
  for (SandboxRole role : kSandboxRoles) {
    if (RoleName(role) == name) return role;
  }
  return std::nullopt;
}

const char* RoleConfigNode(SandboxRole role) {
  switch (role) {
    case SandboxRole::Login:
      return "LoginConnector";
    case SandboxRole::Game:
      return "GameConnector";
    default:
      return "ContentConnector";  // one node for the three content connections
  }
}

MessageDirection RoleRequestDirection(SandboxRole role) {
  switch (role) {
    case SandboxRole::Login:
      return MessageDirection::C2L;
    case SandboxRole::Game:
      return MessageDirection::C2G;
    default:
      return MessageDirection::C2CS;
  }
}

MessageDirection RoleAnswerDirection(SandboxRole role) {
  switch (role) {
    case SandboxRole::Login:
      return MessageDirection::L2C;
    case SandboxRole::Game:
      return MessageDirection::G2C;
    default:
      return MessageDirection::CS2C;
  }
}
