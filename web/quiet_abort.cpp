// How the module stops where the C++ runtime gives up (memory run out, a
// string grown past its largest size): at once, without the message the
// runtime would print first. It prints with printf, whose code would
// otherwise be the module's largest after the game's own; the page shows a
// stopped module the same way with or without it. The module is compiled
// without exceptions, as Debian builds its wasm32 C++ runtime, so these
// are where a throw would have been.
#include <cstdlib>
#include <new>

// libc++'s own hook for its checks and for its throws without exceptions.
void std::__libcpp_verbose_abort(const char* /*format*/, ...) noexcept { std::abort(); }

// The replaceable allocation functions: the runtime's own print a message
// with printf when memory runs out.
void* operator new(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) std::abort();
    return memory;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
