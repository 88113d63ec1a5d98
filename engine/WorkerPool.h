#ifndef TALLYFORM_ENGINE_WORKERPOOL_H
#define TALLYFORM_ENGINE_WORKERPOOL_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads kept from one parallel run to the next, so that a run borrows them in place of starting
// its own. Owned by the converter for its whole life; its threads wait, idle, between runs and are
// joined when it is destroyed. May be used from several threads at once.
class WorkerPool {
public:
    WorkerPool() = default;
    // Waits for the tasks given to finish, then joins every thread.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The tasks of one caller, to be waited for together. Outlives its tasks (see Wait).
    class Tasks {
        friend class WorkerPool;
        std::size_t running_ = 0;
        std::condition_variable done_;
    };

    // Runs `task` among `tasks` on a thread of the pool that runs no other task: one that is idle,
    // or a new one when none is, so that every task given runs alongside the others, however long
    // each one waits. False when no thread could be started (the task is not run).
    bool Run(Tasks* tasks, std::function<void()> task);
    // Waits until every task run among `tasks` has returned; their threads are idle again then.
    void Wait(Tasks* tasks);

    // The threads started so far.
    std::size_t threadCount() const;

private:
    void Serve();

    mutable std::mutex mutex_;
    std::condition_variable taskReady_;
    struct Given {
        Tasks* tasks;
        std::function<void()> task;
    };
    std::deque<Given> given_;  // not yet taken by a thread
    std::size_t free_ = 0;     // threads that run no task (idle, or just started)
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

#endif
