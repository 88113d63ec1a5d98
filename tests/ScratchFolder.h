#ifndef TALLYFORM_TESTS_SCRATCHFOLDER_H
#define TALLYFORM_TESTS_SCRATCHFOLDER_H

#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder for one test, removed with everything in it
// (whatever permissions a test left on it) when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    // The path of `name` inside the folder.
    std::string Path(std::string_view name) const;
    // Writes `bytes` to `name` inside the folder and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::string path_;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadBytes(const std::string& path);

// True when the tests run with root's rights, for whom permission bits stop no read or write.
bool RunningAsRoot();

#endif
