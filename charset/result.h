#pragma once
// Byte strings and error results shared by the whole conversion library.
#include <string>
#include <utility>
#include <variant>

namespace quenlo {

// Tape headers, bodies and BinDATA are byte strings; listings are UTF-8 text.
using Bytes = std::string;

// What went wrong, in the user's words, and where.
struct Error {
    std::string message;  // one sentence, English, without file name or line
    int line = 0;         // 1-based line of the listing it concerns; 0 when none
};

// A value or the error that prevented it. Readers and writers return this;
// nothing in the library throws.
template <class T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(v_); }

private:
    std::variant<T, Error> v_;
};

// For operations that return nothing but may fail.
struct Done {};
using Status = Result<Done>;
inline Status ok_status() { return Done{}; }

}  // namespace quenlo
