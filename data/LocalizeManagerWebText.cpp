// LocalizeManager's web texts: the fetch by key and the cache in memory and in
// "weblocalizecached.dat". The languages are in LocalizeManager.cpp, the answer's JSON reader in
// LocalizeManagerWebAnswer.cpp.
#include "data/LocalizeManager.h"

#include <pugixml.hpp>

#include <filesystem>
#include <system_error>

#include "data/LocalizeText.h"
#include "data/PlayerLocalizePort.h"
#include "data/ShellPort.h"
#include "engine/app/Application.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_WWW.h"
#include "framework/core/WQX_XML.h"
#include "framework/core/WebRequest.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/Format.h"
#include "kvl/data/LowerCase.h"
#include "kvl/data/XMLUtil.h"

namespace {

// A query value of a URL: every byte but the unreserved ones as %XX.
std::string EscapeQueryValue(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Without the unsigned cast a byte above 0x7F could be negative and index kHex out of range.
    // '&' is 0x26, so 0x26 >> 4 gives '2', 0x26 & 15 gives '6' and the output is "%26".
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

// The lower-case form is what cache entries store and compare and what the query carries:
// "English" gives "english". Saving and searching both go through here, so a change of form would
// orphan the entries already in the cache file.
std::string CurrentLanguageKey() {
  return KVL::LowerCase(KVL::ClientStringData::Instance().Localize());
}

std::string CacheFilePath() {
  return WQX_Path::GetDocumentsFilePath(std::string(LocalizeManager::WEB_LOCALIZE_SAVED_FILE));
}

}  // namespace

// The callback is set before any text is written, because a cached or table text is written within
// this same call. It is set even when no text follows.
void LocalizeManager::ApplyWebLocalizeText(std::string_view key, TextComponent text_component,
                                           UILabel::TextChangedCallback callback) {
  if (const auto* label = std::get_if<engine::Ref<UILabel>>(&text_component);
      label != nullptr && *label) {
    (*label)->SetTextChangedCallback(std::move(callback));
  } else if (const auto* text = std::get_if<engine::Ref<LocalizeText>>(&text_component);
             text != nullptr && *text) {
    if (UILabel* own = (*text)->Label()) own->SetTextChangedCallback(std::move(callback));
  }
  if (key.starts_with("_wt_")) {
    std::string cached;
    if (GetWebLocalizeText(key, cached)) {
      SetTextToComponet(cached, text_component);
      return;
    }
    const std::string address = PlayerLocalizePort::Get().LocalizeWebUrl();
    // Without an address the component keeps the text it has, and nothing is cached, so a later
    // call tries again.
    if (address.empty()) return;
    // The key and the language go into the query escaped, so that neither can change it.
    std::string url = KVL::Format("{0}?text_key={1}&language={2}", address, EscapeQueryValue(key),
                                  EscapeQueryValue(CurrentLanguageKey()));
    // The task runs on after this call returns, so it gets its own string of the key, whose view
    // belongs to the caller.
    StartTask(ProcessWebLocalizeText(std::move(url), std::string(key), std::move(text_component)),
              "WebLocalizeText");
    return;
  }
  const std::string text = KVL::ClientStringData::Instance().GetString(key);
  if (const auto* label = std::get_if<engine::Ref<UILabel>>(&text_component);
      label != nullptr && *label) {
    (*label)->set_text(text);
  } else if (const auto* localized = std::get_if<engine::Ref<LocalizeText>>(&text_component);
             localized != nullptr && *localized) {
    (*localized)->UpdateText(text);
  }
}

engine::Task LocalizeManager::ProcessWebLocalizeText(std::string url, std::string key,
                                                     TextComponent text_component) {
  // Stays empty when the request fails. The callback writes to it by reference, which holds across
  // the co_await because the variable lives in the coroutine's frame.
  std::optional<std::string> body;
  auto request = std::make_shared<WQX_WWW>(
      0, std::move(url), [&body](int, float, const WebRequest* www, const std::string& error) {
        if (error.empty() && www != nullptr) body = www->text();
      });
  request->SetBodyLimit(WebRequest::kJsonAnswerLimit);
  co_await request->Load();
  request.reset();
  if (!body) co_return;
  // WebTextOfAnswer throws on broken JSON or a missing "text"; that ends here as a warning and
  // leaves cache and component untouched. An empty list gives no text and no warning.
  try {
    if (const std::optional<std::string> text = WebTextOfAnswer(*body)) {
      AddWebLocalizeText(key, *text);
      // The answer may come after the label was destroyed; SetTextToComponet then writes nothing.
      // An empty text is still shown here, although AddWebLocalizeText did not cache it.
      SetTextToComponet(*text, text_component);
    }
  } catch (const std::exception& e) {
    Debug::LogWarning(e.what());
  }
}

// The key must match exactly, case included. On a miss the output is cleared, so no earlier
// content of the caller's string is taken for a result.
bool LocalizeManager::GetWebLocalizeText(std::string_view key, std::string& text) const {
  const std::string language = CurrentLanguageKey();
  for (const WebLocalizeSaveData& entry : mCachedWebLocalizeList) {
    if (entry.language == language && entry.key == key) {
      text = entry.text;
      return true;
    }
  }
  text.clear();
  return false;
}

void LocalizeManager::AddWebLocalizeText(std::string_view key, std::string_view text) {
  // Returns before the erase below, so an empty answer cannot remove an earlier good text.
  if (text.empty()) return;
  const std::string language = CurrentLanguageKey();
  // Erasing first keeps (language, key) unique, which lets the search stop at its first match. The
  // new entry goes to the end with a fresh time; the same key in other languages stays.
  std::erase_if(mCachedWebLocalizeList, [&](const WebLocalizeSaveData& entry) {
    return entry.language == language && entry.key == key;
  });
  mCachedWebLocalizeList.push_back(
      {language, std::string(key), std::string(text), KVL::DateTime::Now()});
  SaveWebLocalizeCached();
}

// An empty variant, or a reference whose object is gone, matches neither branch and nothing is
// written.
void LocalizeManager::SetTextToComponet(std::string_view text,
                                        const TextComponent& text_component) {
  if (const auto* localized = std::get_if<engine::Ref<LocalizeText>>(&text_component);
      localized != nullptr && *localized) {
    (*localized)->UpdateText(text);
  } else if (const auto* label = std::get_if<engine::Ref<UILabel>>(&text_component);
             label != nullptr && *label) {
    (*label)->set_text(text);
  }
}

void LocalizeManager::SaveWebLocalizeCached() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(std::string(WEB_LOCALIZE_SAVED_ROOT_TITLE).c_str());
  // Entries older than one month are left out of the file but stay in memory. The comparison below
  // is strict, so an entry exactly one month old is still saved.
  const KVL::DateTime oldest = KVL::DateTime::Now().AddMonths(-1);
  for (const WebLocalizeSaveData& entry : mCachedWebLocalizeList) {
    if (entry.save_time < oldest) continue;
    pugi::xml_node data = root.append_child("Data");
    WQX_XML::AddAttribute(data, "language", entry.language);
    WQX_XML::AddAttribute(data, "key", entry.key);
    WQX_XML::AddAttribute(data, "time", entry.save_time);
    // ReadWebLocalizeCache undoes this conversion with ReverseConvertXmlPreDefined, so the two
    // must change together.
    data.text().set(WQX_XML::ConvertXmlTextPreDefined(entry.text, true, false).c_str());
  }
  // A failed save costs only the file: the texts stay in memory and the next added text writes the
  // whole list again.
  try {
    const std::string path = CacheFilePath();
    // Plain in the editor, enciphered elsewhere. LoadWebLocalizeCached makes the same choice and
    // must keep matching it.
    if (engine::Application::isEditor()) {
      WQX_XML::SaveXmlDocToFile(path, doc);
    } else {
      WQX_XML::SaveXmlDocToEncryptFile(path, doc, ShellPort::Get().DataKey());
    }
  } catch (const std::exception& e) {
    Debug::LogWarning(e.what());
  }
}

void LocalizeManager::LoadWebLocalizeCached() {
  const std::string path = CacheFilePath();
  std::error_code error;
  // A missing file is normal on a first run. The error_code overload keeps a failing check from
  // throwing; it then counts as missing.
  if (!std::filesystem::exists(path, error)) return;
  const std::string text = engine::Application::isEditor()
                               ? WQX_XML::LoadXmlFromFile(path)
                               : WQX_XML::LoadXmlFromEncryptFile(path, ShellPort::Get().DataKey());
  // A readable file replaces the whole list, it is not merged in; an unreadable one leaves the
  // list as it was.
  if (std::optional<std::vector<WebLocalizeSaveData>> entries = ReadWebLocalizeCache(text)) {
    mCachedWebLocalizeList = std::move(*entries);
  }
}

std::optional<std::vector<LocalizeManager::WebLocalizeSaveData>>
LocalizeManager::ReadWebLocalizeCache(std::string_view xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
    return std::nullopt;
  const pugi::xml_node root = doc.child(std::string(WEB_LOCALIZE_SAVED_ROOT_TITLE).c_str());
  if (!root) return std::nullopt;
  std::vector<WebLocalizeSaveData> entries;
  for (const pugi::xml_node node : root.children()) {
    // Stray text between the entries is a child node too, but no entry.
    if (node.type() != pugi::node_element) continue;
    WebLocalizeSaveData entry;
    entry.language = node.attribute("language").value();
    entry.key = node.attribute("key").value();
    if (entry.language.empty() || entry.key.empty()) continue;
    // An entry without a time is usable in memory, but with the earliest time it counts as older
    // than a month and the next save drops it.
    entry.save_time =
        WQX_XML::ParseAttribute<KVL::DateTime>(node, "time", KVL::DateTime::MinValue());
    entry.text = WQX_XML::ReverseConvertXmlPreDefined(KVL::XMLUtil::InnerText(node));
    entries.push_back(std::move(entry));
  }
  return entries;
}
