// Outside text through the inline-tag expansion, with names that come from the same input (so
// that names may hold tags, their own included). The expansion must end.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/GlobalData.h"
#include "base/GlobalDataSource.h"

namespace {

// Line 1 is the text; every further line is a name, the IDN choosing one.
struct Names : GlobalDataSource {
  std::vector<std::string> lines;
  std::string Pick(int idn) const {
    return lines.empty() ? std::string() : lines[static_cast<size_t>(idn) % lines.size()];
  }
  std::string CardName(int idn) const override { return Pick(idn); }
  std::string EquipmentName(int idn) const override { return Pick(idn + 1); }
  std::string DungeonName(int idn) const override { return Pick(idn + 2); }
  std::optional<int> CardGrade(int idn) const override { return idn % 7; }
  std::optional<std::string> FunctionTypeName(std::string_view text) const override {
    if (text.empty()) return std::nullopt;
    return std::string(text);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto names = std::make_shared<Names>();
  const size_t first = input.find('\n');
  const std::string_view text = input.substr(0, first);
  for (size_t start = first; start != std::string_view::npos && start < input.size();) {
    const size_t end = input.find('\n', start + 1);
    names->lines.emplace_back(
        input.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
    start = end;
  }
  GlobalData::SetSource(names);
  for (bool flag : {false, true})
    (void)GlobalData::GetLocalizeTextParse(text, flag, flag, flag, flag ? "FF00FF" : "");
  GlobalData::SetSource(nullptr);
  return 0;
}
