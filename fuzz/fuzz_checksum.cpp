// Address field texts and bytes through the checksum listing.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quenlo::fuzz::require(quenlo::fuzz::check_checksum({data, size}));
    return 0;
}
