// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// C++20 coroutines from <coroutine>, or from <experimental/coroutine> where the standard library
// has only that (libc++ 13, which Debian 12's emscripten uses).
#if __has_include(<coroutine>)
#include <coroutine>
namespace ui::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace ui::coro
#else
#include <experimental/coroutine>
namespace ui::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace ui::coro
#endif

namespace ui {

// Resuming and destroying go through functions the compiler cannot inline: clang 14 makes a
// resume in tail position a guaranteed tail call, which WebAssembly without tail calls lacks.
void resumeCoroutine(coro::coroutine_handle<> handle);
void destroyCoroutine(coro::coroutine_handle<> handle);

} // namespace ui
