// Hex listings through the machine-code assembly and back.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quenlo::fuzz::require(quenlo::fuzz::check_hex_assembly({data, size}));
    return 0;
}
