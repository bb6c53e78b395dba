/*
 * Switches the game's language: it refills the shared string table, swaps the font and then tells
 * the UI to redraw its texts. Init picks the starting language and opens the way for Load, which
 * does nothing before that unless forced. A full Load clears the table, reads downloaded files and
 * then built-in ones, while the overloads taking XML add to what is there. The language and font
 * in use are handed to PlayerLocalizePort, from which Reload and FontReload take them again.
 */
#include "data/LocalizeManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/FontPort.h"
#include "data/PlayerLocalizePort.h"
#include "data/ShellPort.h"
#include "data/SkillInfoManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/YarrowText.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/Format.h"
#include "kvl/data/LowerCase.h"
#include "kvl/data/Utf16.h"
#include "kvl/data/XMLUtil.h"

namespace {

KVL::ClientStringData& Strings() {
  return KVL::ClientStringData::Instance();
}

// The search resumes at the place of the cut, since the following text has moved there. The part
// must not be empty, or the loop would never end.
void RemoveAll(std::string& text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
}

// The name a string file goes by: its file name without its last extension and without every
// ".xml" and ".bytes".
std::string StringFileName(const std::filesystem::path& file) {
  // "Text_English.xml.bytes" first loses ".bytes" as its extension and then ".xml", leaving
  // "Text_English". Load compares this with built-in asset names, so both must come out alike.
  std::string name = file.stem().string();
  RemoveAll(name, ".xml");
  RemoveAll(name, ".bytes");
  return name;
}

// GameCode files are taken for every language; any other file must end with the language's name.
bool TakesFile(std::string_view name, std::string_view localize) {
  return name.find("GameCode") != std::string_view::npos || name.ends_with(localize);
}

// Loads a string file's document for the language; a file the table refuses answers false, one it
// fails on is reported and answers false too.
bool LoadStrings(const pugi::xml_document& doc, const std::string& localize) {
  // Catching here lets one bad file be skipped while the caller goes on with the rest.
  try {
    return Strings().LoadData(doc, localize);
  } catch (const std::exception& e) {
    Debug::LogWarning(e.what());
    return false;
  }
}

// Null means the text did not parse; nothing is logged, and callers pass over the file.
std::unique_ptr<pugi::xml_document> ParseQuietly(std::string_view text) {
  auto doc = std::make_unique<pugi::xml_document>();
  if (!doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
    return nullptr;
  return doc;
}

}  // namespace

// ---- types and fields

LocalizeManager::LocalizeManager(const LocalizeManager& other)
    : engine::Behaviour(other),
      m_MainFontReference(other.m_MainFontReference),
      HasFastUpdated(other.HasFastUpdated) {}

LocalizeManager::~LocalizeManager() = default;

// May return null, so callers have to check. The scene is searched only while no instance is
// known, and only if a scene is active.
LocalizeManager* LocalizeManager::Instance() {
  if (s_Instance) return s_Instance.get();
  if (engine::Scene::TryActive() != nullptr)
    s_Instance = engine::FindObjectOfType<LocalizeManager>();
  if (!s_Instance) Debug::LogWarning("LocalizeManager instancing failed!");
  return s_Instance.get();
}

void LocalizeManager::Awake() {
  // The object that woke last becomes the instance, replacing one found earlier.
  s_Instance = this;
  if (engine::Application::isPlaying() && transform().parent() == nullptr)
    gameObject().DontDestroyOnLoad();
}

// ---- languages

void LocalizeManager::Init() {
  // Has to be set before the Load below, which would otherwise return at once.
  mIsInit = true;
  HasFastUpdated = false;
  PlayerLocalizePort& player = PlayerLocalizePort::Get();
  std::string language = player.LastLoadedLocalize();
  // With no remembered language the shell's default is used, and the remembered font is forgotten
  // along with it.
  if (language.empty()) {
    language = ShellPort::Get().DefaultLocalize();
    player.ClearLastLoadedFontName();
  }
  Load(language, player.LastLoadedFontName(), false);
  // Comes after Load because Load empties the string table.
  LoadWebLocalizeCached();
}

void LocalizeManager::Load(const std::string& localize, const std::string& fontname, bool forced) {
  if (!mIsInit && !forced) return;
  HasFastUpdated = false;
  Strings().ClearStrings();
  // Skill descriptions are built from the string table and kept; the old language's must go.
  SkillInfoManager::Instance().ResetDescriptions();
  PlayerLocalizePort::Get().SetAccountLocalize(localize);
  // Skipped in the editor outside play mode, where only the texts are loaded.
  if (!engine::Application::isEditor() || engine::Application::isPlaying()) FontLoad(fontname);

  const ShellPort& shell = ShellPort::Get();
  // Downloaded files, in name order so that the same files always give the same texts.
  std::vector<LoadedDataInfo> loaded;
  const std::filesystem::path folder = shell.DataFilePath("localize");
  std::error_code error;
  // With the error code a missing folder simply answers false, and the built-in files alone are
  // used.
  if (std::filesystem::is_directory(folder, error)) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.is_regular_file(error)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
      return a.filename().string() < b.filename().string();
    });
    for (const std::filesystem::path& file : files) {
      const std::string name = StringFileName(file);
      if (!TakesFile(name, localize)) continue;
      const bool enciphered = KVL::LowerCase(file.extension().string()) == ".bytes";
      const std::string text = enciphered
                                   ? WQX_XML::LoadXmlFromEncryptFile(file.string(), shell.DataKey())
                                   : WQX_XML::LoadXmlFromFile(file.string());
      if (text.empty()) continue;
      const std::unique_ptr<pugi::xml_document> doc = ParseQuietly(text);
      // Only a file that parsed and was accepted is recorded, so a broken download cannot keep its
      // built-in counterpart from loading.
      if (!doc || !LoadStrings(*doc, localize)) continue;
      const pugi::xml_node root = doc->child("DataList");
      // A download without a version counts as -1, below the 0 of a built-in file without one, so
      // the built-in file wins.
      loaded.push_back({name, file.string(),
                        root ? KVL::XMLUtil::ParseAttribute<int>(root, "version", -1) : -1});
    }
  }

  // Built-in files, the common ones first; one of a downloaded file's name is used unless the
  // download is newer, and then the download goes.
  for (const std::string& assets : {std::string("Localize/common"), "Localize/" + localize}) {
    for (const engine::TextAsset* asset : engine::Resources::LoadAll<engine::TextAsset>(assets)) {
      const std::string& name = asset->name();
      const std::unique_ptr<pugi::xml_document> doc = ParseQuietly(asset->text());
      const auto download =
          std::find_if(loaded.begin(), loaded.end(),
                       [&](const LoadedDataInfo& info) { return info.m_Name == name; });
      if (download != loaded.end()) {
        const pugi::xml_node root = doc ? doc->child("DataList") : pugi::xml_node();
        // A download of version 5 beats a built-in 4, which is skipped; against a built-in 5 or 6
        // the downloaded file is deleted and the built-in one is loaded. A built-in file that does
        // not parse or has no DataList leaves the download in place.
        if (!root || KVL::XMLUtil::ParseAttribute<int>(root, "version", 0) < download->m_Version)
          continue;
        std::filesystem::remove(download->m_FilePath, error);
      }
      if (doc && TakesFile(name, localize)) LoadStrings(*doc, localize);
    }
  }
  OnRefresh();
}

void LocalizeManager::Load(const std::string& localize, std::span<const uint8_t> bytes) {
  // The table holds one language at a time, so texts for any other than the current one are
  // ignored.
  if (localize != GetLocalize()) return;
  PlayerLocalizePort::Get().SetAccountLocalize(localize);
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size());
  if (!result) {
    Debug::LogWarning(
        KVL::Format("A string file of {0} is no XML: {1}", localize, result.description()));
    return;
  }
  LoadStrings(doc, localize);
  // Sent even when LoadStrings answers false; only text that is no XML returns before it.
  OnRefresh();
}

// The font name is ignored. The text is passed on as a view of the same bytes, which must stay
// alive during the call.
void LocalizeManager::Load(const std::string& localize, const std::string& /*font_asset_name*/,
                           std::string_view xml) {
  Load(localize,
       std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()));
}

void LocalizeManager::LoadConfig(const CS_LocalizeConfig& localize_config) {
  // Runs even before Init, when the Load below would return without doing anything.
  PlayerLocalizePort::Get().SetLastLoadedLocalizeIsFirstCheck(localize_config.localize);
  Load(localize_config.localize, localize_config.font_asset_name, false);
}

void LocalizeManager::Reload() {
  const PlayerLocalizePort& player = PlayerLocalizePort::Get();
  Load(player.AccountLocalize(), player.AccountFontName(), false);
}

void LocalizeManager::FontReload() {
  // Without this reset FontLoad would see the default font as already loaded and return. A font
  // chosen by name that is already in place is still kept.
  tmpDefaultFontAssetLoaded = false;
  FontLoad(PlayerLocalizePort::Get().AccountFontName());
}

// Adds a single built-in file without clearing the table or touching the font. If the asset does
// not exist, no refresh is sent.
void LocalizeManager::LoadOnlyGametext(const std::string& localize) {
  PlayerLocalizePort::Get().SetAccountLocalize(localize);
  const std::string path = KVL::Format("{0}{2}/GameText_Localize{1}_{2}", "Localize",
                                       ShellPort::Get().RegionSuffix(), localize);
  const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(path);
  if (asset == nullptr) return;
  if (const std::unique_ptr<pugi::xml_document> doc = ParseQuietly(asset->text()))
    LoadStrings(*doc, localize);
  OnRefresh();
}

// Answers the language of the string table, not the one stored with the player.
std::string LocalizeManager::GetLocalize() const {
  return Strings().Localize();
}

void LocalizeManager::OnRefresh() {
  const KVL::ClientStringData& strings = Strings();
  // The wrapping rules are set before the broadcast, so texts laid out in response to it already
  // follow the new language.
  YarrowText::g_is_alphabet_word_wrap = strings.WordWrapEnable;
  YarrowText::g_ignore_rf_2_rh = strings.RF2RHIgnore;
  UIRoot::Broadcast("OnLocalizeUpdate");
}

// ---- fonts

void LocalizeManager::FontLoad(std::string font_asset_name) {
  // The main font stays the same object and only its replacement changes, so whatever refers to it
  // gets the new font without being altered.
  UIFont* main = m_MainFontReference.get();
  if (main == nullptr) return;
  UIFont* current = main->replacement().get();
  if (current != nullptr && current->name() == font_asset_name) {
    YarrowText::dynamicFont_when_missing = main->dynamicFont();
    return;
  }
  bool isDefault = false;
  if (font_asset_name.empty()) {
    font_asset_name = ShellPort::Get().DefaultFontName();
    isDefault = true;
    // The default font is recognised by its dynamic font's name, and only if this method loaded it
    // as the default.
    if (current != nullptr && current->dynamicFont() != nullptr &&
        current->dynamicFont()->name() == font_asset_name && tmpDefaultFontAssetLoaded) {
      return;
    }
    if (font_asset_name.empty()) return;
  }
  std::unique_ptr<UIFont> font = FontPort::Get().MakeFont(font_asset_name);
  // A font that cannot be made leaves the present one in use.
  if (!font) return;
  tmpDefaultFontAssetLoaded = isDefault;
  // The main font is pointed at the new font before the old one is destroyed below.
  main->set_replacement(font.get());
  YarrowText::dynamicFont_when_missing = main->dynamicFont();
  if (current != nullptr) {
    const auto loadedHere =
        std::find(mIsLoadFromResource.begin(), mIsLoadFromResource.end(), current->name());
    // Only fonts listed as made here are destroyed; any other replacement is left alone.
    if (loadedHere != mIsLoadFromResource.end()) {
      // The map entry goes first, because the list element supplies its key.
      mFonts.erase(*loadedHere);  // destroys the font: references to it read null
      mIsLoadFromResource.erase(loadedHere);
    }
  }
  const std::string name = font->name();
  if (std::find(mIsLoadFromResource.begin(), mIsLoadFromResource.end(), name) ==
      mIsLoadFromResource.end()) {
    mIsLoadFromResource.push_back(name);
  }
  mFonts[name] = std::move(font);
  // The default is stored as an empty name, so a later Reload asks for the default again instead
  // of a fixed font.
  PlayerLocalizePort::Get().SetAccountFontName(isDefault ? std::string() : font_asset_name);
}

std::string LocalizeManager::FindLanguageRegionCode(std::string_view def_code) {
  // Only codes of five characters, such as "en-US", are adapted to the device. With that code a
  // device set to "en-GB" gives "en-GB", while one set to "de-DE" gives "en-US".
  if (KVL::Utf16::Length(def_code) != 5) return std::string(def_code);
  const std::optional<std::string> culture = ShellPort::Get().DeviceCultureName();
  if (!culture) return std::string(def_code);
  // A bare language such as "en" has no region to offer, hence the test for more than two
  // characters.
  if (culture->size() > 2 && KVL::Ascii::EqualsIgnoreCase(std::string_view(*culture).substr(0, 2),
                                                          def_code.substr(0, 2))) {
    return *culture;
  }
  return std::string(def_code);
}
