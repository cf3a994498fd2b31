// Captures what the code under test logs, so tests can check the texts of
// refusals and repairs.
#pragma once

#include <string>
#include <vector>

#include <glog/logging.h>

namespace qvtest {

class LogCapture : public google::LogSink {
public:
    struct Line {
        google::LogSeverity severity;
        std::string file;
        int line;
        std::string message;
    };

    LogCapture() { google::AddLogSink(this); }
    ~LogCapture() override { google::RemoveLogSink(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void send(google::LogSeverity severity, const char* fullFilename, const char* baseFilename,
              int line, const struct ::tm*, const char* message, size_t length) override
    {
        (void)fullFilename;
        lines_.push_back({severity, baseFilename, line, std::string(message, length)});
    }

    const std::vector<Line>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

    // True when some line of at least `severity` contains `text`.
    bool contains(const std::string& text, google::LogSeverity severity = google::GLOG_INFO) const
    {
        for (const Line& l : lines_)
            if (l.severity >= severity && l.message.find(text) != std::string::npos)
                return true;
        return false;
    }

    size_t count(google::LogSeverity severity) const
    {
        size_t n = 0;
        for (const Line& l : lines_)
            n += l.severity == severity;
        return n;
    }

private:
    std::vector<Line> lines_;
};

}  // namespace qvtest
