#pragma once
#include <cstdint>

// A dispatch mission's state on this client: not started, running, or ended with its reward due.
enum class eDISPATCH_MISSION_STATE_TYPE : uint8_t { None = 0, Progress = 1, Complete = 2 };
