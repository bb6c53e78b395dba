/*
 * Holds AtomicFile's shared failure hook for its lifetime; the hook captures this, so the
 * destructor clears it before err_ and said_ go.
 */
#include "app/main/WriteFailureNotice.h"

#include <string>

#include "framework/core/AtomicFile.h"

WriteFailureNotice::WriteFailureNotice(std::ostream& err) : err_(err) {
  AtomicFile::OnFailure = [this](const std::string&, const std::string& error) {
    if (said_) return;
    said_ = true;
    err_ << "qvr-client: warning: " << error << "; the game goes on without saving it" << std::endl;
  };
}

WriteFailureNotice::~WriteFailureNotice() {
  AtomicFile::OnFailure = nullptr;
}
