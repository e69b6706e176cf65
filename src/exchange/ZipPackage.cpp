#include "exchange/ZipPackage.h"

#include <zip.h>

namespace corvella {

ZipPackage::ZipPackage() = default;

ZipPackage::~ZipPackage() {
  if (archive_) zip_discard(archive_);
}

ZipPackage::OpenResult ZipPackage::Open(const std::string& path, bool create) {
  int error = 0;
  archive_ = zip_open(path.c_str(), create ? ZIP_CREATE | ZIP_TRUNCATE : 0, &error);
  if (archive_) return OpenResult::Opened;
  switch (error) {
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
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaximumPartSize) {
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (!file) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(stat.size), '\0');
  std::size_t got = 0;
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
  pending_.push_back(std::move(bytes));
  const std::string& kept = pending_.back();
  zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
  if (!source) return false;
  const zip_int64_t index =
      zip_file_add(archive_, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                           fastCompression ? 1 : 6);
  return true;
}

bool ZipPackage::RemovePart(const std::string& name) {
  if (!archive_) return false;
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
  return index >= 0 && zip_delete(archive_, static_cast<zip_uint64_t>(index)) == 0;
}

bool ZipPackage::Commit() {
  if (!archive_) return false;
  if (zip_close(archive_) != 0) {
    zip_discard(archive_);
    archive_ = nullptr;
    pending_.clear();
    return false;
  }
  archive_ = nullptr;
  pending_.clear();
  return true;
}

}  // namespace corvella
