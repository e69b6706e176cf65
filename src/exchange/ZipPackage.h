#pragma once
// A zip package (the container of Office Open XML files) opened for reading its parts and
// replacing or adding some of them.  The package is read whole into memory and made there;
// nothing reaches the disk before Commit, which writes it through AtomicFileWriter (a
// temporary file beside the target renamed over it, or straight into a device or pipe);
// parts that were not replaced are copied as they were.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct zip;
struct zip_source;

namespace corvella {

class ZipPackage {
 public:
  // A part larger than this is not read into memory (a damaged or hostile size field must
  // not cost gigabytes).
  static constexpr std::size_t kMaximumPartSize = std::size_t{512} << 20;

  enum class OpenResult { Opened, NotAPackage, CannotOpen };

  // The bytes of a part made piece by piece, so that a large part never has to sit whole
  // in memory: each piece is compressed as soon as it is made.
  class PartProducer {
   public:
    virtual ~PartProducer() = default;
    // Starts again from the first byte.
    virtual void Restart() = 0;
    // The next piece, valid until the following call; empty once every byte was given.
    virtual std::string_view Next() = 0;
  };

  ZipPackage();
  ~ZipPackage();  // discards uncommitted changes
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  // An existing package at path, or a new empty one when create is set (an existing file of
  // that name is then replaced at Commit).
  OpenResult Open(const std::string& path, bool create);

  bool HasPart(const std::string& name) const;
  // The part's bytes; nothing when it is absent, too large or unreadable.
  std::optional<std::string> ReadPart(const std::string& name) const;
  // Replaces the part or adds it.  fastCompression trades size for speed (large sheets).
  bool WritePart(const std::string& name, std::string bytes, bool fastCompression = false);
  // Replaces the part or adds it with every byte of producer, compressed at once (the
  // producer is not used after this call).  The producer runs on a worker thread during
  // the call, so it must not share unguarded state with anything else running then.
  // goOn, asked on the calling thread before each piece, stops it by answering false (the
  // part is then not written).
  bool WritePart(const std::string& name, PartProducer& producer, bool fastCompression = false,
                 const std::function<bool()>& goOn = {});
  bool RemovePart(const std::string& name);

  // Writes the package and closes it; false (target untouched) on failure.
  bool Commit();

 private:
  zip* archive_ = nullptr;
  zip_source* source_ = nullptr;  // the package's bytes in memory
  std::string path_;
  struct StreamedPart;

  bool AddSource(const std::string& name, void* source, bool fastCompression);
  // Writes the package made in memory to path_; false (nothing replaced) on any failure.
  bool WriteMadePackage();

  std::deque<std::string> pending_;  // bytes of written parts, alive until Commit
  std::deque<std::unique_ptr<StreamedPart>> streamed_;  // compressed parts, alive until Commit
};

}  // namespace corvella
