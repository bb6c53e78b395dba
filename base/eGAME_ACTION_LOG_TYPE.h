#pragma once
// The kinds of entries in the game action log that GameMain keeps for bug reports.
#include <cstdint>

enum class eGAME_ACTION_LOG_TYPE : int32_t {
  None = 0,
  AP = 1,   // application pause or resume
  PL = 2,   // page load started
  PLF = 3,  // page load finished
  PO = 4,   // popup load started
  POF = 5,  // popup load finished
  PC = 6,   // popup closed
  ND = 7,   // network disconnect
};

// The kind's name, as the log writes it.
const char* ToName(eGAME_ACTION_LOG_TYPE type);
