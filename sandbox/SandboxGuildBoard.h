#pragma once
// The guild board as a sandbox JSON service (kind "guild_board"): every guild's posts and notices
// in memory for the run. The key is checked by the mount; a change (write, delete, modify) also
// needs its account to be a member of the guild, and deleting or modifying a post needs its
// author or one of the guild's officers.
//
// Operations: "notice" (the guild's notices), "list" (a page of the guild's posts, newest first,
// row_size long, now_page from 1, with the total), "write", "delete", "modify".
// config: {"members": {"501": [100027, 100031]}, "officers": [100031]}.
#include <memory>

#include "sandbox/SandboxJsonService.h"

std::unique_ptr<SandboxJsonService> MakeSandboxGuildBoard(const Json& config);
