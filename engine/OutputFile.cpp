#include "engine/OutputFile.h"

#include <cstring>

namespace {
constexpr size_t kBufferSize = 1 << 18;
}

bool OutputFile::Open(const std::string& path, const std::atomic<bool>* cancel) {
    open_ = file_.Open(path, ReplacementFile::OtherFiles::WriteDirectly, cancel);
    if (open_) buffer_.resize(kBufferSize);
    return open_;
}

void OutputFile::WriteBuffer() {
    if (used_ > 0 && !failed_ && !file_.Write(buffer_.data(), used_)) failed_ = true;
    used_ = 0;
}

void OutputFile::AppendPastBuffer(std::string_view bytes) {
    if (!open_) return;
    if (used_ + bytes.size() > buffer_.size()) {
        WriteBuffer();
        if (bytes.size() >= buffer_.size()) {
            // As large as the buffer: written as it stands, not copied.
            if (!failed_ && !file_.Write(bytes.data(), bytes.size())) failed_ = true;
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

bool OutputFile::Finish() {
    if (!open_) return false;
    open_ = false;
    WriteBuffer();
    if (failed_) {
        file_.Discard();
        return false;
    }
    // Not forced to disk: forcing tens of megabytes would cost a tenth of a run, and a conversion can
    // be run again from its input; a settings file, the user's own work, is forced.
    return file_.Commit(ReplacementFile::Flush::Cached);
}

void OutputFile::Discard() {
    open_ = false;
    used_ = 0;
    file_.Discard();
}
