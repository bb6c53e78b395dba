// Every text key the screens' code names has its English text. The code's sources are read as
// text: a string literal shaped like a key ("PAGE_Guild_NotExistBoardData") inside a call of a
// text-taking function (GlobalData::GetLocalizeText, the screens' Text and Toast helpers, a
// template's KeyLabel, a message box's button) is a key the table must hold; a literal the code
// completes at run time ("UI_Chatting_CheckBox_" + name) must begin at least one key. A missing
// key shows itself on screen, so each one found is named with its file and line.
//
// Sections: the table's keys; reading the sources; what the reading finds; the screens checked.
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

// One string literal of the code and the call it is an argument of.
struct Named {
  std::string call;  // the innermost named call around the literal; empty outside any
  std::string text;  // the literal's text, escapes kept
  bool prefix;       // followed by "+": the code completes it
  bool suffix;       // preceded by "+": it completes something else
  int line;
};

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Comments are skipped, raw and character literals stepped over, and parentheses tracked so that
// each literal knows its call; a keyword before "(" names no call.
std::vector<Named> Literals(std::string_view s) {
  static const std::set<std::string_view> kKeywords = {
      "if", "for", "while", "switch", "return", "sizeof", "catch", "decltype", "alignof"};
  std::vector<Named> found;
  std::vector<std::string> calls;
  int line = 1;
  char last = 0;  // the last character that was no space
  size_t i = 0;
  const auto skipTo = [&](size_t end) {
    line += static_cast<int>(
        std::count(s.begin() + static_cast<std::ptrdiff_t>(i),
                   s.begin() + static_cast<std::ptrdiff_t>(std::min(end, s.size())), '\n'));
    i = std::min(end, s.size());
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
      found.push_back(Named{call, std::string(s.substr(i + 1, j - i - 1)),
                            next < s.size() && s[next] == '+', last == '+', line});
      skipTo(j + 1);
      last = '"';
    } else {
      if (c == '(') {
        size_t end = i;
        while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1])) != 0) --end;
        size_t begin = end;
        while (begin > 0 && IsWordChar(s[begin - 1])) --begin;
        std::string name(s.substr(begin, end - begin));
        if (kKeywords.count(name) != 0 ||
            (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) != 0))
          name.clear();
        calls.push_back(std::move(name));
      } else if (c == ')' && !calls.empty()) {
        calls.pop_back();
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

// The keys a source names: literal keys, and "<prefix>*" for the ones it completes.
std::vector<std::pair<std::string, int>> NamedKeys(std::string_view source) {
  std::vector<std::pair<std::string, int>> keys;
  for (const Named& named : Literals(source)) {
    if (named.suffix || kTextCalls.count(named.call) == 0 || !KeyShaped(named.text)) continue;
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
  };
  for (const auto& c : kCases) {
    std::vector<std::string> keys;
    for (const auto& [key, line] : NamedKeys(c.code)) keys.push_back(key);
    EXPECT_EQ(keys, c.keys) << c.code;
  }
  EXPECT_EQ(NamedKeys("a\n\nToast(\n  \"POPUP_Package_Take\")").front().second, 4)
      << "the line of the literal";
}

// ---- the screens checked: their files, or folders of them; tests and test helpers are left out

const char* const kScreens[] = {
    // the shop's refusals and pages, the gem store, the SP, gold and blue gem purchases
    "player/PlayerShopData.cpp",
    "screens/shop/PAGE_Shop.cpp",
    "screens/shop/PAGE_ShopTemplate.cpp",
    "screens/shop/UIPAGEShopProductBaseMode.cpp",
    "screens/shop/UIPageShopBannerMode.cpp",
    "screens/shop/UIPageShopProductContent.cpp",
    "screens/shop/UIPageShopSellerMode.cpp",
    "screens/shop/ShopRealMoney.cpp",
    "screens/shop/POPUP_GemStore.cpp",
    "screens/shop/POPUP_GemConfirm.cpp",
    "screens/shop/POPUP_PurchaseItem.cpp",
    "screens/shop/POPUP_PurchaseSP.cpp",
    "screens/shop/POPUP_PurchaseGold.cpp",
    "screens/shop/POPUP_PurchaseBlueGem.cpp",
    // the card comment board
    "screens/cards/CardDiscussionBoard.cpp",
    "screens/cards/POPUP_CardDiscussion.cpp",
    "screens/cards/POPUP_CardDiscussionRegist.cpp",
    // the raid room, and the raid battle's disconnect box
    "screens/raid/PAGE_RaidRoom.cpp",
    "screens/raid/PAGE_RaidRoomActions.cpp",
    "screens/raid/PAGE_RaidRoomBattle.cpp",
    "screens/raid/PAGE_RaidRoomTemplate.cpp",
    "screens/raid/UIRaidRoomUser.cpp",
    "screens/battle/PAGE_BattleServer.cpp",
    // the battle's command buttons and their tooltips
    "screens/battle_hud/UIBattle_Command.cpp",
    // the guild board
    "screens/guild/UIPageGuildBoard.cpp",
    "screens/guild/UIPageGuildBoardHistory.cpp",
    "screens/guild/UIPageGuildBoardTemplate.cpp",
    // the chat, the friends and the profile
    "screens/social",
};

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

TEST(CodeTextKeysTest, EveryKeyTheScreensNameHasItsEnglishText) {
  const std::set<std::string> keys = EnglishKeys();
  ASSERT_FALSE(keys.empty());
  std::vector<std::string> missing;
  size_t named = 0;
  for (const char* screen : kScreens) {
    ASSERT_TRUE(fs::exists(kSource / screen)) << screen;
    for (const fs::path& file : Sources(kSource / screen)) {
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      for (const auto& [key, line] : NamedKeys(text.str())) {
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
  EXPECT_GT(named, 100u) << "the reading found the screens' keys";
  std::string list;
  for (const std::string& entry : missing) list += "\n  " + entry;
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys have no English text:" << list;
}

}  // namespace
