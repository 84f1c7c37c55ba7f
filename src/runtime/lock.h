// A plain exclusive lock on the system's slim reader/writer lock. std::mutex
// would do the same through winpthread, which adds 32 KB to the exe.
#pragma once

#include <windows.h>

namespace rt {

class Lock {
 public:
  Lock() = default;
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

}  // namespace rt
