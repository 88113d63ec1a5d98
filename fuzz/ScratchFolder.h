#ifndef TALLYFORM_FUZZ_SCRATCHFOLDER_H
#define TALLYFORM_FUZZ_SCRATCHFOLDER_H

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

// The one folder of a fuzz process for the files its inputs go through: made in the system's
// temporary folder at the first use, emptied for every input (Fresh) and removed when the process
// ends.
class ScratchFolder {
public:
    // The folder, emptied of whatever the input before left in it.
    static ScratchFolder& Fresh() {
        static ScratchFolder folder;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path_, error)) {
            std::filesystem::remove_all(entry.path(), error);
        }
        return folder;
    }

    // The path of `name` in the folder.
    std::string Path(std::string_view name) const { return (path_ / name).string(); }

    // Writes `bytes` as the file `name` and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string path = Path(name);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) Fail("cannot write", path);
        return path;
    }

    // The bytes of the file `name`; `exists` tells whether there is one.
    std::string Read(std::string_view name, bool* exists = nullptr) const {
        std::ifstream file(Path(name), std::ios::binary);
        if (exists != nullptr) *exists = static_cast<bool>(file);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

private:
    ScratchFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "tallyform-fuzz-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) Fail("cannot make", name);
        path_ = name;
    }

    [[noreturn]] static void Fail(const char* what, const std::string& path) {
        std::fprintf(stderr, "scratch folder: %s %s\n", what, path.c_str());
        std::abort();
    }

    std::filesystem::path path_;
};

#endif
