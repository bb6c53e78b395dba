/*
 * Reads and writes zip bundles wholly in memory through libzip. Open wraps shared bytes in a
 * read-only handle and stores both in one object, after which Contains and Read look entries up by
 * name. Write needs no open archive: it builds a zip in a libzip buffer source, then copies the
 * finished bytes out. Failures come back as null or false with a reason in the error string.
 */
#include "engine/bundles/BundleArchive.h"

#include <zip.h>

namespace engine::detail {

namespace {

// Copies the message before zip_error_fini, because the text belongs to the error object. The
// caller's error is finished afterwards and must be initialised again before reuse.
std::string ZipError(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

}  // namespace

// Discarding closes the handle without trying to write anything back.
void BundleArchive::Closer::operator()(zip* handle) const {
  zip_discard(handle);
}

// Members are destroyed in reverse order of declaration, so zip_ goes before bytes_ and the handle
// never outlives the buffer it reads.
BundleArchive::~BundleArchive() = default;

std::unique_ptr<BundleArchive> BundleArchive::Open(std::shared_ptr<const std::string> bytes,
                                                   std::string& error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  // The 0 tells libzip not to free the buffer. It doesn't copy it either, so the bytes must
  // outlive the handle.
  zip_source_t* source = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &zipError);
  if (source == nullptr) {
    error = "cannot read the archive: " + ZipError(&zipError);
    return nullptr;
  }
  // ZIP_CHECKCONS adds stricter consistency checks at opening. On success the handle owns the
  // source; on failure it is still ours, hence the free below.
  zip_t* handle = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
  if (handle == nullptr) {
    zip_source_free(source);
    error = "not a valid archive: " + ZipError(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  const zip_int64_t entries = zip_get_num_entries(handle, 0);
  // No unique_ptr holds the handle yet, so it is discarded by hand. Exactly 20000 entries pass,
  // 20001 do not.
  if (entries < 0 || entries > kMaxEntries) {
    zip_discard(handle);
    error = "the archive holds too many files";
    return nullptr;
  }
  std::unique_ptr<BundleArchive> archive(new BundleArchive);
  archive->bytes_ = std::move(bytes);
  archive->zip_.reset(handle);
  return archive;
}

bool BundleArchive::Contains(std::string_view path) const {
  // libzip wants a terminated string, which a string_view doesn't promise, hence the copy.
  // ZIP_FL_ENC_RAW compares against the names as stored, without converting their encoding.
  return zip_name_locate(zip_.get(), std::string(path).c_str(), ZIP_FL_ENC_RAW) >= 0;
}

bool BundleArchive::Read(std::string_view path, std::string& out, std::string& error) const {
  const std::string name(path);
  const zip_int64_t index = zip_name_locate(zip_.get(), name.c_str(), ZIP_FL_ENC_RAW);
  if (index < 0) {
    error = "the archive has no file \"" + name + "\"";
    return false;
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  // A successful stat may still lack the size, so its valid bit is tested too.
  if (zip_stat_index(zip_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0) {
    error = "cannot read the size of \"" + name + "\"";
    return false;
  }
  // Checked before out is allocated, so a huge declared size costs no memory.
  if (stat.size > kMaxEntryBytes) {
    error = "\"" + name + "\" is too large (" + std::to_string(stat.size) + " bytes)";
    return false;
  }
  zip_file_t* file = zip_fopen_index(zip_.get(), static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    error = "cannot open \"" + name + "\": " + zip_strerror(zip_.get());
    return false;
  }
  out.assign(static_cast<size_t>(stat.size), '\0');
  zip_uint64_t done = 0;
  // zip_fread may deliver less than asked, so it is repeated. An early end or an error leaves done
  // short of the size, which is caught below.
  while (done < stat.size) {
    const zip_int64_t n = zip_fread(file, out.data() + done, stat.size - done);
    if (n <= 0) break;
    done += static_cast<zip_uint64_t>(n);
  }
  // Reading on to the end lets libzip check the file's CRC.
  char extra;
  // Only 0 is a good end: 1 means more data than declared, and -1 a read error or a short entry.
  // An empty entry skips the loop and is still checked here.
  const zip_int64_t tail = done == stat.size ? zip_fread(file, &extra, 1) : -1;
  // Copied before zip_fclose, which frees the file that owns the text.
  const std::string fileError = zip_file_strerror(file);
  zip_fclose(file);
  if (done != stat.size || tail != 0) {
    out.clear();
    error = "\"" + name + "\" is damaged: " + fileError;
    return false;
  }
  return true;
}

bool BundleArchive::Write(const std::vector<std::pair<std::string, std::string>>& files,
                          std::string& out, std::string& error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
  if (target == nullptr) {
    error = ZipError(&zipError);
    return false;
  }
  zip_source_keep(target);  // read back after the archive is closed
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zipError);
  if (archive == nullptr) {
    zip_source_free(target);
    error = ZipError(&zipError);
    return false;
  }
  zip_error_fini(&zipError);
  for (const auto& [name, data] : files) {
    // libzip reads this data only in zip_close, so files must stay unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    const zip_int64_t index =
        source != nullptr ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // The archive owns the source only after a successful add, so a refused one is freed here.
    if (index < 0) {
      if (source != nullptr) zip_source_free(source);
      error = std::string("cannot add \"") + name + "\": " + zip_strerror(archive);
      zip_discard(archive);
      zip_source_free(target);
      return false;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    // A fixed time (the format's first day) instead of the packing's: the same files make the
    // same bytes, so a patch list can name a packed bundle's size and checksum.
    zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), kFixedDosTime, kFixedDosDate,
                         0);
  }
  // The compression and writing happen here. Success frees the archive and its hold on target,
  // leaving the kept reference for reading back; failure leaves the archive open, so it must be
  // discarded.
  if (zip_close(archive) != 0) {
    error = std::string("cannot finish the archive: ") + zip_strerror(archive);
    zip_discard(archive);
    zip_source_free(target);
    return false;
  }
  bool ok = zip_source_open(target) == 0;
  out.clear();
  char buffer[65536];
  while (ok) {
    const zip_int64_t n = zip_source_read(target, buffer, sizeof buffer);
    if (n < 0) ok = false;
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  zip_source_close(target);
  zip_source_free(target);
  if (!ok) error = "cannot read the finished archive";
  return ok;
}

}  // namespace engine::detail
