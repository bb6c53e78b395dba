#pragma once
// The card comment board as a sandbox JSON service (kind "card_discussion"): every card's comments
// in memory for the run, one per account and card, with recommendations, best rows and paging.
//
// Operations: "list" (the card's best rows, the recommended ones with the most recommendations,
// and a page of every row newest or most recommended first, from last_row_num, row_size long),
// "detail" (the asker's own comment), "write" (new, replaced, or score only), "delete" (own
// comments), "recommend" (others' comments, set or taken back). config: {"best_count": 2}.
#include <memory>

#include "sandbox/SandboxJsonService.h"

std::unique_ptr<SandboxJsonService> MakeSandboxCardDiscussion(const Json& config);
