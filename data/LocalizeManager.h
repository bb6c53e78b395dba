#pragma once
// LocalizeManager: the scene component that puts one language into the client's string table
// (KVL::ClientStringData): it clears the table, loads the language's downloaded and built-in
// string files with a version rule between them, loads the language's font, and tells every
// label that the language changed ("OnLocalizeUpdate" under the UI roots). It also serves web
// texts, whose keys begin with "_wt_": fetched by key from the app configuration's web-text
// address, kept in memory and in the cache file "weblocalizecached.dat", and written into labels.
//
// String files of language L:
//   <data folder>/localize/*       downloaded; ".bytes" files enciphered; taken in name order when
//                                  the name (without ".xml" and ".bytes") contains "GameCode" or
//                                  ends with L
//   Localize/common, Localize/L    built-in text assets, loaded after the downloaded ones; an
//                                  asset of a downloaded file's name loads (and the download is
//                                  deleted) unless the download's version is higher
// Texts loaded later replace earlier texts of the same key.
//
// Sections: types and fields; languages; fonts; web texts (in LocalizeManagerWebText.cpp and
// LocalizeManagerWebAnswer.cpp).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_LocalizeConfig.h"

class LocalizeText;

class LocalizeManager : public engine::Behaviour {
  ENGINE_COMPONENT(LocalizeManager, engine::Behaviour)

 public:
  // One downloaded string file that was loaded.
  struct LoadedDataInfo {
    std::string m_Name;  // the file name without ".xml" and ".bytes"
    std::string m_FilePath;
    int m_Version = -1;  // its "version"; -1 without one
  };
  // One cached web text; (language, key) is its identity.
  struct WebLocalizeSaveData {
    std::string language;  // lower case
    std::string key;       // "_wt_..."
    std::string text;
    KVL::DateTime save_time;
  };
  // Where a text goes: a label, or a localised label that takes it as its key.
  using TextComponent =
      std::variant<std::monostate, engine::Ref<UILabel>, engine::Ref<LocalizeText>>;

  static constexpr std::string_view WEB_LOCALIZE_SAVED_FILE = "weblocalizecached.dat";
  static constexpr std::string_view WEB_LOCALIZE_SAVED_ROOT_TITLE = "WebLocalize";

  // The main font that every label uses (set in the scene); a language points its replacement at
  // the language's font.
  engine::Ref<UIFont> m_MainFontReference;
  // The game server has pushed texts into the table since the last load.
  bool HasFastUpdated = false;

  LocalizeManager() = default;
  LocalizeManager(const LocalizeManager& other);
  ~LocalizeManager() override;

  // The manager made last; else one found in the scene; else null with a warning.
  static LocalizeManager* Instance();

  // ---- languages
  // Loads the device's last language (or the build's default) and reads the web-text cache.
  void Init();
  // Loads a language; does nothing before Init unless forced.
  void Load(const std::string& localize, const std::string& fontname, bool forced);
  // A freshly downloaded string file of the current language (nothing for another language).
  void Load(const std::string& localize, std::span<const uint8_t> bytes);
  void Load(const std::string& localize, const std::string& font_asset_name, std::string_view xml);
  // A language the server supports (after login, or picked in the settings).
  void LoadConfig(const CS_LocalizeConfig& localize_config);
  // The account's language and font again.
  void Reload();
  void FontReload();
  // Only the built-in text asset "Localize<L>/GameText_Localize<suffix>_<L>" of a language.
  void LoadOnlyGametext(const std::string& localize);
  std::string GetLocalize() const;
  bool IsKorean() const { return GetLocalize() == "Korean"; }
  // Copies the table's layout switches into the text layout and broadcasts "OnLocalizeUpdate".
  void OnRefresh();
  void OnLoadCallback() { OnRefresh(); }

  // ---- web texts
  // Writes the text of a key into a component: a web key's cached text, or a fetch when none is
  // cached and the address is known; any other key's text of the string table. callback becomes
  // the label's text-changed callback.
  void ApplyWebLocalizeText(std::string_view key, TextComponent text_component,
                            UILabel::TextChangedCallback callback);
  // The cached web text of the key in the current language.
  bool GetWebLocalizeText(std::string_view key, std::string& text) const;
  // Caches a fetched text (nothing for an empty one) and saves the cache file.
  void AddWebLocalizeText(std::string_view key, std::string_view text);
  // A localised label takes the text as its key; a label shows it.
  static void SetTextToComponet(std::string_view text, const TextComponent& text_component);
  const std::vector<WebLocalizeSaveData>& CachedWebLocalizeList() const {
    return mCachedWebLocalizeList;
  }
  // The text of a web-text answer: the member "text" of the first element of its JSON; none for
  // an answer without elements. Anything else throws.
  static std::optional<std::string> WebTextOfAnswer(std::string_view answer);
  // The entries of a cache file's XML text; none when it does not parse or lacks its root.
  static std::optional<std::vector<WebLocalizeSaveData>> ReadWebLocalizeCache(std::string_view xml);

  // A five-character language-and-region code adapted to the device's culture of the same
  // language ("en-US" on an "en-GB" device gives "en-GB"); any other code as it is.
  static std::string FindLanguageRegionCode(std::string_view def_code);

 protected:
  void Awake() override;

 private:
  void FontLoad(std::string font_asset_name);
  void SaveWebLocalizeCached() const;
  void LoadWebLocalizeCached();
  engine::Task ProcessWebLocalizeText(std::string url, std::string key,
                                      TextComponent text_component);

  static inline engine::Ref<LocalizeManager> s_Instance;

  bool mIsInit = false;
  bool tmpDefaultFontAssetLoaded = false;
  std::vector<std::string> mIsLoadFromResource;           // names of the fonts loaded here
  std::map<std::string, std::unique_ptr<UIFont>> mFonts;  // those fonts, by name
  std::vector<WebLocalizeSaveData> mCachedWebLocalizeList;
};
