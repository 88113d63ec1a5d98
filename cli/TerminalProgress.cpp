#include "cli/TerminalProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "text/StringTable.h"

namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);  // a run shorter than this shows nothing
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr const char* kEraseLine = "\r\x1b[K";  // to the line's start, then erase it

}  // namespace

TerminalProgress::TerminalProgress(TreeDataConverter* converter, std::ostream& err, bool shown, WidthSource width)
    : converter_(converter), err_(err), shown_(shown), width_(width), start_(Clock::now()) {
    if (shown_) {
        converter_->SetProgressObserver([this](const RunProgress& progress) { Show(progress, Clock::now()); });
    }
}

TerminalProgress::~TerminalProgress() {
    // The observer holds `this`, so it must be removed before the object is gone; the converter
    // must therefore outlive it.
    if (shown_) converter_->SetProgressObserver(nullptr);
    Clear();
}

void TerminalProgress::Show(const RunProgress& progress, Clock::time_point now) {
    if (!shown_ || now - start_ < kQuietStart) return;
    if (drawn_ && now - lastDrawn_ < kRedrawInterval) return;
    err_ << kEraseLine << Fitted(Text(progress), width_()) << std::flush;
    drawn_ = true;
    lastDrawn_ = now;
}

void TerminalProgress::Clear() {
    if (!drawn_) return;
    err_ << kEraseLine << std::flush;
    drawn_ = false;
}

std::string TerminalProgress::Fitted(std::string text, int width) {
    // The last column is left free: a line that fills it puts the cursor on the next line.
    if (width > 0 && text.size() >= static_cast<size_t>(width)) text.resize(static_cast<size_t>(width - 1));
    return text;
}

int TerminalProgress::StandardErrorWidth() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

std::string TerminalProgress::Text(const RunProgress& progress) {
    const std::string records = std::to_string(progress.records);
    if (progress.PercentRead() < 0) return FormatResourceString(kProgressRecords, {records});
    return FormatResourceString(kProgressRecordsAndShare, {records, std::to_string(progress.PercentRead())});
}
