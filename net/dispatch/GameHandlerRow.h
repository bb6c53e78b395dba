#pragma once
// GameHandlerRow<PT>: one game-server message's handler in the common shape, as a short entry of
// an area's table (Network::AddRowHandler registers it). In this order:
//   0. when (where set): false drops the message: no step runs and no listener hears of it;
//   1. the outcome check: none, `error_code` not None (its toast "COMMON_ERROR_{0}" shows),
//      `result` not 0, or `is_success` false; a failed check skips step 2 only;
//   2. update: the model update;
//   3. the forward to NetworkHandler's listeners, unless the row never forwards;
//   4. after: what runs after the listeners.
//
//   AddRowHandler<G2C_GoldChargeByGemAck>(game, {.outcome = HandlerOutcome::ErrorCode});
//   AddRowHandler(game, GameHandlerRow<G2C_PointUpdateNotify>{
//       .update = G2C_PointUpdateNotifyHandler, .forward = HandlerForward::Never});
//
// A message that reads an optional record it needs skips what needs it with a warning
// (MissingRecord) and is still forwarded.
#include <cstdint>
#include <string_view>

enum class eCommonError : std::int32_t;

enum class HandlerOutcome : std::uint8_t { None, ErrorCode, Result, IsSuccess };
enum class HandlerForward : std::uint8_t { Always, Never };

template <class PT>
struct GameHandlerRow {
  void (*update)(PT&) = nullptr;
  HandlerOutcome outcome = HandlerOutcome::None;
  HandlerForward forward = HandlerForward::Always;
  bool (*when)(const PT&) = nullptr;
  void (*after)(PT&) = nullptr;
};

namespace handler_shape {

// PlayerData::ShowCommonErrorAlarm.
void ShowCommonError(eCommonError code);
// The warning of a handler that lacks a record it needs.
void MissingRecord(std::string_view message, std::string_view record);

template <class>
inline constexpr bool kAlwaysFalse = false;

// Whether the message's own outcome lets the model update run.
template <class PT>
bool OutcomeAllows(HandlerOutcome outcome, const PT& packet) {
  switch (outcome) {
    case HandlerOutcome::None:
      return true;
    case HandlerOutcome::ErrorCode:
      if constexpr (requires { packet.error_code; }) {
        if (static_cast<std::int32_t>(packet.error_code) == 0) return true;
        ShowCommonError(static_cast<eCommonError>(packet.error_code));
        return false;
      } else {
        return false;
      }
    case HandlerOutcome::Result:
      if constexpr (requires { packet.result; }) {
        return static_cast<std::int64_t>(packet.result) == 0;
      } else {
        return false;
      }
    case HandlerOutcome::IsSuccess:
      if constexpr (requires { packet.is_success; }) {
        return static_cast<bool>(packet.is_success);
      } else {
        return false;
      }
  }
  return false;
}

// Whether the row's check can be made on PT at all (checked when the row is registered).
template <class PT>
constexpr bool OutcomeFits(HandlerOutcome outcome) {
  switch (outcome) {
    case HandlerOutcome::None:
      return true;
    case HandlerOutcome::ErrorCode:
      return requires(const PT& p) {
        p.error_code;
      };
    case HandlerOutcome::Result:
      return requires(const PT& p) {
        p.result;
      };
    case HandlerOutcome::IsSuccess:
      return requires(const PT& p) {
        p.is_success;
      };
  }
  return false;
}

}  // namespace handler_shape
