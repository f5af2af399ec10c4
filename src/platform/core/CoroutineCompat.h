#pragma once
// The coroutine library under its standard names. The browser build's libc++ (Emscripten 3.1.6)
// has only the older <experimental/coroutine>; its names are brought into std, and clang finds the
// compiler's hooks there (coroutine_traits) by itself. Every other build takes <coroutine> as it is.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
