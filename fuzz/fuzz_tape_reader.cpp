// Whole tape files of one or more records through the tape reader.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quenlo::fuzz::require(quenlo::fuzz::check_tape_reader({data, size}));
    return 0;
}
