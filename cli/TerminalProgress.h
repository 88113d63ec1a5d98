#ifndef TALLYFORM_CLI_TERMINALPROGRESS_H
#define TALLYFORM_CLI_TERMINALPROGRESS_H

#include <chrono>
#include <ostream>
#include <string>

#include "engine/TreeDataConverter.h"

// How far a long run of the converter has come, on a terminal: once a run has taken longer than
// about a second, one line on standard error (the records so far and, for a file, the share of it
// read), redrawn in place a few times a second, and cleared again before the run's own messages.
// Shows nothing unless it is told that standard error is a terminal, so scripts and logs see only
// the messages. The line is cut to the terminal's width, read at each redraw, so that it never
// wraps onto a second line a redraw would leave behind. Watches the runs of one converter for as
// long as it lives.
class TerminalProgress {
public:
    using Clock = std::chrono::steady_clock;

    // The width of the terminal in characters; 0 when unknown.
    using WidthSource = int (*)();

    // Draws on `err` when `shown`, fitted to the width `width` gives (standard error's terminal's
    // by default); the run starts now.
    TerminalProgress(TreeDataConverter* converter, std::ostream& err, bool shown,
                     WidthSource width = StandardErrorWidth);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // Takes the progress of the run at `now`; draws it when it is time to.
    void Show(const RunProgress& progress, Clock::time_point now);

    // Removes the line, when one is drawn; the next messages start at the line's beginning.
    void Clear();

    // The text of the line: "Records processed: 16384 (25% of the input read)".
    static std::string Text(const RunProgress& progress);

    // `text` cut to fit a line of `width` characters with the cursor after it (unchanged when the
    // width is unknown).
    static std::string Fitted(std::string text, int width);

    // The width of the terminal on standard error; 0 when it is none.
    static int StandardErrorWidth();

private:
    TreeDataConverter* converter_;
    std::ostream& err_;
    bool shown_;
    WidthSource width_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
    bool drawn_ = false;
};

#endif
