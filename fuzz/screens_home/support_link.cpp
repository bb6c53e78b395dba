// The support link of the server's application configuration as the account tab opens it: any
// text gives a link that keeps everything up to its first "?", never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "screens/home/UISettingInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string link(reinterpret_cast<const char*>(data), size);
  const std::string opened = UISettingInfo::SupportLink(link);
  const size_t question = link.find('?');
  const std::string head = link.substr(0, question == std::string::npos ? link.size() : question);
  if (opened.compare(0, head.size(), head) != 0) std::abort();
  if (question != std::string::npos && opened.find(' ', head.size()) != std::string::npos)
    std::abort();
  return 0;
}
