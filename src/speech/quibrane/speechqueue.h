#pragma once

#include <deque>
#include <optional>
#include <string>

// The texts waiting to be spoken, in the order they came, except that a reading of the time
// that has not started yet gives way to a newer one: a child pressing よむ ten times hears the
// time once more, not ten times over. Every other text keeps its place.
namespace quibrane {

class SpeechQueue {
public:
    void add(const std::string& text);
    std::optional<std::string> take();
    bool empty() const { return texts_.empty(); }
    std::size_t size() const { return texts_.size(); }
    void clear() { texts_.clear(); }

private:
    std::deque<std::string> texts_;
};

} // namespace quibrane
