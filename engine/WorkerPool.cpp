#include "engine/WorkerPool.h"

#include <system_error>
#include <utility>

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    taskReady_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

bool WorkerPool::Run(Tasks* tasks, std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Every task waiting is some free thread's: this one needs a thread of its own.
        if (free_ <= given_.size()) {
            try {
                threads_.emplace_back(&WorkerPool::Serve, this);
            } catch (const std::system_error&) {
                return false;
            }
            ++free_;
        }
        given_.push_back({tasks, std::move(task)});
        ++tasks->running_;
    }
    taskReady_.notify_one();
    return true;
}

void WorkerPool::Wait(Tasks* tasks) {
    std::unique_lock<std::mutex> lock(mutex_);
    tasks->done_.wait(lock, [&] { return tasks->running_ == 0; });
}

std::size_t WorkerPool::threadCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_.size();
}

void WorkerPool::Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        taskReady_.wait(lock, [&] { return closing_ || !given_.empty(); });
        if (given_.empty()) return;
        Given given = std::move(given_.front());
        given_.pop_front();
        --free_;
        lock.unlock();
        given.task();
        given.task = nullptr;  // what the task holds goes before its caller hears it is done
        lock.lock();
        ++free_;
        // Told under the lock: once the caller sees its last task done, no thread touches its tasks.
        if (--given.tasks->running_ == 0) given.tasks->done_.notify_all();
    }
}
