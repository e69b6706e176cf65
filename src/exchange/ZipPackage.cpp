#include "exchange/ZipPackage.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/AtomicFileWriter.h"
#include "exchange/MappedFile.h"
#include "exchange/PiecePipeline.h"

namespace corvella {

ZipPackage::ZipPackage() = default;

ZipPackage::~ZipPackage() {
  if (archive_) zip_discard(archive_);
  if (source_) zip_source_free(source_);
}

ZipPackage::OpenResult ZipPackage::Open(const std::string& path, bool create) {
  path_ = path;
  // The package is read into memory and made there; Commit writes it through the file
  // writer, which checks every write and replaces the file only when it is complete.
  zip_error_t error;
  zip_error_init(&error);
  if (create) {
    source_ = zip_source_buffer_create(nullptr, 0, 0, &error);
  } else if (const std::unique_ptr<MappedFile> file = MappedFile::OpenRegular(path)) {
    // The archive's own copy: it writes the new package into the memory it was given.
    void* copy = std::malloc(std::max<std::size_t>(file->Size(), 1));
    if (copy) {
      std::memcpy(copy, file->Bytes().data(), file->Size());
      source_ = zip_source_buffer_create(copy, file->Size(), 1, &error);
      if (!source_) std::free(copy);
    }
  }
  if (source_) {
    archive_ = zip_open_from_source(source_, create ? ZIP_CREATE | ZIP_TRUNCATE : 0, &error);
  }
  const int code = zip_error_code_zip(&error);
  zip_error_fini(&error);
  if (archive_) {
    zip_source_keep(source_);  // read back at Commit
    return OpenResult::Opened;
  }
  if (source_) zip_source_free(source_);
  source_ = nullptr;
  switch (code) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_CRC:
      return OpenResult::NotAPackage;
    default:
      return OpenResult::CannotOpen;
  }
}

bool ZipPackage::HasPart(const std::string& name) const {
  return archive_ && zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

std::optional<std::string> ZipPackage::ReadPart(const std::string& name) const {
  if (!archive_) return std::nullopt;
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
  if (index < 0) return std::nullopt;
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The size is tested before the buffer is made, so a part of unknown or excessive size costs no
  // memory.
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaximumPartSize) {
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (!file) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(stat.size), '\0');
  std::size_t got = 0;
  // One read may give fewer bytes than asked for, so it is repeated until the buffer is full. Zero
  // or a negative count ends the loop early, and the comparison below then rejects the short part.
  while (got < bytes.size()) {
    const zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  zip_fclose(file);
  if (got != bytes.size()) return std::nullopt;
  return bytes;
}

bool ZipPackage::WritePart(const std::string& name, std::string bytes, bool fastCompression) {
  if (!archive_) return false;
  // The string is stored first because the source keeps a pointer to its bytes and makes no copy.
  // Adding to the end of a deque does not move the elements already in it, so pointers given out
  // earlier stay valid; a growing vector would move them.
  pending_.push_back(std::move(bytes));
  const std::string& kept = pending_.back();
  return AddSource(name, zip_source_buffer(archive_, kept.data(), kept.size(), 0), fastCompression);
}

// A produced part, compressed as it was made.  The archive copies these bytes as they are:
// its entry is told the method, both sizes and the checksum, so it neither compresses
// again nor needs the larger zip64 headers that a part of unknown size would get.
struct ZipPackage::StreamedPart {
  std::string compressed;
  zip_uint64_t size = 0;
  zip_uint32_t crc = 0;
  std::time_t modified = 0;
  // Position in compressed of the next byte to serve; each open sets it back to 0.
  std::size_t read = 0;
  zip_error_t error{};

  // Deflates every piece of producer; false when zlib fails.
  bool Compress(PartProducer& producer, int level, const std::function<bool()>& goOn) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      return false;
    }
    std::vector<Bytef> output(1 << 16);
    producer.Restart();
    crc = static_cast<zip_uint32_t>(crc32(0, nullptr, 0));
    bool ok = true;
    for (bool last = false; ok && !last;) {
      if (goOn && !goOn()) {
        ok = false;
        break;
      }
      const std::string_view piece = producer.Next();
      last = piece.empty();
      // zlib counts in 32 bits; pieces are far smaller, but a larger one is fed in parts.
      std::string_view rest = piece;
      do {
        const std::size_t take = std::min<std::size_t>(rest.size(), 1u << 30);
        // (Never a null buffer: zlib then answers with the initial value, not the sum.)
        if (take > 0) {
          crc = static_cast<zip_uint32_t>(
              crc32(crc, reinterpret_cast<const Bytef*>(rest.data()), static_cast<uInt>(take)));
        }
        size += take;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rest.data()));
        stream.avail_in = static_cast<uInt>(take);
        rest.remove_prefix(take);
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
          stream.next_out = output.data();
          stream.avail_out = static_cast<uInt>(output.size());
          result = deflate(&stream, flush);
          compressed.append(reinterpret_cast<const char*>(output.data()),
                            output.size() - stream.avail_out);
          if (result == Z_STREAM_ERROR) ok = false;
        } while (ok && (stream.avail_out == 0 || (last && result != Z_STREAM_END)));
      } while (ok && !rest.empty());
    }
    deflateEnd(&stream);
    return ok;
  }

  // The callback through which libzip fetches the part when the archive is closed: an open, reads
  // until one gives 0, a close. A command that fails puts its reason in error and returns -1, and
  // libzip then collects it with ZIP_SOURCE_ERROR.
  static zip_int64_t Serve(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    StreamedPart& part = *static_cast<StreamedPart*>(state);
    switch (command) {
      case ZIP_SOURCE_OPEN:
        part.read = 0;
        return 0;
      case ZIP_SOURCE_READ: {
        const std::size_t count = static_cast<std::size_t>(
            std::min<zip_uint64_t>(length, part.compressed.size() - part.read));
        std::memcpy(data, part.compressed.data() + part.read, count);
        part.read += count;
        return static_cast<zip_int64_t>(count);
      }
      case ZIP_SOURCE_CLOSE:
      case ZIP_SOURCE_FREE:  // the package owns the part
        return 0;
      case ZIP_SOURCE_STAT: {
        if (length < sizeof(zip_stat_t)) {
          zip_error_set(&part.error, ZIP_ER_INVAL, 0);
          return -1;
        }
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = part.size;
        stat->comp_size = part.compressed.size();
        stat->crc = part.crc;
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->mtime = part.modified;
        // libzip heeds a field only when its bit is set here, and zip_stat_init has cleared them
        // all.
        stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                       ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&part.error, data, length);
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SUPPORTS, -1);
      default:
        zip_error_set(&part.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }
};

bool ZipPackage::WritePart(const std::string& name, PartProducer& producer, bool fastCompression,
                           const std::function<bool()>& goOn) {
  if (!archive_) return false;
  auto part = std::make_unique<StreamedPart>();
  {
    // The producer makes its next pieces on a worker while this thread compresses; the
    // pipeline joins the worker before leaving this block, on every path.
    PiecePipeline pipeline(producer);
    if (!part->Compress(pipeline, fastCompression ? 1 : 6, goOn)) return false;
  }
  part->modified = std::time(nullptr);
  zip_error_init(&part->error);
  StreamedPart* state = part.get();
  streamed_.push_back(std::move(part));
  return AddSource(name, zip_source_function(archive_, &StreamedPart::Serve, state),
                   fastCompression);
}

bool ZipPackage::AddSource(const std::string& name, void* source, bool fastCompression) {
  auto* zipSource = static_cast<zip_source_t*>(source);
  if (!zipSource) return false;
  const zip_int64_t index =
      zip_file_add(archive_, name.c_str(), zipSource, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // The archive takes over the source only when adding succeeds; after a failure it still
    // belongs to this method and has to be freed here.
    zip_source_free(zipSource);
    return false;
  }
  // The level matters for parts given as plain strings, which are deflated when the archive
  // closes; streamed parts arrive already compressed.
  zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                           fastCompression ? 1 : 6);
  return true;
}

bool ZipPackage::RemovePart(const std::string& name) {
  if (!archive_) return false;
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
  // The part is only marked here and goes at Commit. An absent part gives false, just as a failed
  // deletion does.
  return index >= 0 && zip_delete(archive_, static_cast<zip_uint64_t>(index)) == 0;
}

bool ZipPackage::Commit() {
  if (!archive_) return false;
  const bool closed = zip_close(archive_) == 0;
  if (!closed) zip_discard(archive_);
  archive_ = nullptr;
  pending_.clear();
  streamed_.clear();
  const bool written = closed && WriteMadePackage();
  zip_source_free(source_);
  source_ = nullptr;
  return written;
}

bool ZipPackage::WriteMadePackage() {
  AtomicFileWriter file(path_);
  if (!file.Open()) return false;
  // A package whose every part was removed is an empty file.
  if (!zip_source_is_deleted(source_)) {
    if (zip_source_open(source_) != 0) return false;
    std::vector<std::uint8_t> piece(1 << 16);
    zip_int64_t got = 0;
    while ((got = zip_source_read(source_, piece.data(), piece.size())) > 0) {
      if (!file.Write(piece.data(), static_cast<std::size_t>(got))) break;
    }
    zip_source_close(source_);
    if (got != 0) return false;
  }
  return file.Commit();
}

}  // namespace corvella
