/*
 * Builds a MappedFile from a path, an open file or bytes in memory, leaving data_ and size_ on
 * storage the object owns, so its views die with it.
 */
#include "exchange/MappedFile.h"

#include <utility>

namespace corvella {

std::unique_ptr<MappedFile> MappedFile::OpenRegular(const std::string& path, int* error) {
  RegularFile file(path);
  return ReadRegular(file, error);
}

std::unique_ptr<MappedFile> MappedFile::ReadRegular(RegularFile& file, int* error) {
  std::unique_ptr<MappedFile> result(new MappedFile());
  if (!file.ReadWhole(result->read_, result->size_, kMaximumSize)) {
    if (error) *error = file.Error();
    return nullptr;
  }
  result->data_ = reinterpret_cast<const char*>(result->read_.get());
  return result;
}

std::unique_ptr<MappedFile> MappedFile::FromBytes(std::string bytes) {
  std::unique_ptr<MappedFile> result(new MappedFile());
  result->buffer_ = std::move(bytes);
  // Taken after the move, because a short string's characters can lie inside the string object
  // itself.
  result->data_ = result->buffer_.data();
  result->size_ = result->buffer_.size();
  return result;
}

}  // namespace corvella
