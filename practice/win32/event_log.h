#pragma once

#include <cstdio>
#include <string>

#include "game/clock.h"
#include "game/log_sink.h"

namespace practice {

// The --log file: one line per event, flushed at once so that a test reading
// the file sees every event as soon as it happened. Without a file it drops
// the lines.
class EventLog final : public LogSink {
public:
    explicit EventLog(std::FILE* file) : file_(file) {}
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void write(const std::string& line) override;

private:
    std::FILE* file_;
};

// Milliseconds since the program started, from the performance counter.
class PerformanceClock final : public Clock {
public:
    PerformanceClock();
    double elapsedMs() const override;

private:
    long long start_;
    long long frequency_;
};

}  // namespace practice
