// The player's save files as they come off the disk (deciphered): an XML text under any of the four
// roots. Each reader takes what it understands and defaults the rest, never crashes, and what it
// writes back reads back to the same document (a round trip).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "framework/core/WQX_XML.h"
#include "player/SaveCustomerServiceData.h"
#include "player/SaveMainData.h"
#include "player/SaveNoticeData.h"
#include "player/SaveUserData.h"

namespace {

std::string Text(const pugi::xml_document& doc) {
  return WQX_XML::DocumentFileText(doc);
}

template <class Save>
void RoundTrip(Save& save, pugi::xml_node root) {
  save.FromRoot(root);
  const std::string once = Text(save.ToDocument());
  const pugi::xml_document written = save.ToDocument();
  Save again;
  again.FromRoot(written.document_element());
  if (Text(again.ToDocument()) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::unique_ptr<pugi::xml_document> doc = WQX_XML::SafeLoad(text);
  if (!doc) return 0;
  const pugi::xml_node root = doc->document_element();
  const std::string_view name = root.name();
  if (name == SaveUserData::ROOT) {
    SaveUserData save;
    RoundTrip(save, root);
  } else if (name == SaveMainData::ROOT) {
    SaveMainData save;
    RoundTrip(save, root);
  } else if (name == SaveNoticeData::ROOT) {
    SaveNoticeData save;
    RoundTrip(save, root);
  } else if (name == SaveCustomerServiceData::ROOT) {
    SaveCustomerServiceData save;
    RoundTrip(save, root);
  }
  return 0;
}
