#pragma once

#include <cstdio>
#include <string>

namespace practice {

// The --log file: one line per event, flushed at once so that a test reading
// the file sees every event as soon as it happened. Without a file it drops
// the lines.
class EventLog {
public:
    explicit EventLog(std::FILE* file) : file_(file) {}
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void write(const std::string& line);

private:
    std::FILE* file_;
};

// Milliseconds since the program started, from the performance counter.
class Clock {
public:
    Clock();
    double elapsedMs() const;

private:
    long long start_;
    long long frequency_;
};

}  // namespace practice
