// Renumbering listings.
#include "fuzz/targets.h"

// Hands each generated input to check_renumber and its result to require; libFuzzer expects 0
// back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quenlo::fuzz::require(quenlo::fuzz::check_renumber({data, size}));
    return 0;
}
