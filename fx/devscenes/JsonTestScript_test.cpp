/*
 * Checks the two static helpers with tables of cases, then the whole button path with a host that
 * is refused. That last test stops before a request is made, so none of them needs a network.
 */
#include "fx/devscenes/JsonTestScript.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace {

TEST(JsonTestScriptTest, OnlyHttpAndHttpsHostsAreAsked) {
  struct Case {
    const char* host;
    const char* url;
  };
  // The first host ends in a slash and must give a single one before the path; a host without a
  // scheme, with another scheme or without any text gives an empty address.
  for (const Case& c :
       {Case{"https://notice.dev:8443/",
             "https://notice.dev:8443/Notice.svc/http/"
             "getWebLocalize?text_key=notice_desc_1&language=kr"},
        Case{"http://127.0.0.1:8080",
             "http://127.0.0.1:8080/Notice.svc/http/"
             "getWebLocalize?text_key=notice_desc_1&language=kr"},
        Case{"notice.dev:8080", ""}, Case{"file:///etc/passwd", ""}, Case{"", ""}}) {
    EXPECT_EQ(JsonTestScript::RequestURL(c.host), c.url) << c.host;
  }
}

TEST(JsonTestScriptTest, TheFirstElementsTextIsRead) {
  struct Case {
    const char* body;
    std::optional<std::string> text;
  };
  for (const Case& c : {Case{R"([{ "text": "Maintenance" }, { "text": "x" }])", "Maintenance"},
                        Case{"[]", std::nullopt}, Case{R"({ "text": "no list" })", std::nullopt},
                        Case{R"([{ "text": 3 }])", std::nullopt}, Case{R"([1])", std::nullopt},
                        Case{"<html>", std::nullopt}}) {
    EXPECT_EQ(JsonTestScript::ReadNoticeText(c.body), c.text) << c.body;
  }
}

TEST(JsonTestScriptTest, ABadHostIsWarnedAboutAndNothingRuns) {
  engine::testing::Harness harness;
  // Without a scheme RequestURL returns nothing, so the coroutine warns and lowers is_process
  // again.
  JsonTestScript::NoticeHost = "notice.dev";
  auto& script = engine::GameObject::Create("Script").AddComponent<JsonTestScript>();
  engine::GUI::RunPass();
  engine::GUI::Click("Load JSON");
  engine::GUI::RunPass();
  harness.Frames(2);
  EXPECT_FALSE(script.is_process);
  EXPECT_TRUE(harness.log().Contains(engine::LogType::Warning, "is no http or https address"));
  // NoticeHost is static and would otherwise carry this value into later tests.
  JsonTestScript::NoticeHost.clear();
  engine::GUI::Reset();
}

}  // namespace
