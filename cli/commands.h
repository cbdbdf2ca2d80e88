#pragma once
// The subcommands of mz80tape; each returns the process exit code.
#include <cstdint>
#include <optional>
#include <string>

#include "charset/charset.h"

namespace quenlo::cli {

// `charset`: the character set to read a tape's text in, or to write a
// listing's; automatic reads it from the tape's text and writes Japanese.
int run_list(const std::string& file, CharSetChoice charset = CharSetChoice::Automatic);
int run_info(const std::string& file, bool json, CharSetChoice charset = CharSetChoice::Automatic);
// With `header_from`, the header's name, addresses, JoyPad rows and comment
// bytes come from that tape's first header, and the automatic set is the one
// its text reads in.
int run_build(const std::string& listing, const std::string& out,
              const std::optional<std::string>& name,
              CharSetChoice charset = CharSetChoice::Automatic,
              const std::optional<std::string>& header_from = std::nullopt);
int run_asm(const std::string& listing, const std::string& out,
            const std::optional<std::string>& name, std::uint16_t exec,
            CharSetChoice charset = CharSetChoice::Automatic);
int run_sum(const std::string& file);
int run_escape(const std::string& listing, const std::string& out,
               CharSetChoice charset = CharSetChoice::Automatic);
int run_check(const std::string& listing, bool json, CharSetChoice charset = CharSetChoice::Automatic);
int run_renumber(const std::string& listing, const std::string& out, unsigned long start,
                 unsigned long step);

}  // namespace quenlo::cli
