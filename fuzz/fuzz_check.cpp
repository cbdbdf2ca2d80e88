// The analysis behind the problem marks and the check.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quenlo::fuzz::require(quenlo::fuzz::check_check({data, size}));
    return 0;
}
