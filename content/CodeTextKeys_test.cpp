// Every text key the game code names has its English text. The sources of every game-code folder
// are read as text: a string literal shaped like a key ("PAGE_Guild_NotExistBoardData") is a key
// the table must hold where it is an argument of a text-taking function
// (GlobalData::GetLocalizeText, the screens' Text and Toast helpers, a template's KeyLabel, a
// message box's button), where it is assigned to a key's name (a template's key field, a label's
// key, a table of keys) or where a function of a key's name returns it; a literal the code
// completes at run time
// ("UI_Chatting_CheckBox_" + name) must begin at least one key. A missing key shows itself on
// screen, so each one found is named with its file and line.
//
// Sections: the table's keys; reading the sources; what the reading finds; the game code checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QVR_SOURCE_DIR);

// ---- the table's keys: category element name, "_", entry id

std::set<std::string> EnglishKeys() {
  std::set<std::string> keys;
  for (const auto& entry : fs::directory_iterator(kSource / "content/Localize/English")) {
    if (entry.path().extension() != ".xml") continue;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
    for (const pugi::xml_node section : doc.document_element().children()) {
      for (const pugi::xml_node text : section.children("T"))
        keys.insert(std::string(section.name()) + "_" + text.attribute("id").value());
    }
  }
  return keys;
}

// ---- reading the sources

// One string literal of the code and where it stands: the call it is an argument of, the name it
// is assigned to, the function it is returned from.
struct Named {
  std::string call;      // the innermost named call around the literal; empty outside any
  std::string target;    // the name the literal's statement assigns or initialises; empty if none
  std::string function;  // the function whose return statement holds the literal; empty if none
  std::string text;      // the literal's text, escapes kept
  bool prefix;           // followed by "+": the code completes it
  bool suffix;           // preceded by "+": it completes something else
  int line;
};

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The identifier that ends just before `end`, skipping white space and one subscript ("kKeys[]").
std::string WordBefore(std::string_view s, size_t end) {
  while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1])) != 0) --end;
  if (end > 0 && s[end - 1] == ']') {
    const size_t open = s.rfind('[', end - 1);
    if (open == std::string_view::npos) return {};
    end = open;
    while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1])) != 0) --end;
  }
  size_t begin = end;
  while (begin > 0 && IsWordChar(s[begin - 1])) --begin;
  return std::string(s.substr(begin, end - begin));
}

// Comments are skipped, raw and character literals stepped over, and parentheses tracked so that
// each literal knows its call; a keyword before "(" names no call. A plain "=" names the target
// of its statement until the statement ends; a brace that follows a closing parenthesis opens the
// body of the function named before that parenthesis.
std::vector<Named> Literals(std::string_view s) {
  static const std::set<std::string_view> kKeywords = {
      "if", "for", "while", "switch", "return", "sizeof", "catch", "decltype", "alignof"};
  std::vector<Named> found;
  std::vector<std::string> calls;
  std::vector<std::string> bodies;  // per open brace: the function it is the body of, if any
  std::string lastClosedCall;       // the call a ")" closed last, for a function body's "{"
  std::string target;
  bool returning = false;
  int line = 1;
  char last = 0;  // the last character that was no space
  size_t i = 0;
  const auto skipTo = [&](size_t end) {
    line += static_cast<int>(
        std::count(s.begin() + static_cast<std::ptrdiff_t>(i),
                   s.begin() + static_cast<std::ptrdiff_t>(std::min(end, s.size())), '\n'));
    i = std::min(end, s.size());
  };
  const auto function = [&] {
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
      if (!it->empty()) return *it;
    return std::string();
  };
  while (i < s.size()) {
    const char c = s[i];
    if (s.substr(i, 2) == "//") {
      skipTo(s.find('\n', i));
    } else if (s.substr(i, 2) == "/*") {
      const size_t end = s.find("*/", i + 2);
      skipTo(end == std::string_view::npos ? end : end + 2);
    } else if (s.substr(i, 2) == "R\"" && (i == 0 || !IsWordChar(s[i - 1]))) {
      const size_t open = s.find('(', i);
      const std::string close = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
      const size_t end = s.find(close, open);
      skipTo(end == std::string_view::npos ? end : end + close.size());
      last = '"';
    } else if (c == '\'') {
      // A digit separator (1'000) is no literal.
      if (i > 0 && std::isalnum(static_cast<unsigned char>(s[i - 1])) != 0) {
        ++i;
        continue;
      }
      size_t j = i + 1;
      while (j < s.size() && s[j] != '\'' && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      skipTo(j + 1);
      last = '\'';
    } else if (c == '"') {
      size_t j = i + 1;
      while (j < s.size() && s[j] != '"' && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      size_t next = j + 1;
      while (next < s.size() && std::isspace(static_cast<unsigned char>(s[next])) != 0) ++next;
      std::string call;
      for (auto it = calls.rbegin(); it != calls.rend() && call.empty(); ++it) call = *it;
      found.push_back(Named{call, target, returning ? function() : std::string(),
                            std::string(s.substr(i + 1, j - i - 1)),
                            next < s.size() && s[next] == '+', last == '+', line});
      skipTo(j + 1);
      last = '"';
    } else {
      if (c == '(') {
        std::string name = WordBefore(s, i);
        if (kKeywords.count(name) != 0 ||
            (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) != 0))
          name.clear();
        calls.push_back(std::move(name));
      } else if (c == ')' && !calls.empty()) {
        lastClosedCall = calls.back();
        calls.pop_back();
      } else if (c == '{') {
        // "f(...) {", "f(...) const {", "f(...) override {": the body of f.
        const std::string before = WordBefore(s, i);
        const bool body = calls.empty() && (last == ')' || before == "const" ||
                                            before == "override" || before == "noexcept");
        bodies.push_back(body ? lastClosedCall : std::string());
        if (body) target.clear();
      } else if (c == '}') {
        if (!bodies.empty()) bodies.pop_back();
      } else if (c == ';') {
        target.clear();
        returning = false;
      } else if (c == '=' && calls.empty()) {
        const char before = i > 0 ? s[i - 1] : 0;
        const char after = i + 1 < s.size() ? s[i + 1] : 0;
        if (after != '=' && std::string_view("=!<>+-*/%&|^").find(before) == std::string_view::npos)
          target = WordBefore(s, i);
      } else if (IsWordChar(c) && (i == 0 || !IsWordChar(s[i - 1])) && s.substr(i, 6) == "return" &&
                 (i + 6 >= s.size() || !IsWordChar(s[i + 6]))) {
        returning = true;
      }
      if (c == '\n') ++line;
      if (std::isspace(static_cast<unsigned char>(c)) == 0) last = c;
      ++i;
    }
  }
  return found;
}

// The calls whose literal arguments are text keys.
const std::set<std::string> kTextCalls = {"GetLocalizeText",
                                          "CachedKey",
                                          "GetString",
                                          "Text",
                                          "Toast",
                                          "ToastKey",
                                          "Show",
                                          "SetText",
                                          "KeyLabel",
                                          "SubTab",
                                          "Tab",
                                          "PlainTab",
                                          "Action",
                                          "Caption",
                                          "OpenPopup",
                                          "OpenNoYesPopup",
                                          "OpenCancelOkPopup",
                                          "PopupMessageButton"};

// A key is a category and an id: "POPUP_GemStore_Title". Object names a template passes to the
// same calls ("Tab_Skill", "Btn_Ok"), sprite names ("ico_ok") and format strings are no keys.
bool KeyShaped(const std::string& text) {
  if (text.empty() || std::isupper(static_cast<unsigned char>(text[0])) == 0) return false;
  if (text.find('_') == std::string::npos) return false;
  for (const char* name : {"Tab_", "Btn_", "Page_"})
    if (text.rfind(name, 0) == 0) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return IsWordChar(c); });
}

// A name that holds a text key: "m_Key", "mLabelKey", "kTableKeys", "titleText", "ReasonKey()"; a
// name for a picture, a sound or an object ("m_TextureKey", "m_SpriteName") holds none.
bool KeyName(const std::string& name) {
  std::string lower(name.size(), ' ');
  std::transform(name.begin(), name.end(), lower.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  if (lower.find("key") == std::string::npos && lower.find("text") == std::string::npos)
    return false;
  for (const char* other : {"sprite", "texture", "image", "atlas", "sound", "effect", "prefab",
                            "path", "icon", "anim", "font", "color", "colour"})
    if (lower.find(other) != std::string::npos) return false;
  return true;
}

// The keys a source names: literal keys, and "<prefix>*" for the ones it completes. A key is
// named by a text call it is an argument of, by a key's name it is assigned to, or by a function
// of a key's name that returns it.
std::vector<std::pair<std::string, int>> NamedKeys(std::string_view source) {
  std::vector<std::pair<std::string, int>> keys;
  for (const Named& named : Literals(source)) {
    if (named.suffix || !KeyShaped(named.text)) continue;
    const bool inCall = kTextCalls.count(named.call) != 0;
    const bool assigned = named.call.empty() && KeyName(named.target);
    const bool returned = named.call.empty() && KeyName(named.function);
    if (!inCall && !assigned && !returned) continue;
    keys.emplace_back(named.text + (named.prefix ? "*" : ""), named.line);
  }
  return keys;
}

// ---- what the reading finds, in the shapes the screens write

TEST(CodeTextKeysTest, TheReadingFindsTheKeysTheCodeNamesAndNothingElse) {
  const struct {
    const char* code;
    std::vector<std::string> keys;
  } kCases[] = {
      {R"c(m_Title->set_text(GlobalData::GetLocalizeText("POPUP_GemStore_Title"));)c",
       {"POPUP_GemStore_Title"}},
      {R"c(Toast(Text(mine ? "PAGE_RaidRoom_LeaderChangeMineAlarm" : "PAGE_RaidRoom_LeaderChangeAlarm"));)c",
       {"PAGE_RaidRoom_LeaderChangeMineAlarm", "PAGE_RaidRoom_LeaderChangeAlarm"}},
      {R"c(Toast(KVL::Format("{0}({1})", Text("PAGE_RaidRoom_ExitDisconnectMessage"), code));)c",
       {"PAGE_RaidRoom_ExitDisconnectMessage"}},
      {"GetLocalizeText(\"UI_Chatting_CheckBox_\" + KVL::EnumText::ToString(type))",
       {"UI_Chatting_CheckBox_*"}},
      {"GetLocalizeText(prefix + \"_FailedPurchaseGem\", 1)", {}},
      {"SubTab(tabs, \"0_Community\", {}, \"PAGE_Guild_TabCommunity\", manager);",
       {"PAGE_Guild_TabCommunity"}},
      {"PopupMessageButton(0, \"ico_cancel\", \"POPUP_GoMain\", true)", {"POPUP_GoMain"}},
      {"Tab(tabs, \"Tab_Skill\", \"POPUP_CardDetail_TabSkill\")", {"POPUP_CardDetail_TabSkill"}},
      {"LeaveTo(\"PAGE_RaidLobby\"); PlayOneShot(\"UI_Button_A\");", {}},
      {"// Toast(\"PAGE_Old_Key\")\n/* Text(\"PAGE_Older_Key\") */ if (a) "
       "Show(\"PAGE_Guild_BBSRefreshTimeTooFast\");",
       {"PAGE_Guild_BBSRefreshTimeTooFast"}},
      {"const int n = 1'000; Text('\"', \"Battle_SkipConfirm\")", {"Battle_SkipConfirm"}},
      {"Text(R\"(PAGE_Raw_Text)\"); Toast(\"POPUP_Package_Take\")", {"POPUP_Package_Take"}},
      {"thread_local const auto online = KVL::ClientStringData::CachedKey(\"PAGE_Guild_Online\");",
       {"PAGE_Guild_Online"}},
      // assigned to a key's name, or held in a table of keys
      {"box->m_SubBoxText = \"POPUP_EquipmentSkill_SkillChangeCaution\";",
       {"POPUP_EquipmentSkill_SkillChangeCaution"}},
      {"std::string mLabelKey = \"POPUP_TimeEvent_TakeReward\";", {"POPUP_TimeEvent_TakeReward"}},
      {"key = cond ? \"POPUP_Post_TakeExpired\" : \"POPUP_Post_TakeInvalid\";",
       {"POPUP_Post_TakeExpired", "POPUP_Post_TakeInvalid"}},
      {"const char* const kTableKeys[] = {\"Battle_NotFoundArenaBattle\", "
       "\"Battle_NotFoundRaidBattle\"};",
       {"Battle_NotFoundArenaBattle", "Battle_NotFoundRaidBattle"}},
      {"const std::string key = \"PAGE_Arena_Setting\" + ToName(flag);", {"PAGE_Arena_Setting*"}},
      // returned by a function of a key's name
      {"const char* ReasonKey(int r) { switch (r) { case 1: return \"PAGE_Arena_Closed\"; } "
       "return \"COMMON_Unknown\"; }",
       {"PAGE_Arena_Closed", "COMMON_Unknown"}},
      // and not: object, sound and picture names, comparisons, other functions' returns
      {"m_SpriteKey = \"Icon_Gold\"; name = \"PAGE_Main\"; if (key == \"PAGE_X_Y\") {}", {}},
      {"const char* PageName() { return \"PAGE_Battle\"; } void F() { m_Key = \"UI_Ok_Key\"; }",
       {"UI_Ok_Key"}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> keys;
    for (const auto& [key, line] : NamedKeys(c.code)) keys.push_back(key);
    EXPECT_EQ(keys, c.keys) << c.code;
  }
  EXPECT_EQ(NamedKeys("a\n\nToast(\n  \"POPUP_Package_Take\")").front().second, 4)
      << "the line of the literal";
}

// ---- the game code checked: every folder of it; tests and test helpers are left out

const char* const kScreens[] = {"screens", "ui",   "app",  "startup", "platform",
                                "player",  "data", "base", "fx"};

// Keys the battle's rules hold in tables of text and page rather than in a call.
const char* const kTableKeys[] = {
    "Battle_ArenaServerDisconnected", "Battle_RaidServerDisconnected",
    "Battle_PvPServerDisconnected",   "Battle_ArenaLabServerDisconnected",
    "Battle_NotFoundArenaBattle",     "Battle_NotFoundRaidBattle",
    "Battle_NotFoundServerBattle"};

std::vector<fs::path> Sources(const fs::path& path) {
  if (!fs::is_directory(path)) return {path};
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(path)) {
    const std::string name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    if ((ext != ".cpp" && ext != ".h") || name.find("_test") != std::string::npos ||
        name.find("testing") != std::string::npos)
      continue;
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(CodeTextKeysTest, EveryKeyTheGameCodeNamesHasItsEnglishText) {
  const std::set<std::string> keys = EnglishKeys();
  ASSERT_FALSE(keys.empty());
  // A page, popup or widget named by its class ("PAGE_Arena" as the page a box leads to) is no
  // text; the classes are the headers of the game code.
  std::set<std::string> classes;
  for (const char* screen : kScreens)
    for (const fs::path& file : Sources(kSource / screen))
      if (file.extension() == ".h") classes.insert(file.stem().string());
  std::vector<std::string> missing;
  size_t named = 0;
  for (const char* screen : kScreens) {
    ASSERT_TRUE(fs::exists(kSource / screen)) << screen;
    for (const fs::path& file : Sources(kSource / screen)) {
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      for (const auto& [key, line] : NamedKeys(text.str())) {
        if (classes.count(key) != 0) continue;
        ++named;
        bool found = false;
        if (key.back() == '*') {
          const std::string prefix = key.substr(0, key.size() - 1);
          const auto next = keys.lower_bound(prefix);
          found = next != keys.end() && next->rfind(prefix, 0) == 0;
        } else {
          found = keys.count(key) != 0;
        }
        if (!found)
          missing.push_back(fs::relative(file, kSource).string() + ":" + std::to_string(line) +
                            " " + key);
      }
    }
  }
  for (const char* key : kTableKeys)
    if (keys.count(key) == 0)
      missing.push_back(std::string("screens/battle/PAGE_BattleServerRules.h ") + key);
  EXPECT_GT(named, 2000u) << "the reading found the game code's keys";
  std::string list;
  for (const std::string& entry : missing) list += "\n  " + entry;
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys have no English text:" << list;
}

}  // namespace
