#pragma once
// Byte strings and error results shared by the whole conversion library.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace quenlo {

// Tape headers, bodies and BinDATA are byte strings; listings are UTF-8 text.
using Bytes = std::string;

// What kind of problem stopped an operation. The library reports the kind
// and the facts that go with it; the windows and the command line word them
// in their own language.
enum class ErrorKind {
    Other,                // a sentence in `message`, from code that has no kind of its own yet
    // Files (`os_error` gives the reason where the system gave one)
    NoSuchFile,           // the named file does not exist
    CannotOpen,           // the file cannot be opened for reading
    CannotRead,           // reading stopped with an error
    CannotCreateBeside,   // no new file can be made in the target's folder
    CannotWrite,          // writing or replacing the file failed
    CannotWriteStandardOutput,
    FileTooLarge,         // `number`: the limit in bytes
    // Reading a tape image
    NotTapeImage,         // shorter than its first 128-byte header
    EndsBeforeEndMarker,  // `byte`: where the BASIC program's records stop
    EndsInsideLineRecord, // `byte`: where the cut line record starts
    EndsInsideHeader,     // `byte`: where the cut header starts
    NotRecordType,        // `record` has the file type `number`, above 2
    TrailingBytes,        // `number` bytes from `byte` on, after the last record, too few for a
                          // header: left out (a warning; the listing is whole)
    // Writing a listing as a tape image
    NotUtf8,              // `number`: the byte that starts no UTF-8 character
    NoMz80Code,           // `character` has no MZ80 character code
    OnlyInText,           // `character` has a code, but only strings, comments and DATA hold it
    LineNumberTooLarge,   // `basic_line` is above 65535
    ProgramTooLong,       // the records no longer fit the 65535 bytes of a tape body
    BodyTooLong,          // `number`: the body's size, above 65535
    // Cassette recordings
    HeaderCut,            // `record` starts at `byte`, and the file ends inside its header
    BodyCut,              // `record`'s body starts at `byte`; the file ends before the `number` bytes its header gives
    BodyLengthDiffers,    // `record`'s body is not the `number` bytes its header gives
    EmptyTapeImage,       // the tape image holds no record
    UnsupportedRate,      // `number`: samples per second other than 44100 and 48000
    LeaderTooLong,        // the silence before the first file is below 0 or above an hour
    NotSoundFile,         // not a sound file that can be read
    OneChannel,           // the right channel of a mono recording was asked for
    NoFileOnRecording,    // no block of the machine's was found
};

// What went wrong and where. Only the fields the kind names are set.
struct Error {
    std::string message{};    // Other only: the whole sentence
    int line = 0;             // 1-based line of the listing it concerns; 0 when none
    ErrorKind kind = ErrorKind::Other;
    std::string basic_line{}; // the BASIC line number as typed; empty when none
    std::string character{};  // the character concerned, UTF-8
    int record = 0;           // 1-based record of the tape image
    std::size_t byte = 0;     // 0-based byte position in the file
    std::uint64_t number = 0; // a quantity the kind names
    int os_error = 0;         // the system's error number; 0 when none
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
