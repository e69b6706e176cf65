#include "handheld/RegistryFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/AtomicFileWriter.h"
#include "handheld/SettingsFolder.h"

namespace corvella {

RegistryFile::RegistryFile() : RegistryFile(SettingsFolder::File("registry.reg")) {}

RegistryFile::RegistryFile(std::filesystem::path file)
    : file_(std::move(file)), cached_(RegistryDocument::Parse("")) {}

std::optional<std::string> RegistryFile::ReadText() const {
  std::error_code error;
  auto status = std::filesystem::status(file_, error);
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  if (error || !std::filesystem::is_regular_file(status)) return std::nullopt;
  auto size = std::filesystem::file_size(file_, error);
  if (error || size > kMaxFileSize) return std::nullopt;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || text.size() > kMaxFileSize) return std::nullopt;
  return text;
}

const RegistryDocument& RegistryFile::Current() const {
  std::string text = ReadText().value_or(std::string());
  if (text != cachedText_) {
    cached_ = RegistryDocument::Parse(text);
    cachedText_ = std::move(text);
  }
  return cached_;
}

bool RegistryFile::KeyExists(const std::string& key) const { return Current().HasKey(key); }

std::optional<std::string> RegistryFile::ReadString(const std::string& key,
                                                    const std::string& name) const {
  auto value = Current().FindValue(key, name);
  if (!value || value->kind != RegistryValue::Kind::String) return std::nullopt;
  return value->text;
}

std::optional<std::uint32_t> RegistryFile::ReadDword(const std::string& key,
                                                     const std::string& name) const {
  auto value = Current().FindValue(key, name);
  if (!value || value->kind != RegistryValue::Kind::Dword) return std::nullopt;
  return value->number;
}

std::vector<std::string> RegistryFile::ListSubkeys(const std::string& key) const {
  return Current().Subkeys(key);
}

bool RegistryFile::WriteString(const std::string& key, const std::string& name,
                               const std::string& value) {
  auto text = ReadText();
  if (!text) return false;
  auto document = RegistryDocument::Parse(*text);
  return document.SetString(key, name, value) && Store(document);
}

bool RegistryFile::WriteDword(const std::string& key, const std::string& name,
                              std::uint32_t value) {
  auto text = ReadText();
  if (!text) return false;
  auto document = RegistryDocument::Parse(*text);
  return document.SetDword(key, name, value) && Store(document);
}

bool RegistryFile::Store(const RegistryDocument& document) {
  std::error_code error;
  auto folder = file_.parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) return false;
  std::string text = document.Render();
  AtomicFileWriter writer(file_.string());
  if (!writer.Open() ||
      !writer.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) ||
      !writer.Commit())
    return false;
  cachedText_ = std::move(text);
  cached_ = document;
  return true;
}

}  // namespace corvella
