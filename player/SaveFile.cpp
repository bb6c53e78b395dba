/*
 * Reads and writes the XML save files, plain in the editor and encrypted elsewhere, and builds
 * their names. Load checks a file in steps (text, XML, root name) and moves one that fails out of
 * the way through SetAside, so its data survives the next Save. The returned state tells the
 * caller whether the path may be written.
 */
#include "player/SaveFile.h"

#include <filesystem>
#include <system_error>

#include "base/GlobalData.h"
#include "engine/app/Application.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/MD5String.h"

namespace {

constexpr size_t kMaxPlainNamePart = 64;
constexpr size_t kCutNamePart = 48;

bool SafeNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '@' || c == '+' || c == '-';
}

// Renames the unreadable file to the first free "<path>.corrupt[N]".
SaveFile::State SetAside(const std::string& path, std::string_view why) {
  std::error_code error;
  for (int n = 0; n < 1000; ++n) {
    const std::string aside = path + ".corrupt" + (n == 0 ? std::string() : std::to_string(n));
    // Rename can replace an existing target, so names in use are skipped: ".corrupt", then
    // ".corrupt1", up to ".corrupt999". A failed rename ends the search and gives Stuck.
    if (std::filesystem::exists(aside, error)) continue;
    std::filesystem::rename(path, aside, error);
    if (error) break;
    Debug::LogWarningFormat("SaveFile: {0} could not be read ({1}); kept as {2}, defaults used",
                            path, why, aside);
    return SaveFile::State::SetAside;
  }
  Debug::LogWarningFormat(
      "SaveFile: {0} could not be read ({1}) nor set aside; it is left untouched", path, why);
  return SaveFile::State::Stuck;
}

}  // namespace

// The node belongs to the document in this Loaded, so it is valid only while that object lives;
// without a document it is a null node.
pugi::xml_node SaveFile::Loaded::Root() const {
  return doc ? doc->document_element() : pugi::xml_node();
}

SaveFile::Loaded SaveFile::Load(const std::string& path, std::string_view root) {
  Loaded result;
  std::error_code error;
  // A missing file is no failure: the result goes back without a document and nothing is set
  // aside.
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return result;
  // Save makes the same editor choice, and the two must agree or a written file could not be read
  // back.
  const std::string text = engine::Application::isEditor()
                               ? WQX_XML::LoadXmlFromFile(path)
                               : WQX_XML::LoadXmlFromEncryptFile(path, GlobalData::GET_EKEY());
  if (text.empty()) {
    result.state = SetAside(path, "no text");
    return result;
  }
  std::string parseError;
  std::unique_ptr<pugi::xml_document> doc =
      WQX_XML::SafeLoad(text, [&](const std::string& e) { parseError = e; });
  if (!doc) {
    result.state = SetAside(path, parseError.empty() ? "not XML" : parseError);
    return result;
  }
  if (std::string_view(doc->document_element().name()) != root) {
    result.state = SetAside(path, "another root element");
    return result;
  }
  result.state = State::Loaded;
  result.doc = std::move(doc);
  return result;
}

bool SaveFile::Save(const std::string& path, const pugi::xml_document& doc) {
  if (path.empty()) return false;
  // An exception while writing becomes a logged false, the same answer as an ordinary failed
  // write.
  try {
    const bool saved = engine::Application::isEditor()
                           ? WQX_XML::SaveXmlDocToFile(path, doc)
                           : WQX_XML::SaveXmlDocToEncryptFile(path, doc, GlobalData::GET_EKEY());
    if (!saved)
      Debug::LogWarningFormat("SaveFile: {0} was not written; the previous file is kept", path);
    return saved;
  } catch (const std::exception& e) {
    Debug::LogWarningFormat("SaveFile: {0} was not written ({1}); the previous file is kept", path,
                            e.what());
    return false;
  }
}

std::string SaveFile::NamePart(std::string_view text) {
  bool plain = text.size() <= kMaxPlainNamePart;
  std::string part;
  part.reserve(text.size());
  for (const char c : text) {
    if (SafeNameChar(c)) {
      part += c;
    } else {
      part += '_';
      plain = false;
    }
  }
  // Replacing or cutting can make two names equal, so a piece of the hash of the original text is
  // added: "a b" and "a/b" both become "a_b" but get different endings. As '~' is not an allowed
  // character, a plain name cannot match a changed one. The longest changed name has 48 + 1 + 8 =
  // 57 characters.
  if (plain) return part;
  if (part.size() > kCutNamePart) part.resize(kCutNamePart);
  return part + "~" + KVL::MD5String::GetHashString(text).substr(0, 8);
}

std::string SaveFile::RegionSuffix() {
  return GlobalData::IsGlobal({eGlobalType::CN}) ? "cn" : "";
}

std::string SaveFile::DocumentPath(std::string_view file_name) {
  return WQX_Path::GetDocumentsFilePath(file_name);
}
