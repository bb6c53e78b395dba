/*
 * Checks which log calls reach the engine log, the listener and the log file, and in what form.
 * The fixture points the engine's folders at a temporary folder, fixes the clock and the local
 * offset, and collects the listener's lines in heard_ and the engine's warnings and errors in
 * engine_. The logger's state is static, so a test switches on what it needs after SetUp and
 * leaves the undoing to TearDown.
 */
#include "framework/core/WQX_LOG.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/testing/LogCapture.h"
#include "kvl/data/DateTime.h"
#include "kvl/testing/TempFolder.h"

namespace {

using KVL::testing::TempFolder;

class WQX_LOGTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPaths({dir_.path(), dir_ / "content", dir_ / "cache"});
    // The clock below gives 05:08:09 and this offset adds two hours, so local times in the
    // expected texts read 07:08:09.
    KVL::DateTime::SetLocalOffset(KVL::TimeSpan(2, 0, 0));
    KVL::DateTime::SetClock([] { return KVL::DateTime(2024, 3, 5, 5, 8, 9).Ticks(); });
    WQX_LOG::SetCallback([this](const std::string& line) { heard_.push_back(line); });
  }
  // Runs while heard_ still exists, which matters because the callback holds this. No test undoes
  // IsDev or the platform itself.
  void TearDown() override {
    WQX_LOG::Reset();
    engine::Application::Reset();
    KVL::DateTime::SetClock(nullptr);
    KVL::DateTime::SetLocalOffset(std::nullopt);
  }
  TempFolder dir_;
  engine::testing::LogCapture engine_;
  std::vector<std::string> heard_;
};

TEST_F(WQX_LOGTest, OutsideTheDevelopmentHostAndWithoutIsDevNothingIsWritten) {
  WQX_LOG::LOG_TO_FILE(true);
  WQX_LOG::LogWarning("x");
  WQX_LOG::LogError("x {0}", 1);
  WQX_LOG::Log("x");
  WQX_LOG::LogEditor("x");
  EXPECT_TRUE(heard_.empty());
  EXPECT_TRUE(engine_.warnings().empty());
  EXPECT_TRUE(engine_.errors().empty());
  // Asking for a log file without IsDev must not create one.
  EXPECT_TRUE(TempFolder::List(dir_.path()).empty());
  // Formatting still comes first.
  EXPECT_THROW(WQX_LOG::Log("{1}", 0), KVL::FormatException);
}

TEST_F(WQX_LOGTest, LevelsReachTheEngineLogAndTheListenersTagged) {
  WQX_LOG::IsDev = true;
  WQX_LOG::LogWarning("x");
  WQX_LOG::LogError("{0}-{1}", "a", 2);
  WQX_LOG::LogDebug("d");
  WQX_LOG::Log("n");
  // The braces must come through LogText unformatted.
  WQX_LOG::LogText("{raw}");
  WQX_LOG::LogEditor("only in the editor");
  EXPECT_EQ(engine_.warnings(), std::vector<std::string>{"[WQ:Warning]x"});
  EXPECT_EQ(engine_.errors(), std::vector<std::string>{"[WQ:Error]a-2"});
  // Six calls give five lines: LogEditor adds nothing outside the development host, even with
  // IsDev set.
  EXPECT_EQ(heard_, (std::vector<std::string>{"[Warning] [WQ:Warning]x", "[Error] [WQ:Error]a-2",
                                              "[Debug] [WQ:Debug]d", "[Noraml] [WQ:Noraml]n",
                                              "[Debug] [WQ:Debug]{raw}"}));
}

TEST_F(WQX_LOGTest, ArgumentOnlyFormsWriteEachArgumentInBrackets) {
  WQX_LOG::IsDev = true;
  WQX_LOG::Log(WQX_LOG::ELevel::Noraml, 1, 2, 3);
  // A leading string is the format for the rest, so 7 fills {0} instead of being written as (7).
  WQX_LOG::Log(WQX_LOG::ELevel::Debug, "v={0}", 7);
  WQX_LOG::LogDebug(1.5, true);
  EXPECT_EQ(heard_,
            (std::vector<std::string>{"[Noraml] [WQ:Noraml](1)(2)(3)", "[Debug] [WQ:Debug]v=7",
                                      "[Debug] [WQ:Debug](1.5)(True)"}));
}

TEST_F(WQX_LOGTest, TheDevelopmentHostLogsWithoutIsDev) {
  engine::Application::set_platform(engine::RuntimePlatform::WindowsEditor);
  WQX_LOG::LogEditor("e{0}", 1);
  EXPECT_EQ(heard_, std::vector<std::string>{"[Debug] [WQ:Debug]e1"});
}

TEST_F(WQX_LOGTest, TheLogFileIsNamedAfterItsStartAndTakesEveryLevel) {
  WQX_LOG::IsDev = true;
  WQX_LOG::LOG_TO_FILE(true);
  EXPECT_EQ(WQX_LOG::LogFileName(), dir_ / "Log-20240305-070809.log");
  WQX_LOG::Log("normal");
  // Turning the file off keeps its name, which is read again below.
  WQX_LOG::LOG_TO_FILE(false);
  WQX_LOG::Log("not in the file");
  EXPECT_EQ(TempFolder::ReadText(WQX_LOG::LogFileName()),
            "[Debug][2024-03-05 07:08:09] [WQ:Debug]** Begin New Log file **\n"
            "[Noraml][2024-03-05 07:08:09] [WQ:Noraml]normal\n");
  EXPECT_TRUE(engine_.warnings().empty());
}

TEST_F(WQX_LOGTest, AFileThatCannotBeWrittenReachesTheCaller) {
  WQX_LOG::IsDev = true;
  // The log file goes into the first of these folders, and "missing" is never created, so opening
  // the file fails.
  engine::Application::SetPaths({dir_ / "missing", dir_ / "content", dir_ / "cache"});
  EXPECT_THROW(WQX_LOG::LOG_TO_FILE(true), std::system_error);
}

}  // namespace
