// Listings through the tokeniser, normalisation included, and back.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quenlo::fuzz::require(quenlo::fuzz::check_tokeniser({data, size}));
    return 0;
}
