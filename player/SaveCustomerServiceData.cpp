/*
 * Keeps one account's inquiry history in memory and mirrors it to an XML file through SaveFile.
 * Load picks the file from SaveData's current login, so it has to run again after an account
 * switch; AddData changes the list and rewrites the whole file.
 */
#include "player/SaveCustomerServiceData.h"

#include <algorithm>

#include "framework/core/WQX_XML.h"
#include "kvl/data/EnumNames.h"
#include "player/SaveData.h"
#include "player/SaveFile.h"

std::string SaveCustomerServiceData::FileName(std::string_view login_id, LoginPlatform platform,
                                              int32_t world) {
  return "save_cs_" + SaveFile::NamePart(login_id) + "_" +
         std::string(KVL::EnumText::ToString(platform)) + "_S" + std::to_string(world) + ".dat" +
         SaveFile::RegionSuffix();
}

void SaveCustomerServiceData::Load() {
  if (SaveData::ThisLoginID().empty()) return;
  const std::string path = SaveFile::DocumentPath(
      FileName(SaveData::ThisLoginID(), SaveData::ThisLoginPlatform(), SaveData::ThisWorldIDN()));
  // The path holds account, platform, world and region, so comparing it covers them all. Reading
  // the same file again would drop entries that could not be written.
  if (loaded_ && path == path_) return;
  path_ = path;
  loaded_ = true;
  mLastSavedEmail.clear();
  saved_.clear();
  const SaveFile::Loaded file = SaveFile::Load(path_, ROOT);
  // Stuck means an unreadable file is still at the path. Saving is then off, so new entries stay
  // in memory and that file is not overwritten.
  writable_ = file.state != SaveFile::State::Stuck;
  if (file.state == SaveFile::State::Loaded) FromRoot(file.Root());
}

void SaveCustomerServiceData::AddData(const SavedContentsData& entry, int32_t limit) {
  mLastSavedEmail = entry.email;
  saved_.push_back(entry);
  // A negative limit counts as 0, which empties the list but still keeps the last address. With
  // limit 2 and three entries, 3 - 2 = 1 entry goes from the front, the oldest.
  const size_t keep = static_cast<size_t>(std::max(limit, 0));
  if (saved_.size() > keep)
    saved_.erase(saved_.begin(),
                 saved_.begin() + static_cast<std::ptrdiff_t>(saved_.size() - keep));
  if (loaded_ && writable_) SaveFile::Save(path_, ToDocument());
}

void SaveCustomerServiceData::FromRoot(pugi::xml_node root) {
  mLastSavedEmail = WQX_XML::ParseAttribute(root, "LastEmail", "");
  saved_.clear();
  for (const pugi::xml_node node : root.children("Data")) {
    SavedContentsData entry;
    entry.category_idn = WQX_XML::ParseAttribute(node, "Category", 0);
    entry.email = WQX_XML::ParseAttribute(node, "Email", "");
    entry.submit_local_time = WQX_XML::ParseAttribute(node, "LocalTime", KVL::DateTime::MinValue());
    entry.submit_server_time =
        WQX_XML::ParseAttribute(node, "ServerTime", KVL::DateTime::MinValue());
    entry.contents = WQX_XML::ReverseConvertXmlPreDefined(node.text().get());
    saved_.push_back(std::move(entry));
  }
}

pugi::xml_document SaveCustomerServiceData::ToDocument() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(ROOT);
  WQX_XML::AddAttribute(root, "LastEmail", mLastSavedEmail);
  for (const SavedContentsData& entry : saved_) {
    pugi::xml_node node = root.append_child("Data");
    WQX_XML::AddAttribute(node, "Category", entry.category_idn);
    WQX_XML::AddAttribute(node, "Email", entry.email);
    WQX_XML::AddAttribute(node, "LocalTime", entry.submit_local_time);
    WQX_XML::AddAttribute(node, "ServerTime", entry.submit_server_time);
    // The text is converted here and turned back by ReverseConvertXmlPreDefined in FromRoot; the
    // two must stay a pair.
    node.text().set(WQX_XML::ConvertXmlTextPreDefined(entry.contents, false, false).c_str());
  }
  return doc;
}
