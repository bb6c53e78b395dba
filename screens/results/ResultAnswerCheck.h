#pragma once
// Whether the result popup can show a finish answer as the server sent it: a mode that has a result
// panel, and no experience, count or amount below zero (none ever is; shown, one would read
// "+-100000"). An answer that fails is the server's error, not a result.
//
//   if (std::string problem = result_answer::StageFinishProblem(ack); !problem.empty()) ...
#include <string>

struct G2C_WorldDungeonStageFinishAck;

namespace result_answer {

// Empty when the answer can be shown; else what is wrong with it ("exp_data.reward_account_exp is
// -100000").
std::string StageFinishProblem(const G2C_WorldDungeonStageFinishAck& ack);

}  // namespace result_answer
