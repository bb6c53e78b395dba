#pragma once
// The client's notice of a file it could not write (a full or read-only documents folder): one
// line on stderr, the first time, whether or not --verbose shows the log; the game goes on without
// that file as it does after any failed save.
//
//   qvr-client: warning: Could not write /home/p/documents/savemain.dat: No space left on device;
//   the game goes on without saving it
#include <ostream>

class WriteFailureNotice {
 public:
  // Until the notice is destroyed.
  explicit WriteFailureNotice(std::ostream& err);
  ~WriteFailureNotice();
  WriteFailureNotice(const WriteFailureNotice&) = delete;
  WriteFailureNotice& operator=(const WriteFailureNotice&) = delete;

 private:
  std::ostream& err_;
  bool said_ = false;
};
