#pragma once
// The work of a long command on a thread of its own, for the windows' Shell::run_long.

#include <exception>
#include <functional>
#include <thread>
#include <utility>

namespace toolkit {

// Starts work on a new thread; what it throws is kept in failure, and done() is called on that
// thread once work has ended, whichever way. work and failure must outlive the thread: join it.
inline std::thread start_work(const std::function<void()>& work, std::exception_ptr& failure,
                              std::function<void()> done) {
  return std::thread([&work, &failure, done = std::move(done)] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    done();
  });
}

}  // namespace toolkit
