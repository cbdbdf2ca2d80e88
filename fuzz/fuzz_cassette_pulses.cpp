// The cassette reader on arbitrary half waves, past its edge finder.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quenlo::fuzz::require(quenlo::fuzz::check_cassette_pulses({data, size}));
    return 0;
}
