#include "engine/FileWriter.h"

#include <pthread.h>
#include <time.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Storage.h"

namespace vorna {
namespace {
using Clock = std::chrono::steady_clock;

// The writer's wake-up, on the monotonic clock through pthread_cond_timedwait. The standard
// condition variable's timed wait goes through pthread_cond_clockwait, which a tool that starts the
// process at another date (libfaketime) does not translate: the deadline read from the moved clock
// lay decades past the kernel's, so the writer looked for changes no more and wrote only when
// flushed, and a change could reach the disk long after the game had moved on.
class WakeCondition {
public:
    WakeCondition() {
        pthread_condattr_t attr;
        pthread_condattr_init(&attr);
        pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
        pthread_cond_init(&cond_, &attr);
        pthread_condattr_destroy(&attr);
    }
    WakeCondition(const WakeCondition&) = delete;
    WakeCondition& operator=(const WakeCondition&) = delete;
    ~WakeCondition() { pthread_cond_destroy(&cond_); }

    void NotifyOne() { pthread_cond_signal(&cond_); }
    void Wait(std::unique_lock<std::mutex>& lock) {
        pthread_cond_wait(&cond_, lock.mutex()->native_handle());
    }
    void WaitMs(std::unique_lock<std::mutex>& lock, int ms) {
        timespec deadline{};
        clock_gettime(CLOCK_MONOTONIC, &deadline);
        deadline.tv_sec += ms / 1000;
        deadline.tv_nsec += long(ms % 1000) * 1'000'000L;
        if (deadline.tv_nsec >= 1'000'000'000L) {
            deadline.tv_nsec -= 1'000'000'000L;
            ++deadline.tv_sec;
        }
        pthread_cond_timedwait(&cond_, lock.mutex()->native_handle(), &deadline);
    }

private:
    pthread_cond_t cond_;
};

// One file: either given as bytes or asked of a source when written.
struct Entry {
    FileWriter::Source* source = nullptr;
    std::filesystem::path path;
    std::string bytes;
    bool dirty = false;    // a change waits
    bool writing = false;  // the writer holds a copy on its way to the disk
    bool failed = false;   // the last write failed: the disk holds older bytes than these
    Clock::time_point changedAt{}, failedAt{};
    std::uint64_t version = 0;      // counts the changes
    std::uint64_t writtenUpTo = 0;  // the version the last ended write held
};

// Bytes in memory the disk does not have (yet).
bool Pending(const Entry& e) {
    return e.dirty || e.writing || e.failed;
}

class Writer {
public:
    void Write(const std::filesystem::path& path, std::string bytes) {
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            Start();
            Entry& e = EntryFor(nullptr, path);
            e.bytes = std::move(bytes);
            wake = Mark(e);
        }
        if (wake) wake_.NotifyOne();
    }

    bool WriteAndWait(const std::filesystem::path& path, std::string bytes) {
        std::unique_lock lock(mutex_);
        Start();
        Entry& e = EntryFor(nullptr, path);
        e.bytes = std::move(bytes);
        Mark(e);
        const std::uint64_t version = e.version;
        const std::size_t index = std::size_t(&e - entries_.data());
        wake_.NotifyOne();
        done_.wait(lock, [&] { return entries_[index].writtenUpTo >= version; });
        return !entries_[index].failed;
    }

    void Prepare(FileWriter::Source* source) {
        std::lock_guard lock(mutex_);
        Start();
        EntryFor(source, {});
    }

    void Changed(FileWriter::Source* source) {
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            Start();
            wake = Mark(EntryFor(source, {}));
        }
        if (wake) wake_.NotifyOne();
    }

    bool Waiting(const std::filesystem::path& path, std::string& bytes) {
        std::unique_lock lock(mutex_);
        for (const Entry& e : entries_)
            if (!e.source && e.path == path && Pending(e)) {
                bytes = e.bytes;
                return true;
            }
        // A source is asked without the lock, as the writer asks it; entries are never removed,
        // so an index stays good while entries_ grows.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            FileWriter::Source* source = entries_[i].source;
            if (!source || !Pending(entries_[i])) continue;
            lock.unlock();
            std::filesystem::path held;
            const bool found = source->Holds(path) && source->Bytes(held, bytes);
            lock.lock();
            if (found) return true;
        }
        return false;
    }

    std::vector<std::pair<std::filesystem::path, std::string>> AllWaiting() {
        std::vector<std::pair<std::filesystem::path, std::string>> out;
        std::unique_lock lock(mutex_);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!Pending(entries_[i])) continue;
            if (!entries_[i].source) {
                out.emplace_back(entries_[i].path, entries_[i].bytes);
                continue;
            }
            FileWriter::Source* source = entries_[i].source;
            lock.unlock();
            std::filesystem::path held;
            std::string bytes;
            const bool found = source->Bytes(held, bytes);
            lock.lock();
            if (found) out.emplace_back(std::move(held), std::move(bytes));
        }
        return out;
    }

    bool Flush() {
        std::unique_lock lock(mutex_);
        // What failed before is tried once more: the bytes are still in memory, the disk may be back.
        for (Entry& e : entries_)
            if (e.failed && !e.dirty) Mark(e);
        wake_.NotifyOne();  // a writer between two looks writes now
        done_.wait(lock, [this] {
            return std::none_of(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.dirty || e.writing; });
        });
        const bool ok = !failedSinceFlush_;
        failedSinceFlush_ = false;
        return ok;
    }

    FileWriter::Stats stats() {
        std::lock_guard lock(mutex_);
        return stats_;
    }
    void ResetStats() {
        std::lock_guard lock(mutex_);
        stats_ = {};
    }

private:
    void Start() {
        if (started_) return;
        started_ = true;
        entries_.reserve(16);
        std::thread([this] { Run(); }).detach();
        // The last changes of a process that ends normally still reach the disk.
        std::atexit([] { FileWriter::Flush(); });
    }

    Entry& EntryFor(FileWriter::Source* source, const std::filesystem::path& path) {
        for (Entry& e : entries_)
            if (source ? e.source == source : (!e.source && e.path == path)) return e;
        Entry& e = entries_.emplace_back();
        e.source = source;
        e.path = path;
        return e;
    }

    // True when the writer must be woken: it sleeps beyond its next look.
    bool Mark(Entry& e) {
        const Clock::time_point now = Clock::now();
        if (!e.dirty) e.changedAt = now;
        e.dirty = true;
        ++e.version;
        lastChange_ = now;
        return sleeping_;
    }

    void Run() {
        // Reused from write to write; entries_ may grow (and move) while a write runs unlocked.
        std::filesystem::path path;
        std::string bytes;
        std::unique_lock lock(mutex_);
        for (;;) {
            // The change that waits longest goes first, so a busy file never holds the others back.
            // A write that failed is tried again every kRetryMs, with or without a new change.
            const Clock::time_point now = Clock::now();
            for (Entry& e : entries_)
                if (e.failed && !e.dirty && !e.writing &&
                    now - e.failedAt >= std::chrono::milliseconds(FileWriter::kRetryMs))
                    Mark(e);
            auto next = entries_.end();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->dirty && (next == entries_.end() || it->changedAt < next->changedAt)) next = it;
            if (next == entries_.end()) {
                if (Clock::now() - lastChange_ < std::chrono::milliseconds(FileWriter::kAwakeMs)) {
                    wake_.WaitMs(lock, FileWriter::kLookMs);
                } else {
                    sleeping_ = true;
                    wake_.Wait(lock);
                    sleeping_ = false;
                }
                continue;
            }
            const std::size_t index = std::size_t(next - entries_.begin());
            FileWriter::Source* source = next->source;
            const Clock::time_point changedAt = next->changedAt;
            const std::uint64_t version = next->version;
            next->dirty = false;
            next->writing = true;
            if (!source) {
                path = next->path;
                bytes = next->bytes;
            }
            lock.unlock();

            bool have = true;
            std::string error;
            if (source) {
                try {
                    have = source->Bytes(path, bytes);
                } catch (const std::exception& e) {
                    have = false;
                    error = e.what();
                }
            }
            const Clock::time_point began = Clock::now();
            bool remade = false;
            const bool ok = have ? Storage::WriteFileOnDisk(path, bytes, &error, &remade) : error.empty();
            const Clock::time_point ended = Clock::now();
            if (!ok)
                Log::Error("could not save " + path.string() + ": " + error +
                           " (the previous file is kept; the bytes stay in memory and are tried again)");
            if (remade) {
                Log::Reopen();
                Log::Warning("the data folder " + path.parent_path().string() +
                             " was gone; it is made again and every file is written anew");
            }

            lock.lock();
            Entry& e = entries_[index];
            e.writing = false;
            e.writtenUpTo = version;
            e.failed = !ok;
            if (!ok) e.failedAt = ended;
            // The bytes of a file stay after it is written: a folder made again gets them back.
            if (remade)
                for (Entry& other : entries_)
                    if (&other != &e && !other.dirty &&
                        (other.source || other.path.parent_path() == path.parent_path()))
                        Mark(other);
            if (have) {
                ++stats_.writes;
                stats_.worstWriteMs = std::max(
                    stats_.worstWriteMs, std::chrono::duration<double, std::milli>(ended - began).count());
                stats_.worstLatencyMs =
                    std::max(stats_.worstLatencyMs,
                             std::chrono::duration<double, std::milli>(ended - changedAt).count());
            }
            if (!ok) {
                ++stats_.failures;
                failedSinceFlush_ = true;
            }
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    WakeCondition wake_;
    std::condition_variable done_;
    std::vector<Entry> entries_;
    bool started_ = false;
    bool failedSinceFlush_ = false;
    bool sleeping_ = false;  // waiting for a wake, not looking again by itself
    Clock::time_point lastChange_{};
    FileWriter::Stats stats_;
};

// Never destroyed: a flush registered with atexit when the thread starts writes what is left,
// and the thread may still wait when the process ends.
Writer& TheWriter() {
    static Writer* writer = new Writer;
    return *writer;
}
}  // namespace

void FileWriter::Write(const std::filesystem::path& path, std::string bytes) {
    // A sandbox keeps its files in memory, at once and on the frame thread.
    if (Storage::InSandbox()) {
        Storage::WriteFileAtomic(path, bytes, nullptr);
        return;
    }
    TheWriter().Write(path, std::move(bytes));
}
bool FileWriter::WriteAndWait(const std::filesystem::path& path, std::string bytes) {
    if (Storage::InSandbox()) return Storage::WriteFileAtomic(path, bytes, nullptr);
    return TheWriter().WriteAndWait(path, std::move(bytes));
}
void FileWriter::Prepare(Source& source) {
    TheWriter().Prepare(&source);
}
void FileWriter::Changed(Source& source) {
    TheWriter().Changed(&source);
}
bool FileWriter::Waiting(const std::filesystem::path& path, std::string& bytes) {
    return TheWriter().Waiting(path, bytes);
}
std::vector<std::pair<std::filesystem::path, std::string>> FileWriter::AllWaiting() {
    return TheWriter().AllWaiting();
}
bool FileWriter::Flush() {
    return TheWriter().Flush();
}
FileWriter::Stats FileWriter::GetStats() {
    return TheWriter().stats();
}
void FileWriter::ResetStats() {
    TheWriter().ResetStats();
}

}  // namespace vorna
