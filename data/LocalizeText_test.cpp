// The localised label in the engine harness: what a player would read on the label.
#include "data/LocalizeText.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "data/FakePorts_testing.h"
#include "data/LocalizeManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/testing/TempFolder.h"

namespace {

using KVL::testing::TempFolder;

using Param = LocalizeText::Param;
using Replace = LocalizeText::LTReplaceData;

// A failed ASSERT leaves only this helper, not the calling test, which then runs on without the
// strings and fails at its own checks.
void LoadStrings(const char* xml, const char* language) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml));
  ASSERT_TRUE(KVL::ClientStringData::Instance().LoadData(doc, language));
}

// The group element and the id together make the key: "Sword" under COMMON is looked up as
// "COMMON_Sword".
constexpr const char* kEnglish = R"(<DataList>
  <COMMON><T id="EmptyDeckName">Empty deck</T><T id="Two">{0} and {1}</T><T id="Count">{0:N0} gold</T>
          <T id="Sword">sword</T><T id="Front">[F]</T></COMMON>
</DataList>)";
// Holds just the one key that the language test looks up after the switch.
constexpr const char* kKorean =
    R"(<DataList><COMMON><T id="EmptyDeckName">빈 덱</T></COMMON></DataList>)";

class LocalizeTextTest : public ::testing::Test {
 protected:
  // The string table is a singleton shared by the whole test program, so it is emptied before
  // loading and again in TearDown; no test sees the strings of another.
  void SetUp() override {
    KVL::ClientStringData::ClearInstance();
    LoadStrings(kEnglish, "English");
    InstallFake<FakeShellPort>(folder_.path());
  }
  void TearDown() override {
    KVL::ClientStringData::ClearInstance();
    ShellPort::Reset();
  }

  // A label with a localised text under the UI root, enabled with the scene key.
  LocalizeText& Labelled(const std::string& key, bool withLabel = true) {
    engine::GameObject& object = ui_.Object("Label");
    // The object stays inactive until m_Key is set. OnEnable does the first refresh, and on an
    // active object it could run while the key is still empty.
    object.SetActive(false);
    if (withLabel) object.AddComponent<UILabel>();
    LocalizeText& text = object.AddComponent<LocalizeText>();
    text.m_Key = key;
    object.SetActive(true);
    return text;
  }

  // Members are destroyed in reverse order, so the scene goes before the harness, and the folder
  // whose path the fake shell port was given goes last.
  TempFolder folder_;
  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
};

TEST_F(LocalizeTextTest, ShowsTheKeysTextAndFollowsALanguageChange) {
  LocalizeText& text = Labelled("COMMON_EmptyDeckName");
  int updates = 0;
  text.SetLocalizeUpdateCallback([&] { ++updates; });
  h_.Frames(1);
  EXPECT_EQ(text.GetText(), "Empty deck");
  EXPECT_EQ(text.InternalKey(), "COMMON_EmptyDeckName");

  // The English strings are dropped first, so the Korean text can only come from the second load.
  KVL::ClientStringData::Instance().ClearStrings();
  LoadStrings(kKorean, "Korean");
  engine::GameObject& holder = engine::GameObject::Create("Localize");
  // OnRefresh reaches the text through OnLocalizeUpdate. The count of 1 below also shows that the
  // refreshes made on enabling do not call the callback.
  holder.AddComponent<LocalizeManager>().OnRefresh();
  EXPECT_EQ(text.GetText(), "빈 덱");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(text.GetKey(), "COMMON_EmptyDeckName");
}

// The original has looked up its label before the copy is made, so this covers the owner check in
// Label(): without it SetText on the copy could write "Empty deck" to the original.
TEST_F(LocalizeTextTest, ACopyOfAShownTextWritesToItsOwnLabel) {
  // A list row made from a template that was already shown: the copy must not write the template.
  LocalizeText& original = Labelled("COMMON_Sword");
  h_.Frames(1);
  ASSERT_EQ(original.GetText(), "sword");
  engine::GameObject& copy =
      engine::Instantiate(original.gameObject(), original.transform().parent());
  LocalizeText& text = *copy.GetComponent<LocalizeText>();
  text.SetText("COMMON_EmptyDeckName");
  EXPECT_EQ(copy.GetComponent<UILabel>()->text(), "Empty deck");
  EXPECT_EQ(original.GetText(), "sword");
}

// Spacing 3 and scale 2 are reset when the object is enabled. The spacing of 4 set afterwards
// survives UpdateText, because the first refresh has cleared m_bUseCustomSize.
TEST_F(LocalizeTextTest, TheFirstRefreshResetsScaleAndSpacingOnce) {
  engine::GameObject& object = ui_.Object("Sized");
  object.SetActive(false);
  UILabel& label = object.AddComponent<UILabel>();
  label.set_spacingX(3);
  object.transform().set_localScale({2, 2, 2});
  LocalizeText& text = object.AddComponent<LocalizeText>();
  text.m_Key = "COMMON_Sword";
  object.SetActive(true);
  EXPECT_EQ(object.transform().localScale(), engine::Vector3::one);
  EXPECT_EQ(label.spacingX(), 0);
  EXPECT_FALSE(text.m_bUseCustomSize);
  label.set_spacingX(4);
  text.UpdateText();
  EXPECT_EQ(label.spacingX(), 4);
}

// What the label reads for a key with arguments, replacements and added texts.
struct ShownCase {
  // Names the case in a failure message, through SCOPED_TRACE.
  const char* what;
  std::string key;
  std::optional<std::vector<Param>> params;
  std::optional<std::vector<Replace>> replacements;
  std::optional<std::vector<std::string>> front, back;
  std::string shown;
};

// The key "x" is not in the table and so shows itself, which leaves the added texts easy to read.
// In the replacement case "{0} and {1}" becomes "a and b"; the entry with an empty source and the
// one without a replacement are skipped, "and" becomes the text of COMMON_Sword, giving "a sword
// b", and "b" becomes "c".
TEST_F(LocalizeTextTest, ArgumentsReplacementsAndAddedTexts) {
  const std::vector<ShownCase> cases = {
      {"FrontAndBackAroundTheText", "x", std::nullopt, std::nullopt,
       std::vector<std::string>{"A", "B"}, std::vector<std::string>{"C"}, "BAxC"},
      {"AddedKeysShowTheirTexts", "x", std::nullopt, std::nullopt,
       std::vector<std::string>{"COMMON_Front"}, std::vector<std::string>{"COMMON_Sword"},
       "[F]xsword"},
      {"AKeyArgumentIsTranslated", "COMMON_Two", std::vector<Param>{"COMMON_Sword", "shield"},
       std::nullopt, std::nullopt, std::nullopt, "sword and shield"},
      {"ANumberArgumentIsFormatted", "COMMON_Count", std::vector<Param>{1234567}, std::nullopt,
       std::nullopt, std::nullopt, "1,234,567 gold"},
      {"AMissingKeyShowsItself", "COMMON_Missing", std::vector<Param>{1}, std::nullopt,
       std::nullopt, std::nullopt, "COMMON_Missing"},
      {"Replacements", "COMMON_Two", std::vector<Param>{"a", "b"},
       std::vector<Replace>{
           {"", "ignored"}, {"a", std::nullopt}, {"and", "COMMON_Sword"}, {"b", "c"}},
       std::nullopt, std::nullopt, "a sword c"},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.what);
    LocalizeText& text = Labelled("COMMON_Sword");
    // The added texts must be set before the key: SetAddedText does not rebuild the label, the
    // call to SetTextWithReplace does.
    text.SetAddedText(true, c.front);
    text.SetAddedText(false, c.back);
    text.SetTextWithReplace(c.key, c.replacements, c.params);
    EXPECT_EQ(text.GetText(), c.shown);
    // Each case gets a new object, so no added text carries over to the next one.
    engine::Destroy(text.gameObject());
    h_.Frames(1);
  }
}

// "axe!" shows the replacement applied to the key's text with the back text behind it. SetText
// then clears the replacements but not the added texts, and UpdateText with a text that is no key
// shows that text, still followed by "!".
TEST_F(LocalizeTextTest, SettingTheTextAgainDropsReplacementsButKeepsAddedTexts) {
  LocalizeText& text = Labelled("COMMON_Sword");
  text.SetAddedText(false, std::vector<std::string>{"!"});
  text.SetTextWithReplace("COMMON_Sword", std::vector<Replace>{{"sword", "axe"}});
  EXPECT_EQ(text.GetText(), "axe!");
  text.SetText("COMMON_Sword");
  EXPECT_EQ(text.GetText(), "sword!");
  text.UpdateText("plain words");
  EXPECT_EQ(text.GetText(), "plain words!");
  EXPECT_EQ(text.InternalKey(), "plain words");
}

// The component is enabled without a UILabel, so each refresh stops before it formats anything.
// The alpha of 0.5 is not stored anywhere: reading it back gives the fallback of 1.
TEST_F(LocalizeTextTest, WithoutALabelNothingIsShownAndNothingFails) {
  LocalizeText& text = Labelled("COMMON_Sword", false);
  text.SetText("COMMON_Two", std::vector<Param>{1, 2});
  text.OnLocalizeUpdate();
  EXPECT_EQ(text.Label(), nullptr);
  EXPECT_EQ(text.GetText(), "");
  EXPECT_EQ(text.alpha(), 1.0f);
  EXPECT_EQ(text.GetColor(), engine::Color::white);
  text.SetAlpha(0.5f);
  text.SetColor(engine::Color::red);
  EXPECT_EQ(text.alpha(), 1.0f);
}

TEST_F(LocalizeTextTest, AlphaAndColourGoToTheLabel) {
  LocalizeText& text = Labelled("COMMON_Sword");
  text.SetAlpha(0.25f);
  EXPECT_EQ(text.Label()->alpha(), 0.25f);
  text.SetColor(engine::Color::red);
  EXPECT_EQ(text.GetColor(), engine::Color::red);
}

TEST_F(LocalizeTextTest, AWebKeyShowsItsCachedTextThroughTheManager) {
  engine::GameObject& holder = engine::GameObject::Create("Localize");
  LocalizeManager& manager = holder.AddComponent<LocalizeManager>();
  // The text is in the manager's cache before the key is set, so SetTextWeb can show it at once.
  manager.AddWebLocalizeText("_wt_notice", "Server text");
  LocalizeText& text = Labelled("COMMON_Sword");
  text.SetTextWeb("_wt_notice", std::nullopt);
  EXPECT_EQ(text.GetText(), "Server text");
  text.OnLocalizeUpdate();  // a web text refreshes from the cache again
  EXPECT_EQ(text.GetText(), "Server text");
  // SetText clears the web flag, which brings the label back to the string table.
  text.SetText("COMMON_Sword");
  EXPECT_EQ(text.GetText(), "sword");
}

}  // namespace
