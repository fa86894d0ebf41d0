#pragma once

namespace practice {

// Milliseconds since the program started: the time of every log line and of
// everything the game schedules.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double elapsedMs() const = 0;
};

}  // namespace practice
