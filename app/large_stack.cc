#include "app/large_stack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <exception>
#include <optional>
#include <utility>

namespace velmo {
namespace {

// Below this a thread of its own is not worth having: the calling thread's stack is as good.
constexpr std::size_t kSmallestStackBytes = std::size_t{64} << 20;

// One stack's address space, reserved without committing memory (pages are backed only once
// touched), with an inaccessible guard page at its low end so that an overflow faults instead of
// running into a neighbouring mapping.
class StackMapping {
 public:
  static std::optional<StackMapping> reserve(std::size_t bytes) {
    void* base = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (base == MAP_FAILED) {
      return std::nullopt;
    }
    StackMapping mapping(base, bytes);
    if (mprotect(base, pageBytes(), PROT_NONE) != 0) {
      return std::nullopt;
    }
    return mapping;
  }

  StackMapping(StackMapping&& other) noexcept
      : base_(std::exchange(other.base_, nullptr)), bytes_(other.bytes_) {}
  StackMapping& operator=(StackMapping&&) = delete;
  ~StackMapping() {
    if (base_ != nullptr) {
      munmap(base_, bytes_);
    }
  }

  // The usable part, above the guard page.
  void* usableBase() const { return static_cast<char*>(base_) + pageBytes(); }
  std::size_t usableBytes() const { return bytes_ - pageBytes(); }

 private:
  StackMapping(void* base, std::size_t bytes) : base_(base), bytes_(bytes) {}
  static std::size_t pageBytes() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

  void* base_;
  std::size_t bytes_;
};

struct Job {
  const std::function<void()>* task;
  std::exception_ptr failure;
};

void* runJob(void* argument) {
  Job& job = *static_cast<Job*>(argument);
  try {
    (*job.task)();
  } catch (...) {
    job.failure = std::current_exception();
  }
  return nullptr;
}

// Runs the job on a thread whose stack is `stack`; false when no such thread can be started.
bool runOnThread(Job& job, const StackMapping& stack) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    return false;
  }
  bool started = pthread_attr_setstack(&attributes, stack.usableBase(), stack.usableBytes()) == 0;
  pthread_t thread;
  started = started && pthread_create(&thread, &attributes, runJob, &job) == 0;
  pthread_attr_destroy(&attributes);
  if (started) {
    pthread_join(thread, nullptr);
  }
  return started;
}

}  // namespace

void runOnLargeStack(const std::function<void()>& task, std::size_t stackBytes) {
  Job job{&task, nullptr};
  bool ran = false;
  for (std::size_t bytes = stackBytes; !ran && bytes >= kSmallestStackBytes; bytes /= 2) {
    if (std::optional<StackMapping> stack = StackMapping::reserve(bytes)) {
      ran = runOnThread(job, *stack);
    }
  }
  if (!ran) {
    task();
  }
  if (job.failure) {
    std::rethrow_exception(job.failure);
  }
}

}  // namespace velmo
