#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace zd::advisor {

// Calls work(i) once for every i in [0, count), shared among `threads`
// threads. Each thread first makes its own work with makeWork(), so that
// its scratch space (a turn search and its levels) is made once and never
// shared. What a call does must not depend on the thread it runs on; then
// neither does the result. The first exception a call throws is thrown
// again here, once every thread has stopped.
template <typename MakeWork>
void forEachIndex(std::size_t count, unsigned threads, MakeWork makeWork) {
  std::atomic<std::size_t> next{0};
  std::vector<std::exception_ptr> faults(std::max(threads, 1u));
  std::vector<std::thread> workers;
  for (std::size_t w = 0; w < faults.size(); ++w) {
    workers.emplace_back([&, w] {
      try {
        auto work = makeWork();
        for (std::size_t i = next++; i < count; i = next++) work(i);
      } catch (...) {
        faults[w] = std::current_exception();
        next = count;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  for (const std::exception_ptr& fault : faults) {
    if (fault) std::rethrow_exception(fault);
  }
}

}  // namespace zd::advisor
