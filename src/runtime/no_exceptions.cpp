// The program is built without exceptions. Where the standard library would
// throw (memory exhausted, a size past its limits) nothing could catch it,
// so the program ends at once, as the uncaught exception would have ended
// it. Defining these here keeps the library's exception objects, its
// unwinder and its name demangler out of the exe.
#include <cstdlib>
#include <new>

namespace {
[[noreturn]] void Unrecoverable() { std::abort(); }
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size ? size : 1)) return p;
  Unrecoverable();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace std {
void __throw_bad_exception() { Unrecoverable(); }
void __throw_bad_alloc() { Unrecoverable(); }
void __throw_bad_array_new_length() { Unrecoverable(); }
void __throw_bad_cast() { Unrecoverable(); }
void __throw_bad_typeid() { Unrecoverable(); }
void __throw_logic_error(const char*) { Unrecoverable(); }
void __throw_domain_error(const char*) { Unrecoverable(); }
void __throw_invalid_argument(const char*) { Unrecoverable(); }
void __throw_length_error(const char*) { Unrecoverable(); }
void __throw_out_of_range(const char*) { Unrecoverable(); }
void __throw_out_of_range_fmt(const char*, ...) { Unrecoverable(); }
void __throw_runtime_error(const char*) { Unrecoverable(); }
void __throw_range_error(const char*) { Unrecoverable(); }
void __throw_overflow_error(const char*) { Unrecoverable(); }
void __throw_underflow_error(const char*) { Unrecoverable(); }
}  // namespace std
