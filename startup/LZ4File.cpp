/*
 * Unpacks and makes LZ4 frames that declare their content size. Decompress streams: it takes the
 * frame header from the first chunk, checks the declared size, and then decodes chunk by chunk
 * into a StagedFile whose Commit is the last step, so each earlier return leaves without
 * committing. UncompressedSize reads the header alone. CompressBytes works wholly in memory and
 * sets the size that the other two insist on.
 */
#include "startup/LZ4File.h"

#include <fcntl.h>
#include <lz4frame.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "kvl/data/Format.h"
#include "startup/StagedFile.h"

namespace {

constexpr size_t kInChunk = 64 * 1024;
constexpr size_t kOutChunk = 1 << 20;

// May hold the -1 of a failed open; only a real descriptor is closed.
struct Closer {
  int fd;
  ~Closer() {
    if (fd >= 0) ::close(fd);
  }
};

struct ContextFree {
  void operator()(LZ4F_dctx* context) const { LZ4F_freeDecompressionContext(context); }
};

// Reads up to n bytes; -1 on a read error.
ssize_t ReadSome(int fd, uint8_t* out, size_t n) {
  // read() may deliver less than asked, so it is repeated until n bytes are there or the file
  // ends. A result below n therefore means end of file, and 0 that nothing was left.
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, out + got, n - got);
    if (r == 0) break;
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    got += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

}  // namespace

int64_t LZ4File::UncompressedSize(const std::string& path) {
  Closer in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) return -1;
  uint8_t header[LZ4F_HEADER_SIZE_MAX];
  const ssize_t got = ReadSome(in.fd, header, sizeof header);
  if (got <= 0) return -1;
  LZ4F_dctx* raw = nullptr;
  if (LZ4F_isError(LZ4F_createDecompressionContext(&raw, LZ4F_VERSION))) return -1;
  std::unique_ptr<LZ4F_dctx, ContextFree> context(raw);
  LZ4F_frameInfo_t info{};
  // In: the bytes available, which may be fewer than the largest header. Out: the bytes the header
  // took.
  size_t consumed = static_cast<size_t>(got);
  if (LZ4F_isError(LZ4F_getFrameInfo(context.get(), &info, header, &consumed))) return -1;
  // LZ4 reports an undeclared size as 0, so a declared size of 0 cannot be told from none and
  // gives -1 too.
  if (info.contentSize == 0 || info.contentSize > static_cast<unsigned long long>(INT64_MAX))
    return -1;
  return static_cast<int64_t>(info.contentSize);
}

int LZ4File::Decompress(const std::string& input, const std::string& output,
                        std::atomic<int64_t>* unpacked, std::string& error, int64_t limit) {
  if (unpacked) unpacked->store(0, std::memory_order_relaxed);
  Closer in{::open(input.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) {
    error = StagedFile::SystemError("opening " + input, errno);
    return OpenFailed;
  }
  LZ4F_dctx* raw = nullptr;
  if (LZ4F_isError(LZ4F_createDecompressionContext(&raw, LZ4F_VERSION))) {
    error = "the LZ4 decoder could not be made";
    return Damaged;
  }
  std::unique_ptr<LZ4F_dctx, ContextFree> context(raw);

  std::vector<uint8_t> inBuffer(kInChunk), outBuffer(kOutChunk);
  size_t inBegin = 0;
  ssize_t inEnd = ReadSome(in.fd, inBuffer.data(), inBuffer.size());
  if (inEnd < 0) {
    error = StagedFile::SystemError("reading " + input, errno);
    return OpenFailed;
  }
  LZ4F_frameInfo_t info{};
  // The header is now consumed by the context, so decoding has to go on behind it, at inBegin =
  // consumed; feeding it again would be read as block data.
  size_t consumed = static_cast<size_t>(inEnd);
  if (inEnd == 0 ||
      LZ4F_isError(LZ4F_getFrameInfo(context.get(), &info, inBuffer.data(), &consumed))) {
    error = input + " is no LZ4 frame";
    return NotAFrame;
  }
  if (info.contentSize == 0) {
    error = input + " does not declare its content size";
    return NotAFrame;
  }
  const unsigned long long declared = info.contentSize;
  // A limit of 0 switches the first test off. With a limit of 1000, a frame declaring 300000 bytes
  // is refused here, before the staged file is opened. The INT64_MAX bound keeps sizes within
  // int64_t.
  if ((limit > 0 && declared > static_cast<unsigned long long>(limit)) ||
      declared > static_cast<unsigned long long>(INT64_MAX)) {
    error =
        KVL::Format("{0} declares {1} bytes, more than the {2} expected", input, declared, limit);
    return WrongSize;
  }
  inBegin = consumed;

  StagedFile out;
  if (!out.Open(output, error, ".unpacking")) return WriteFailed;
  // LZ4F_decompress returns 0 once the frame is complete and otherwise a suggested size for the
  // next input. Only zero or not matters here, so any start value but 0 will do.
  size_t hint = 1;
  for (;;) {
    if (inBegin == static_cast<size_t>(inEnd)) {
      if (hint == 0) break;
      inEnd = ReadSome(in.fd, inBuffer.data(), inBuffer.size());
      if (inEnd < 0) {
        error = StagedFile::SystemError("reading " + input, errno);
        return OpenFailed;
      }
      inBegin = 0;
      if (inEnd == 0) {
        error = input + " ends inside its LZ4 frame";
        return Damaged;
      }
    }
    // Both sizes go in as room and input available, and come back as bytes produced and consumed.
    // Input left over because the output was full is decoded in the next round without a read.
    size_t outSize = outBuffer.size();
    size_t inSize = static_cast<size_t>(inEnd) - inBegin;
    hint = LZ4F_decompress(context.get(), outBuffer.data(), &outSize, inBuffer.data() + inBegin,
                           &inSize, nullptr);
    if (LZ4F_isError(hint)) {
      error = KVL::Format("{0} does not decode: {1}", input, LZ4F_getErrorName(hint));
      return Damaged;
    }
    inBegin += inSize;
    if (outSize > 0) {
      // Checked before appending, so the staged file never grows past the declared size.
      if (static_cast<unsigned long long>(out.size()) + outSize > declared) {
        error = KVL::Format("{0} unpacks to more than its declared {1} bytes", input, declared);
        return WrongSize;
      }
      if (!out.Append({outBuffer.data(), outSize}, error)) return WriteFailed;
      if (unpacked) unpacked->store(out.size(), std::memory_order_relaxed);
    }
    if (hint == 0 && inBegin == static_cast<size_t>(inEnd)) {
      // The frame has ended; anything after it is not ours to drop silently.
      uint8_t extra = 0;
      // The frame ended exactly at the end of the buffer, so one more byte has to be asked for to
      // know whether the file ends here as well.
      const ssize_t more = ReadSome(in.fd, &extra, 1);
      if (more != 0) {
        error = input + " has bytes after its LZ4 frame";
        return Damaged;
      }
      break;
    }
    if (hint == 0) {
      error = input + " has bytes after its LZ4 frame";
      return Damaged;
    }
  }
  // The loop rules out too many bytes; this catches a frame that ended with too few.
  if (static_cast<unsigned long long>(out.size()) != declared) {
    error =
        KVL::Format("{0} unpacks to {1} bytes, not its declared {2}", input, out.size(), declared);
    return WrongSize;
  }
  return out.Commit(error) ? Success : WriteFailed;
}

std::vector<uint8_t> LZ4File::CompressBytes(std::span<const uint8_t> bytes) {
  LZ4F_preferences_t preferences{};
  // A size above 0 is written into the frame header. The checksum lets the decoder notice content
  // that was altered yet still decodes.
  preferences.frameInfo.contentSize = bytes.size();
  preferences.frameInfo.contentChecksumFlag = LZ4F_contentChecksumEnabled;
  std::vector<uint8_t> out(LZ4F_compressFrameBound(bytes.size(), &preferences));
  const size_t size =
      LZ4F_compressFrame(out.data(), out.size(), bytes.data(), bytes.size(), &preferences);
  if (LZ4F_isError(size)) return {};
  out.resize(size);
  return out;
}
