#pragma once
// KVL::PacketFormatException: every failure of the message encoding (description, writer, reader,
// log renderer, field copy). The session turns those of reading into PacketInputError and those
// of writing into SystemError; the reason tells tests and logs which rule the bytes broke.
#include <stdexcept>
#include <string>

namespace KVL {

class PacketFormatException : public std::runtime_error {
 public:
  enum class Reason {
    General,             // a description or copy failure
    EndOfData,           // the input ended before a value was complete
    BadTextLength,       // a text length prefix that is negative or longer than 5 bytes
    BadCharacter,        // a character value that is no single UTF-16 unit
    BadText,             // writing: a text that is no valid UTF-8
    BadVersion,          // a version text that does not parse
    BadStreamLength,     // a byte-stream count that is negative or larger than what is left
    DuplicateKey,        // a dictionary that receives the same key twice
    DateTimeOutOfRange,  // ticks outside 0 to 3,155,378,975,999,999,999, or a NaN relative time
    CountTooLarge,       // writing: a list or dictionary of more than 32,767 entries
    TooManyElements,  // reading: more list and dictionary entries than the frame can honestly hold
  };

  PacketFormatException(Reason reason, const std::string& message)
      : std::runtime_error(message), reason_(reason) {}

  Reason GetReason() const { return reason_; }

 private:
  Reason reason_;
};

}  // namespace KVL
