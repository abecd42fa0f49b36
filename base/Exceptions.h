// The exception kinds that event handlers may let escape; TApplication reports them.
// Plain C++ below every other folder, so that the rules (schemes, settings) raise them without
// knowing the platform that reports them.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}
    // The whole message, also where it holds a NUL byte that what() would stop at.
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// A text that is not the number or colour it should be.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A settings-file operation that failed.
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};
