// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speechqueue.h"

#include "texts.h"

#include <algorithm>

namespace quibrane {

// Appends texts at the back and hands them out from the front, giving nullopt once none waits.
bool SpeechQueue::add(const std::string& text) {
    if (isTimeReading(text))
        texts_.erase(std::remove_if(texts_.begin(), texts_.end(), isTimeReading), texts_.end());
    // Counted after the erasure: 32 waiting with one old reading leave 31, so nothing is dropped.
    const bool full = texts_.size() >= capacity;
    if (full)
        texts_.pop_front();
    texts_.push_back(text);
    return full;
}

std::optional<std::string> SpeechQueue::take() {
    if (texts_.empty())
        return std::nullopt;
    std::string text = std::move(texts_.front());
    texts_.pop_front();
    return text;
}

} // namespace quibrane
