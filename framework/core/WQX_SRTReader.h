#pragma once
// WQX_SRTReader: subtitle text in the SubRip layout, read into timed blocks, and a handler that,
// polled with the playback time, announces when each block's text begins and ends.
//
// A block is a number line, a time line "HH:MM:SS,fff --> HH:MM:SS,fff", one or more text lines and
// an empty line. Empty lines where a number is expected are skipped, and a last block that the
// text ends without an empty line still counts, so well-formed files lose nothing whatever their
// blank lines; a block whose time line has no "-->" is dropped, and its text lines with it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class WQX_SRTReader {
 public:
  enum class eReadState { SRT_Number = 0, SRT_Time = 1, SRT_Text = 2 };

  struct SRTData {
    std::string Number;
    std::string Text;  // lines joined with "\n"
    float BeginTime = 0.0f;
    std::string BeginTimeText;
    float EndTime = 0.0f;
    std::string EndTimeText;

    std::string ToString() const;
  };

  class SRTHandler {
   public:
    enum class eApplyType { Begin = 0, End = 1 };
    using delOnApplyText = std::function<void(const std::string& text, eApplyType type)>;

    SRTHandler(std::vector<SRTData> blocks, delOnApplyText callback);
    // The first pending block begins once its begin time is reached and no block is shown; the
    // shown block ends once its end time is reached. Both can happen in one call.
    void CheckSubtitle(float time);

   private:
    std::vector<SRTData> mDataList;  // pending, in file order
    size_t mNext = 0;
    std::unique_ptr<SRTData> mCurrData;
    delOnApplyText mApplyCallback;
  };

  // None for an empty text, a text without a complete block, or a time that is not a number (with
  // a warning).
  static std::unique_ptr<SRTHandler> Load(std::string_view text,
                                          SRTHandler::delOnApplyText callback);
  // Seconds of "HH:MM:SS,fraction"; 0 without the "," or the three ":" parts. Throws
  // std::invalid_argument for a part that is not a number.
  static float ParseTime(std::string_view part);
};
