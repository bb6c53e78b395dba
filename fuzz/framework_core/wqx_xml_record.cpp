// Outside XML read as a record; a record that reads writes and reads back equal.
#include <cstdlib>

#include "framework/core/WQX_XML.h"

namespace {

struct Entry {
  std::string Name;
  int32_t Count = 0;
  static constexpr std::string_view XmlName = "Entry";
  template <class Self, class Fields>
  static void XmlFields(Self& self, Fields& fields) {
    fields("Name", self.Name);
    fields("Count", self.Count);
  }
  bool operator==(const Entry&) const = default;
};

struct Record {
  std::string Text;
  bool Flag = false;
  KVL::DateTime Time;
  std::vector<Entry> Entries;
  std::vector<std::string> Tags;
  static constexpr std::string_view XmlName = "Record";
  template <class Self, class Fields>
  static void XmlFields(Self& self, Fields& fields) {
    fields("Text", self.Text);
    fields("Flag", self.Flag);
    fields("Time", self.Time);
    fields("Entries", self.Entries);
    fields("Tags", self.Tags);
  }
  bool operator==(const Record&) const = default;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto record = WQX_XML::DeserializeObjectFromString<Record>("fuzz", text);
  if (!record) return 0;
  std::string written;
  WQX_XML::SerializeObjectToText(*record, written);
  if (WQX_XML::DeserializeObjectFromString<Record>("fuzz", written) != record) std::abort();
  return 0;
}
