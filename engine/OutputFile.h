#ifndef TALLYFORM_ENGINE_OUTPUTFILE_H
#define TALLYFORM_ENGINE_OUTPUTFILE_H

#include <atomic>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/OperatingSystem.h"

// Where converted records go. The conversion appends whole lines and, at the end, either delivers
// them (Finish) or, when the run ended without a result, drops them (Discard).
class RecordSink {
public:
    virtual ~RecordSink() = default;
    // Appends bytes; a failure is remembered and reported by Finish.
    virtual void Append(std::string_view bytes) = 0;
    // Delivers everything appended; returns false when any of it could not be written.
    virtual bool Finish() = 0;
    // Drops everything appended: whatever was there before the run stays as it was.
    virtual void Discard() = 0;
    // Why writing failed, once Finish has returned false.
    virtual std::string error() const = 0;
};

// The output file of a run, filled through a large buffer. It replaces the old file only when
// Finish succeeds; until then, and after Discard or destruction, the old file is exactly as it
// was (see ReplacementFile; a pipe or a device is written directly). Owned by one conversion run.
class OutputFile final : public RecordSink {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the file that will replace `path`; returns false, with error() set, when it cannot.
    // `cancel` (null: none) is watched while a pipe is waited on; cancelled() tells.
    bool Open(const std::string& path, const std::atomic<bool>* cancel = nullptr);
    void Append(std::string_view bytes) override {
        if (open_ && bytes.size() <= buffer_.size() - used_) [[likely]] {
            std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
        } else {
            AppendPastBuffer(bytes);
        }
    }
    // Writes what is buffered and puts the file in place of the old one.
    bool Finish() override;
    void Discard() override;
    std::string error() const override { return file_.error(); }
    bool cancelled() const { return file_.cancelled(); }

private:
    void WriteBuffer();
    // Append, when the bytes do not fit into what is left of the buffer (or the file is not open).
    void AppendPastBuffer(std::string_view bytes);

    ReplacementFile file_;
    bool open_ = false;
    bool failed_ = false;
    std::vector<char> buffer_;
    size_t used_ = 0;
};

// Records kept in memory, for previews and tests.
class StringSink : public RecordSink {
public:
    void Append(std::string_view bytes) override { text_.append(bytes); }
    bool Finish() override { return true; }
    void Discard() override { text_.clear(); }
    std::string error() const override { return {}; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

#endif
