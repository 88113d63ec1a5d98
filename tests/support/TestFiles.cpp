/*
 * Gives tests a private directory and simple byte-exact file access. TempDir makes the directory
 * when constructed and deletes it when destroyed, and its Write goes through File and WriteBytes.
 * Setup that fails throws, which stops the test at once, while errors during cleanup are ignored.
 */
#include "tests/support/TestFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, otherwise the directory would be made in the root.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tallyform-test.XXXXXX";
    // mkdtemp replaces the six X characters inside the string itself, so the pattern holds the
    // real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

namespace {

// Gives the owner every right on `folder` and the folders in it, so that it can be removed.
void MakeRemovable(const std::filesystem::path& folder) {
    std::error_code ignored;
    // Must come before the listing: a folder without read and search rights cannot be walked.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        // is_directory follows links, so links are excluded explicitly; otherwise folders outside
        // the test directory would have their permissions changed.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) MakeRemovable(entry.path());
    }
}

}  // namespace

TempDir::~TempDir() {
    MakeRemovable(path_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = File(name);
    WriteBytes(path, bytes);
    return path;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this covers a missing folder too.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Follows links: a link to nothing counts as not existing.
bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

bool RunningAsRoot() { return geteuid() == 0; }

std::string TestData(std::string_view name) { return std::string(TALLYFORM_TEST_DATA) + "/" + std::string(name); }
