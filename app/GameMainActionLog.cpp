// GameMain: the action log, the critical-bug list and the report of unhandled exceptions.
#include "app/GameMain.h"
#include "base/TolvTime.h"
#include "framework/core/WQX_Util.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/Format.h"
#include "kvl/data/Utf16.h"
#include "net/dispatch/Network.h"
#include "ui/POPUP_Message.h"

namespace {

// What the player is shown of an exception text, in UTF-16 units as the report counts them.
constexpr size_t kShownExceptionUnits = 2048;

bool ContainsLower(std::string_view text, std::string_view lowerNeedle) {
  std::string lower(text);
  for (char& c : lower) c = KVL::Ascii::ToLower(c);
  return lower.find(lowerNeedle) != std::string::npos;
}

}  // namespace

void GameMain::AddGameActionLog(eGAME_ACTION_LOG_TYPE type, std::vector<std::string> parameters) {
  if (mGameActionQueue.size() > static_cast<size_t>(GAME_ACTION_LOG_MAX))
    mGameActionQueue.pop_front();
  std::string entry =
      KVL::Format("[{0}][{1}]", ToName(type), TolvTime::REAL_TIME().ToString("mm:ss"));
  for (size_t i = 0; i < parameters.size(); ++i) entry += (i == 0 ? ":" : ",") + parameters[i];
  mGameActionQueue.push_back(std::move(entry));
  if (mActionLogListener) mActionLogListener(type, parameters);
}

std::string GameMain::AddCriticalBug(std::string bug) {
  if (!mCriticalBugIgnore) mCriticalBugList.push_back(bug);
  return bug;
}

std::string GameMain::BugToString(bool includeActionQueue) {
  std::string text;
  for (const std::string& bug : mCriticalBugList) text += bug + "\n";
  if (includeActionQueue && !mGameActionQueue.empty()) {
    for (const std::string& entry : mGameActionQueue) text += entry + "->";
    text += "\n";
    mGameActionQueue.clear();
  }
  mCriticalBugList.clear();
  return text;
}

void GameMain::HandleEngineLog(const std::string& condition, const std::string& stackTrace,
                               engine::LogType type) {
  if (type != engine::LogType::Exception && type != engine::LogType::Assert) return;
  UnHandledException(KVL::Format("C:{0} ST:{1}", condition, stackTrace));
}

void GameMain::UnHandledException(std::string_view text) {
  std::string shown(text);
  if (KVL::Utf16::Length(text) > kShownExceptionUnits) {
    // Cut in whole characters: a multi-byte character at the edge stays out rather than half in.
    shown = std::string(KVL::Utf16::Prefix(text, kShownExceptionUnits)) + "...";
  }
  engine::Log::Warning(shown);
  // The engine's bridge to the Android runtime raises this one when a callback proxy is printed.
  if (ContainsLower(shown, "exception") && ContainsLower(shown, "proxy.tostring")) {
    engine::Log::Warning("UnHandledException: the callback proxy's string conversion is ignored");
    return;
  }
  POPUP_Message::OpenPopup(shown, ScreenCallback(*this, &GameMain::OnPopupException), {shown});
}

void GameMain::OnPopupException(int /*btnId*/, const ValueArray& parameters) {
  if (Network::Instance().is_Connected()) {
    const std::string shown = WQX_Util::SafeCast<std::string>(parameters, 0, {});
    Network::Instance().DisconnectAll(
        static_cast<int32_t>(KVL::DisconnectErrorCode::ClientException),
        shown + ">>>" + BugToString(true));
  } else if (!mIsBattleTest) {
    GoToSplash(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientDisconnect));
  }
}
