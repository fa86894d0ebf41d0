#pragma once

#include <string>

namespace practice {

// Where the event log's lines go, one call per line, without the line end.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
};

}  // namespace practice
