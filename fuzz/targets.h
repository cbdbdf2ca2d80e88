#pragma once
// Every fuzz target by name, with the property it checks: the fuzz targets
// run one each, and the regression test replays the seeds and findings of
// all of them.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/properties.h"
#include "fuzz/properties_listing.h"

namespace quenlo::fuzz {

struct Target {
    std::string_view name;  // fuzz/fuzz_<name>.cpp, fuzz/corpus/<name>/, tests/regressions/<name>/
    Broken (*check)(Input);
};

inline constexpr std::array<Target, 12> kTargets{{
    {"tape_reader", check_tape_reader},
    {"tokeniser", check_tokeniser},
    {"hex_assembly", check_hex_assembly},
    {"checksum", check_checksum},
    {"header", check_header},
    {"prefs", check_prefs},
    {"escape", check_escape},
    {"cassette", check_cassette},
    {"cassette_pulses", check_cassette_pulses},
    {"charset", check_charset},
    {"check", check_check},
    {"renumber", check_renumber},
}};

// For the fuzz targets: a broken property is a crash, with what broke on stderr.
inline void require(const Broken& broken) {
    if (!broken) return;
    std::fprintf(stderr, "property broken: %s\n", broken->c_str());
    std::abort();
}

}  // namespace quenlo::fuzz
