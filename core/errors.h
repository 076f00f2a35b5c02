// Error kinds raised by the calculator core.
//
// Every error carries a kind and a message. The core throws; the window's error guard catches, reads
// KindName() and what(), and reports. Nothing in the core shows or logs anything.
#pragma once

#include <exception>
#include <string>

namespace tarvenic {

// Base of every error the core raises.
class Error : public std::exception {
public:
    explicit Error(std::string message) : message_(std::move(message)) {}

    // The message shown to the user, whole: it may contain any byte a field held, NUL included.
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // The kind's name as the user sees it in an error report, e.g. "EConvertError".
    virtual const char* KindName() const noexcept = 0;

private:
    std::string message_;
};

// A text that is not a number (ParseNumber).
class EConvertError : public Error {
public:
    using Error::Error;
    const char* KindName() const noexcept override { return "EConvertError"; }
};

// A floating-point fault of one of the core's own operations.
class EMathError : public Error {
public:
    using Error::Error;
};

// An operation without a defined result, e.g. the square root of a negative number.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
    const char* KindName() const noexcept override { return "EInvalidOp"; }
};

// A non-zero number divided by zero.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
    const char* KindName() const noexcept override { return "EZeroDivide"; }
};

// A result beyond the largest finite extended value. (Underflow is silent: it yields a denormal value
// or zero, and raises nothing.)
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
    const char* KindName() const noexcept override { return "EOverflow"; }
};

}  // namespace tarvenic
