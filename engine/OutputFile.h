#ifndef TALLYFORM_ENGINE_OUTPUTFILE_H
#define TALLYFORM_ENGINE_OUTPUTFILE_H

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Where converted records go. The conversion appends whole lines and learns at the end whether
// everything arrived.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    // Appends bytes; a failure is remembered and reported by Finish.
    virtual void Append(std::string_view bytes) = 0;
    // Delivers everything appended; returns false when any of it could not be written.
    virtual bool Finish() = 0;
    // Why writing failed, once Finish has returned false.
    virtual std::string error() const = 0;
};

// A file created, or emptied, for writing, filled through a large buffer. Owned by one conversion
// run or one settings save; closes the file when destroyed.
class OutputFile : public RecordSink {
public:
    OutputFile() = default;
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates or empties the file; returns false, with error() set, when it cannot.
    bool Open(const std::string& path);
    void Append(std::string_view bytes) override;
    // Writes what is buffered, flushes and closes the file.
    bool Finish() override;
    std::string error() const override { return error_; }

private:
    void WriteBuffer();
    void Fail(int errorNumber);

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    size_t used_ = 0;
    std::string error_;
};

// Records kept in memory, for previews and tests.
class StringSink : public RecordSink {
public:
    void Append(std::string_view bytes) override { text_.append(bytes); }
    bool Finish() override { return true; }
    std::string error() const override { return {}; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

#endif
