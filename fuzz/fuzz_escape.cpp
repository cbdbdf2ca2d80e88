// Listings through the escape export.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quenlo::fuzz::require(quenlo::fuzz::check_escape({data, size}));
    return 0;
}
