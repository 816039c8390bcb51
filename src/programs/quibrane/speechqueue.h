// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <deque>
#include <optional>
#include <string>

// The texts waiting to be spoken, in the order they came, except that a reading of the time
// that has not started yet gives way to a newer one: a pupil pressing よむ ten times hears the
// time once more, not ten times over. Every other text keeps its place, up to `capacity`
// texts: beyond that the oldest waiting one is dropped.
namespace quibrane {

class SpeechQueue {
public:
    static constexpr std::size_t capacity = 32;

    // Whether a waiting text was dropped to make room.
    bool add(const std::string& text);
    std::optional<std::string> take();
    bool empty() const { return texts_.empty(); }
    std::size_t size() const { return texts_.size(); }
    void clear() { texts_.clear(); }

private:
    std::deque<std::string> texts_;
};

} // namespace quibrane
