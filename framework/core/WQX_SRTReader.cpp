/*
 * Turns subtitle text into timed blocks and plays them back against a polled time. Load walks the
 * lines through three states, for number, time and text, and hands the finished blocks to an
 * SRTHandler, which owns them and the callback. CheckSubtitle then moves through the blocks in
 * file order, one at a time, and never goes back. A malformed number throws inside ParseTime, and
 * Load turns that into a warning and a null handler.
 */
#include "framework/core/WQX_SRTReader.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "framework/core/Debug.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/Format.h"

namespace {

using KVL::Ascii::Trim;

// Keeps empty pieces and gives at least one. The pieces are views into text, which must outlive
// them. The separator must not be empty: find would match it at start without end.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

// A decimal integer with an optional sign and surrounding white space.
double Number(std::string_view text) {
  text = Trim(text);
  // from_chars accepts a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole part must be consumed: "0x" stops at the x and throws, as does a value too large for
  // long long.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument(KVL::Format("The time part \"{0}\" is not a number", text));
  }
  return static_cast<double>(value);
}

}  // namespace

std::string WQX_SRTReader::SRTData::ToString() const {
  return KVL::Format("[{0}] [{1}({2}) - {3}({4}] [{5}]", Number, BeginTimeText, BeginTime,
                     EndTimeText, EndTime, Text);
}

float WQX_SRTReader::ParseTime(std::string_view part) {
  const std::vector<std::string_view> pieces = Split(Trim(part), ",");
  // This check and the next return 0 before any digit is read, so "00:00:01.500" gives 0 and does
  // not throw.
  if (pieces.size() < 2) return 0.0f;
  const std::vector<std::string_view> clock = Split(pieces[0], ":");
  if (clock.size() < 3) return 0.0f;
  const std::string_view fraction = Trim(pieces[1]);
  // The digit count scales the fraction: "5" is 5/10 and "0625" is 625/10000. "00:01:02,500" adds
  // up to 0 + 60 + 2 + 0.5 = 62.5.
  const double seconds = Number(clock[0]) * 3600.0 + Number(clock[1]) * 60.0 + Number(clock[2]) +
                         Number(fraction) / std::pow(10.0, static_cast<double>(fraction.size()));
  return static_cast<float>(seconds);
}

std::unique_ptr<WQX_SRTReader::SRTHandler> WQX_SRTReader::Load(
    std::string_view text, SRTHandler::delOnApplyText callback) {
  if (text.empty()) return nullptr;
  std::vector<SRTData> blocks;
  // One bad time abandons the whole text, including the blocks already read.
  try {
    eReadState state = eReadState::SRT_Number;
    std::unique_ptr<SRTData> open;
    std::string collected;
    // Needs an open block. A moved-from string has no guaranteed content, so collected is cleared
    // for the next block.
    auto close = [&] {
      open->Text = std::move(collected);
      collected.clear();
      blocks.push_back(std::move(*open));
      open.reset();
    };
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find_first_of("\r\n", start);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view line = Trim(text.substr(start, end - start));
      // "\r\n" must count as one break; taken as two it would put an empty line after each line
      // and end a block's text too early.
      start = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);

      switch (state) {
        case eReadState::SRT_Number:
          if (line.empty()) break;  // blank lines between blocks
          open = std::make_unique<SRTData>();
          open->Number = std::string(line);
          state = eReadState::SRT_Time;
          break;
        case eReadState::SRT_Time:
          if (open) {
            const std::vector<std::string_view> parts = Split(line, "-->");
            if (parts.size() >= 2) {
              open->BeginTime = ParseTime(parts[0]);
              open->EndTime = ParseTime(parts[1]);
              open->BeginTimeText = std::string(parts[0]);
              open->EndTimeText = std::string(parts[1]);
            } else {
              open.reset();
            }
          }
          state = eReadState::SRT_Text;
          break;
        case eReadState::SRT_Text:
          if (!open) {
            state = eReadState::SRT_Number;
          } else if (line.empty()) {
            // Also reached when no text was collected; the block is then kept with an empty Text.
            close();
            state = eReadState::SRT_Number;
          } else {
            if (!collected.empty()) collected += '\n';
            collected += line;
          }
          break;
      }
    }
    // A last block with its text but no empty line after it.
    if (open && state == eReadState::SRT_Text && !collected.empty()) close();
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string(e.what()));
    return nullptr;
  }
  if (blocks.empty()) return nullptr;
  return std::make_unique<SRTHandler>(std::move(blocks), std::move(callback));
}

WQX_SRTReader::SRTHandler::SRTHandler(std::vector<SRTData> blocks, delOnApplyText callback)
    : mDataList(std::move(blocks)), mApplyCallback(std::move(callback)) {}

void WQX_SRTReader::SRTHandler::CheckSubtitle(float time) {
  // Blocks are not sorted by time: one that is due waits behind those earlier in the file, and at
  // most one begins per call.
  if (!mCurrData && mNext < mDataList.size() && mDataList[mNext].BeginTime <= time) {
    mCurrData = std::make_unique<SRTData>(std::move(mDataList[mNext++]));
    if (mApplyCallback) mApplyCallback(mCurrData->Text, eApplyType::Begin);
  }
  if (mCurrData && time >= mCurrData->EndTime) {
    // The text is moved out first because reset destroys the block while the callback still needs
    // the string.
    const std::string text = std::move(mCurrData->Text);
    mCurrData.reset();
    if (mApplyCallback) mApplyCallback(text, eApplyType::End);
  }
}
