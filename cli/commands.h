#pragma once
// The subcommands of mz80tape; each returns the process exit code.
#include <cstdint>
#include <optional>
#include <string>

namespace quenlo::cli {

int run_list(const std::string& file);
int run_info(const std::string& file, bool json);
int run_build(const std::string& listing, const std::string& out,
              const std::optional<std::string>& name);
int run_asm(const std::string& listing, const std::string& out,
            const std::optional<std::string>& name, std::uint16_t exec);
int run_sum(const std::string& file);
int run_escape(const std::string& listing, const std::string& out);
int run_check(const std::string& listing, bool json);
int run_renumber(const std::string& listing, const std::string& out, unsigned long start,
                 unsigned long step);

}  // namespace quenlo::cli
