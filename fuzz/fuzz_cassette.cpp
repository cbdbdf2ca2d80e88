// The cassette reader on arbitrary signals.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quenlo::fuzz::require(quenlo::fuzz::check_cassette({data, size}));
    return 0;
}
