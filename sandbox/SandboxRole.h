#pragma once
// SandboxRole: the kinds of server the sandbox stands in for, and what each one speaks: its node
// of the network configuration, the message sets of both directions and the verify record its
// clients send.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "net/messages/MessageTraits.h"

enum class SandboxRole : uint8_t { Login, Game, Chat, Raid, Arena };

inline constexpr std::array<SandboxRole, 5> kSandboxRoles = {SandboxRole::Login, SandboxRole::Game,
                                                             SandboxRole::Chat, SandboxRole::Raid,
                                                             SandboxRole::Arena};

// "login", "game", "chat", "raid", "arena": the scenario's section and the record's server name.
std::string_view RoleName(SandboxRole role);
std::optional<SandboxRole> RoleFromName(std::string_view name);
// The connector node of the network configuration whose settings the role's clients use.
const char* RoleConfigNode(SandboxRole role);
// What the role's clients send, and what it answers.
MessageDirection RoleRequestDirection(SandboxRole role);
MessageDirection RoleAnswerDirection(SandboxRole role);
