#ifndef TALLYFORM_TESTS_TESTFILES_H
#define TALLYFORM_TESTS_TESTFILES_H

#include <string>
#include <string_view>
#include <vector>

// A fresh directory for one test, removed with everything in it (whatever permissions a test left
// on it) when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of `name` inside the directory.
    std::string File(std::string_view name) const;
    // Writes `bytes` to `name` inside the directory and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::string path_;
};

// Writes `bytes` to `path` exactly, replacing the file.
void WriteBytes(const std::string& path, std::string_view bytes);

// The bytes of `path`; empty when it cannot be read.
std::string ReadBytes(const std::string& path);

bool FileExists(const std::string& path);

// The names of the entries of `folder`, sorted: to see that no temporary file was left.
std::vector<std::string> FileNames(const std::string& folder);

// True when the tests run with root's rights, for whom permission bits stop no read or write.
bool RunningAsRoot();

// The path of a fixture in tests/data.
std::string TestData(std::string_view name);

#endif
