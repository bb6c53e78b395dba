/*
 * Rebuilds a file from an older one, the basis, and a binary delta. ReadHeader checks signature,
 * version and hash algorithm and takes the expected SHA1; Apply then runs the commands, each of
 * which copies a range of the basis or carries its bytes in the delta. The bytes are hashed in the
 * order they are written, and the digest is compared at the end. Apply is a template over source,
 * basis and sink, which exist once for memory and once for files with the same calls. Output is
 * written before the hash is known, so only a result of true makes it valid.
 */
#include "startup/OctoDelta.h"

#include <fcntl.h>
#include <nettle/sha1.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "kvl/data/Format.h"
#include "startup/StagedFile.h"

namespace {

constexpr std::string_view kMagic = "OCTODELTA";
constexpr uint8_t kVersion = 1;
constexpr std::string_view kEndOfMetadata = ">>>";
// Bounds the length read from the delta before a string of that size is made.
constexpr size_t kMaxAlgorithmName = 64;
// Used for the delta's read buffer, the sink's write buffer and the pieces in which Apply moves
// data.
constexpr size_t kChunk = 1 << 20;

std::string SystemError(std::string_view what, int code) {
  return StagedFile::SystemError(what, code);
}

// ---- bytes in memory ----

class MemorySource {
 public:
  explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int64_t length() const { return static_cast<int64_t>(bytes_.size()); }
  int64_t position() const { return static_cast<int64_t>(at_); }
  bool Read(void* out, size_t n, std::string&) {
    // Compared with what is left rather than as at_ + n, which could overflow; at_ never passes
    // the size. The error stays empty, so Cut() in the caller words it.
    if (n > bytes_.size() - at_) return false;
    std::memcpy(out, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

class MemoryBasis {
 public:
  explicit MemoryBasis(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int64_t length() const { return static_cast<int64_t>(bytes_.size()); }
  // Has no bounds check of its own: Apply has tested the whole range against length() before it
  // asks.
  bool ReadAt(int64_t offset, void* out, size_t n, std::string&) {
    std::memcpy(out, bytes_.data() + offset, n);
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
};

class MemorySink {
 public:
  // Empties the caller's vector at once and keeps a reference to it, so the vector must outlive
  // the sink and must not be the storage behind the basis or the delta.
  explicit MemorySink(std::vector<uint8_t>& out) : out_(out) { out_.clear(); }
  bool Write(const uint8_t* data, size_t n, std::string&) {
    out_.insert(out_.end(), data, data + n);
    return true;
  }
  bool Flush(std::string&) { return true; }

 private:
  std::vector<uint8_t>& out_;
};

// ---- files ----

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes explicitly because a write error may show only in close(), and the destructor could not
  // report it. fd_ is given up first, so the destructor does not close the descriptor again.
  bool Close(std::string& error) {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0) {
      error = SystemError("closing the result", errno);
      return false;
    }
    return true;
  }

 private:
  int fd_ = -1;
};

int64_t FileLength(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

// The delta, read through a buffer.
class FileSource {
 public:
  explicit FileSource(int fd) : fd_(fd), length_(FileLength(fd)), buffer_(kChunk) {}
  int64_t length() const { return length_; }
  // Counts the bytes handed out, not those buffered ahead, so Apply can compare it with length()
  // and report it as progress.
  int64_t position() const { return consumed_; }
  bool Read(void* out, size_t n, std::string& error) {
    auto* to = static_cast<uint8_t*>(out);
    while (n > 0) {
      // Refills only an empty buffer, so a read may span two fills: with 3 bytes left, a read of 8
      // takes 3, refills and takes 5.
      if (begin_ == end_ && !Fill(error)) return false;
      const size_t take = std::min(n, end_ - begin_);
      std::memcpy(to, buffer_.data() + begin_, take);
      begin_ += take;
      consumed_ += static_cast<int64_t>(take);
      to += take;
      n -= take;
    }
    return true;
  }

 private:
  bool Fill(std::string& error) {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
      if (got > 0) {
        begin_ = 0;
        end_ = static_cast<size_t>(got);
        return true;
      }
      if (got == 0) return false;  // the caller names the cut
      if (errno != EINTR) {
        error = SystemError("reading the delta", errno);
        return false;
      }
    }
  }

  int fd_;
  int64_t length_;
  std::vector<uint8_t> buffer_;
  size_t begin_ = 0, end_ = 0;
  int64_t consumed_ = 0;
};

class FileBasis {
 public:
  explicit FileBasis(int fd) : fd_(fd), length_(FileLength(fd)) {}
  int64_t length() const { return length_; }
  bool ReadAt(int64_t offset, void* out, size_t n, std::string& error) {
    auto* to = static_cast<uint8_t*>(out);
    while (n > 0) {
      // pread takes its own offset, so copy commands may jump about in the basis without seeking.
      // It may return less than asked, hence the loop.
      const ssize_t got = ::pread(fd_, to, n, static_cast<off_t>(offset));
      if (got > 0) {
        to += got;
        n -= static_cast<size_t>(got);
        offset += got;
      } else if (got == 0) {
        error = "the basis ended early (changed while it was read)";
        return false;
      } else if (errno != EINTR) {
        error = SystemError("reading the basis", errno);
        return false;
      }
    }
    return true;
  }

 private:
  int fd_;
  int64_t length_;
};

class FileSink {
 public:
  explicit FileSink(int fd) : fd_(fd) { buffer_.reserve(kChunk); }
  bool Write(const uint8_t* data, size_t n, std::string& error) {
    // Flushes before the buffer would pass kChunk, so the reserved memory is enough. A piece of
    // kChunk or more then goes straight to the file; the flush before it keeps the bytes in order.
    if (buffer_.size() + n > kChunk) {
      if (!Flush(error)) return false;
      if (n >= kChunk) return WriteAll(data, n, error);
    }
    buffer_.insert(buffer_.end(), data, data + n);
    return true;
  }
  bool Flush(std::string& error) {
    const bool ok = WriteAll(buffer_.data(), buffer_.size(), error);
    buffer_.clear();
    return ok;
  }

 private:
  bool WriteAll(const uint8_t* data, size_t n, std::string& error) {
    while (n > 0) {
      // write() may take only part of the data, so the rest is offered again.
      const ssize_t put = ::write(fd_, data, n);
      if (put >= 0) {
        data += put;
        n -= static_cast<size_t>(put);
      } else if (errno != EINTR) {
        error = SystemError("writing the result", errno);
        return false;
      }
    }
    return true;
  }

  int fd_;
  std::vector<uint8_t> buffer_;
};

// ---- the format ----

template <class Source>
bool ReadInt64(Source& source, int64_t& value, std::string& error) {
  uint8_t b[8];
  if (!source.Read(b, 8, error)) return false;
  uint64_t v = 0;
  // Little-endian: starts from the highest byte and shifts the others in below it. The bytes 01 02
  // followed by six zeros give 513.
  for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
  value = static_cast<int64_t>(v);
  return true;
}

template <class Source>
bool ReadInt32(Source& source, int32_t& value, std::string& error) {
  uint8_t b[4];
  if (!source.Read(b, 4, error)) return false;
  // Each byte is widened to uint32_t before the shift, since a top byte of 0x80 or more shifted by
  // 24 would not fit an int.
  value = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                               (static_cast<uint32_t>(b[2]) << 16) |
                               (static_cast<uint32_t>(b[3]) << 24));
  return true;
}

// Sets error to "the delta is cut short (...)" unless a read already said why it failed.
bool Cut(std::string& error, std::string_view where) {
  if (error.empty()) error = KVL::Format("the delta is cut short ({0})", where);
  return false;
}

template <class Source>
bool ReadHeader(Source& source, uint8_t (&hash)[SHA1_DIGEST_SIZE], std::string& error) {
  char magic[kMagic.size()];
  if (!source.Read(magic, sizeof magic, error)) return Cut(error, "in its signature");
  if (std::string_view(magic, sizeof magic) != kMagic) {
    error = "the file is no binary delta (no OCTODELTA signature)";
    return false;
  }
  uint8_t version = 0;
  if (!source.Read(&version, 1, error)) return Cut(error, "before its version");
  if (version != kVersion) {
    error = KVL::Format("the delta has version {0}; only version 1 is known", version);
    return false;
  }
  uint32_t nameLength = 0;
  // The name's length comes in groups of 7 bits, lowest first, and the high bit says that another
  // byte follows: 04 is 4, and 80 01 is 128.
  for (int shift = 0;; shift += 7) {
    uint8_t b = 0;
    if (!source.Read(&b, 1, error)) return Cut(error, "in its hash algorithm");
    // The fifth byte has room for only 4 more bits of the 32. Refusing any higher bit, the
    // continuation bit included, also ends the loop here at the latest.
    if (shift == 28 && (b & 0xF0) != 0) {
      error = "the delta's hash algorithm name has a bad length";
      return false;
    }
    nameLength |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  if (nameLength > kMaxAlgorithmName) {
    error = KVL::Format("the delta's hash algorithm name is {0} bytes long", nameLength);
    return false;
  }
  std::string name(nameLength, '\0');
  if (!source.Read(name.data(), nameLength, error)) return Cut(error, "in its hash algorithm");
  if (name != "SHA1") {
    error = KVL::Format("the delta's hash algorithm \"{0}\" is not supported", name);
    return false;
  }
  int32_t hashLength = 0;
  if (!ReadInt32(source, hashLength, error)) return Cut(error, "before its hash");
  // Has to hold before the read below, which fills an array of exactly this size.
  if (hashLength != SHA1_DIGEST_SIZE) {
    error = KVL::Format("the delta declares a SHA1 hash of {0} bytes", hashLength);
    return false;
  }
  if (!source.Read(hash, SHA1_DIGEST_SIZE, error)) return Cut(error, "in its hash");
  char end[kEndOfMetadata.size()];
  if (!source.Read(end, sizeof end, error)) return Cut(error, "at the end of its metadata");
  if (std::string_view(end, sizeof end) != kEndOfMetadata) {
    error = "the delta's metadata does not end with >>>";
    return false;
  }
  return true;
}

template <class Source, class Basis, class Sink>
bool Apply(Source& delta, Basis& basis, Sink& out, DeltaProgress* apply, DeltaProgress* hashCheck,
           std::string& error) {
  uint8_t expected[SHA1_DIGEST_SIZE];
  if (!ReadHeader(delta, expected, error)) return false;
  sha1_ctx sha;
  sha1_init(&sha);
  const int64_t deltaLength = delta.length();
  const int64_t basisLength = basis.length();
  std::vector<uint8_t> chunk(kChunk);
  int64_t written = 0;
  // The one way out for data: hash and sink get the same bytes in the same order, whichever
  // command they come from.
  auto emit = [&](const uint8_t* data, size_t n) {
    sha1_update(&sha, n, data);
    written += static_cast<int64_t>(n);
    return out.Write(data, n, error);
  };
  // Hashing happens along with writing, so both reporters get the same figure. It is the share of
  // the delta read, not of the result written: one short copy command may stand for many
  // megabytes.
  auto report = [&] {
    if (apply) apply->ReportProgress("Applying", delta.position(), deltaLength);
    if (hashCheck) hashCheck->ReportProgress("Verifying", delta.position(), deltaLength);
  };
  while (delta.position() < deltaLength) {
    uint8_t command = 0;
    if (!delta.Read(&command, 1, error)) return Cut(error, "at a command");
    if (command == OctoDelta::kCopyCommand) {
      int64_t offset = 0, length = 0;
      if (!ReadInt64(delta, offset, error) || !ReadInt64(delta, length, error))
        return Cut(error, "in a copy command");
      // The order matters: once offset is known to lie in 0..basisLength, the subtraction cannot
      // overflow, as offset + length could. With a basis of 100 bytes, 20 bytes at 90 are refused
      // because only 10 are left; 0 bytes at 100 pass.
      if (offset < 0 || length < 0 || offset > basisLength || length > basisLength - offset) {
        error = KVL::Format("a copy of {0} bytes at {1} lies outside the basis of {2} bytes",
                            length, offset, basisLength);
        return false;
      }
      // Long copies go in pieces of at most one chunk, so memory use does not depend on the length
      // in the delta.
      while (length > 0) {
        const size_t n =
            static_cast<size_t>(std::min<int64_t>(length, static_cast<int64_t>(chunk.size())));
        if (!basis.ReadAt(offset, chunk.data(), n, error) || !emit(chunk.data(), n)) return false;
        offset += static_cast<int64_t>(n);
        length -= static_cast<int64_t>(n);
      }
    } else if (command == OctoDelta::kDataCommand) {
      int64_t length = 0;
      if (!ReadInt64(delta, length, error)) return Cut(error, "in a data command");
      // Checked against the rest of the delta first, so a length that is too large is refused
      // before any of its data is written.
      if (length < 0 || length > deltaLength - delta.position())
        return Cut(error, "in the data of a command");
      while (length > 0) {
        const size_t n =
            static_cast<size_t>(std::min<int64_t>(length, static_cast<int64_t>(chunk.size())));
        if (!delta.Read(chunk.data(), n, error)) return Cut(error, "in the data of a command");
        if (!emit(chunk.data(), n)) return false;
        length -= static_cast<int64_t>(n);
      }
    } else {
      // The command byte has been read already, so its own place is one before the position.
      error = KVL::Format("unknown delta command 0x{0} at byte {1}",
                          KVL::FormatNumber(command, "X2"), delta.position() - 1);
      return false;
    }
    // After the last command the position equals the length, so ReportProgress sets IsEnd before
    // the hash is compared. Success shows in the return value only.
    report();
  }
  // Brings the sink's last buffered bytes out; a failure to write them must count even if the hash
  // is right.
  if (!out.Flush(error)) return false;
  uint8_t actual[SHA1_DIGEST_SIZE];
  sha1_digest(&sha, SHA1_DIGEST_SIZE, actual);
  if (std::memcmp(actual, expected, SHA1_DIGEST_SIZE) != 0) {
    error =
        KVL::Format("the result of {0} bytes does not have the hash the delta declares", written);
    return false;
  }
  // Needed for a delta without commands, where the loop reported nothing.
  report();
  return true;
}

}  // namespace

bool OctoDelta::ApplyFiles(const std::string& basisPath, const std::string& deltaPath,
                           const std::string& outputPath, DeltaProgress* apply,
                           DeltaProgress* hashCheck, std::string& error) {
  // Cut() keeps a text that is already there, so one left from an earlier call would hide the real
  // reason.
  error.clear();
  Fd basisFd(::open(basisPath.c_str(), O_RDONLY | O_CLOEXEC));
  if (basisFd.get() < 0) {
    error = SystemError("opening the basis " + basisPath, errno);
    return false;
  }
  Fd deltaFd(::open(deltaPath.c_str(), O_RDONLY | O_CLOEXEC));
  if (deltaFd.get() < 0) {
    error = SystemError("opening the delta " + deltaPath, errno);
    return false;
  }
  // Truncates at once, so the output must be a different file from the basis and the delta. It is
  // opened last, so a missing input leaves an existing output alone.
  Fd outFd(::open(outputPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (outFd.get() < 0) {
    error = SystemError("creating " + outputPath, errno);
    return false;
  }
  FileSource source(deltaFd.get());
  FileBasis basis(basisFd.get());
  if (source.length() < 0 || basis.length() < 0) {
    error = SystemError("reading the file sizes", errno);
    return false;
  }
  FileSink sink(outFd.get());
  // On failure the descriptors are closed by their destructors, and what was written so far stays
  // at outputPath for the caller to deal with.
  if (!Apply(source, basis, sink, apply, hashCheck, error)) return false;
  return outFd.Close(error);
}

// The same run on memory without progress. After a failure output may hold part of a result, and
// its former content is gone in any case.
bool OctoDelta::ApplyBytes(std::span<const uint8_t> basis, std::span<const uint8_t> delta,
                           std::vector<uint8_t>& output, std::string& error) {
  error.clear();
  MemorySource source(delta);
  MemoryBasis memoryBasis(basis);
  MemorySink sink(output);
  return Apply(source, memoryBasis, sink, nullptr, nullptr, error);
}
