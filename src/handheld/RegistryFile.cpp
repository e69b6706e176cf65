#include "handheld/RegistryFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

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

  // A fresh name in the same folder, created exclusively so that nothing else is overwritten.
  std::random_device random;
  std::filesystem::path temp;
  std::FILE* out = nullptr;
  for (int attempt = 0; attempt < 8 && out == nullptr; ++attempt) {
    temp = file_;
    temp += ".tmp" + std::to_string(random());
    out = std::fopen(temp.c_str(), "wbx");
  }
  if (out == nullptr) return false;
  std::string text = document.Render();
  bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  written = (std::fclose(out) == 0) && written;
  if (written) {
    // Keep the permissions of the file being replaced.
    auto permissions = std::filesystem::status(file_, error).permissions();
    if (!error && permissions != std::filesystem::perms::unknown)
      std::filesystem::permissions(temp, permissions, error);
    error.clear();
    std::filesystem::rename(temp, file_, error);
    written = !error;
  }
  if (!written) std::filesystem::remove(temp, error);
  if (written) {
    cachedText_ = std::move(text);
    cached_ = document;
  }
  return written;
}

}  // namespace corvella
