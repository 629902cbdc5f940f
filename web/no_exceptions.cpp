// Debian's wasm32 libc++abi is built without exceptions, and WebAssembly
// here has none: where the standard library's headers would throw (a
// bad_optional_access, a length_error), the module stops instead. The
// game's own code throws nothing at run time.
#include <cstddef>
#include <cstdlib>

extern "C" {

void* __cxa_allocate_exception(std::size_t) noexcept { std::abort(); }

[[noreturn]] void __cxa_throw(void*, void*, void (*)(void*)) { std::abort(); }

}
