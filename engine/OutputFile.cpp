#include "engine/OutputFile.h"

#include <cerrno>
#include <cstring>

namespace {
constexpr size_t kBufferSize = 1 << 18;
}

OutputFile::~OutputFile() {
    if (file_ != nullptr) std::fclose(file_);
}

bool OutputFile::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        Fail(errno);
        return false;
    }
    buffer_.resize(kBufferSize);
    return true;
}

void OutputFile::Fail(int errorNumber) {
    if (error_.empty()) error_ = std::strerror(errorNumber != 0 ? errorNumber : EIO);
}

void OutputFile::WriteBuffer() {
    if (used_ == 0 || file_ == nullptr) return;
    if (error_.empty() && std::fwrite(buffer_.data(), 1, used_, file_) != used_) Fail(errno);
    used_ = 0;
}

void OutputFile::Append(std::string_view bytes) {
    if (file_ == nullptr) return;
    if (used_ + bytes.size() > buffer_.size()) {
        WriteBuffer();
        if (bytes.size() > buffer_.size()) buffer_.resize(bytes.size());
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

bool OutputFile::Finish() {
    if (file_ == nullptr) {
        if (error_.empty()) error_ = "the file is not open";
        return false;
    }
    WriteBuffer();
    if (std::fflush(file_) != 0) Fail(errno);
    if (std::fclose(file_) != 0) Fail(errno);
    file_ = nullptr;
    return error_.empty();
}
