/*
 * Gives a test a folder of its own on disk: the constructor creates it, the path and write helpers
 * build names under it, and the destructor loosens permissions before deleting the tree. They
 * share path_, which stays empty when creation failed.
 */
#include "ScratchFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallyform-test-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the pattern must be writable and holds the
    // real name only after success.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

namespace {

// Gives the owner every right on `folder` and the folders in it, so that it can be removed.
void MakeRemovable(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        // is_directory follows links, so without the symlink test the walk would change rights
        // outside the folder.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) MakeRemovable(entry.path());
    }
}

}  // namespace

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    MakeRemovable(path_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Path(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string ScratchFolder::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool RunningAsRoot() { return geteuid() == 0; }
