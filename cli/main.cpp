// mz80tape: the conversions of Quenlo for scripts and builds.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/cli_io.h"
#include "cli/commands.h"
#include "cli/wav_commands.h"
#include "mz80/hex_text.h"

namespace {

using namespace quenlo::cli;

// An execution address: one to four hex digits.
struct HexAddress : CLI::Validator {
    HexAddress() {
        name_ = "ADDR";
        func_ = [](const std::string& text) -> std::string {
            const bool hex = !text.empty() && text.size() <= 4 &&
                             text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
            return hex ? std::string() : "must be one to four hex digits, not \"" + text + "\"";
        };
    }
};

struct Options {
    std::string file;
    std::string out;
    std::optional<std::string> name;
    std::string exec = "0";
    bool json = false;
    std::string charset = "auto";
    std::optional<std::string> header_from;
};

// --charset on the commands that read or write MZ80 text.
void add_charset(CLI::App* command, std::string& charset, const char* what) {
    command->add_option("--charset", charset, what)
        ->check(CLI::IsMember({"auto", "ja", "eu"}))
        ->type_name("ja|eu|auto");
}

// "mz80tape foo": the word is not one of the commands.
int unknown_command(const CLI::App& app, const std::string& word) {
    std::string text = "mz80tape: unknown command " + word + "\nCommands:\n";
    for (const CLI::App* sub : app.get_subcommands({})) {
        std::string name = sub->get_name();
        name.resize(10, ' ');
        text += "  " + name + sub->get_description() + "\n";
    }
    text += "Run \"mz80tape --help\" for more.\n";
    std::fputs(text.c_str(), stderr);
    return kExitUsage;
}

int usage_error(const CLI::App& app, const CLI::ParseError& e) {
    // The help of the subcommand that was being called, else of the program.
    const CLI::App* shown = &app;
    for (const CLI::App* sub : app.get_subcommands()) shown = sub;
    const std::string help = shown == &app ? app.help() : shown->help(app.get_name());
    const std::string text = "mz80tape: " + std::string(e.what()) + "\n\n" + help;
    std::fputs(text.c_str(), stderr);
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Converts MZ80 tape images and listings.", "mz80tape"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "mz80tape " QUENLO_VERSION);
    app.footer("Use - as FILE for standard input and as OUT for standard output.\n"
               "Exit status: 0 success, 1 bad input, 2 wrong call.\n");
    Options o;

    CLI::App* list = app.add_subcommand("list", "Print the listing of a tape image (UTF-8, LF line ends).");
    list->add_option("FILE", o.file, "tape image")->required()->type_name("");
    add_charset(list, o.charset, "character set of the text: Japanese, European, or read from the text (default auto)");

    CLI::App* info = app.add_subcommand("info", "Print every record's header.");
    info->add_option("FILE", o.file, "tape image")->required()->type_name("");
    info->add_flag("--json", o.json, "print JSON");
    add_charset(info, o.charset, "character set of the names: Japanese, European, or read from the text (default auto)");

    CLI::App* build = app.add_subcommand("build", "Write a BASIC tape image from a listing.");
    build->add_option("LISTING", o.file, "listing, UTF-8")->required()->type_name("");
    build->add_option("-o,--output", o.out, "tape image to write")->required()->type_name("OUT");
    build->add_option("--name", o.name, "name in the header (default: the listing's file name up to its first \".\")")
        ->type_name("NAME");
    build->add_option("--header-from", o.header_from,
                      "take the header (name, addresses, JoyPad rows, comment bytes) from this tape image")
        ->type_name("TAPE");
    add_charset(build, o.charset,
                "character set to write: Japanese, European, or auto: the set of the --header-from tape, "
                "else Japanese (default auto)");

    CLI::App* asm_ = app.add_subcommand("asm", "Assemble a hex listing into a machine-code tape image.");
    asm_->add_option("HEXLISTING", o.file, "hex listing: an address and hex bytes per line")
        ->required()
        ->type_name("");
    asm_->add_option("-o,--output", o.out, "tape image to write")->required()->type_name("OUT");
    asm_->add_option("--name", o.name, "name in the header (default: the listing's file name up to its first \".\")")
        ->type_name("NAME");
    asm_->add_option("--exec", o.exec, "execution address in hex (default 0)")
        ->check(HexAddress())
        ->type_name("ADDR");
    add_charset(asm_, o.charset, "character set of the name: Japanese or European (auto: Japanese)");

    CLI::App* sum = app.add_subcommand("sum", "Print the checksum listing of a tape image's machine-code body.");
    sum->add_option("FILE", o.file, "tape image")->required()->type_name("");

    CLI::App* escape = app.add_subcommand("escape", "Print a listing with the MZ80 special characters as {XX} escapes.");
    escape->add_option("LISTING", o.file, "listing, UTF-8")->required()->type_name("");
    o.out = "-";
    escape->add_option("-o,--output", o.out, "file to write instead of standard output")->type_name("OUT");
    add_charset(escape, o.charset, "character set of the listing: Japanese or European (auto: Japanese)");

    ToWavOptions to_wav_options;
    CLI::App* to_wav = app.add_subcommand("to-wav", "Write a tape image as a cassette recording (WAV) that the machine loads.");
    to_wav->add_option("TAPE", o.file, "tape image")->required()->type_name("");
    to_wav->add_option("-o,--output", o.out, "WAV file to write")->required()->type_name("OUT");
    to_wav->add_option("--rate", to_wav_options.rate, "samples per second (default 44100)")
        ->check(CLI::IsMember({44100, 48000}))
        ->type_name("44100|48000");
    to_wav->add_flag("--invert", to_wav_options.invert, "invert the polarity, for a playback chain that inverts it");
    to_wav->add_option("--gap", to_wav_options.gap, "seconds of silence before the first file (default 1)")
        ->check(CLI::Range(0.0, 3600.0))
        ->type_name("SECONDS");

    FromWavOptions from_wav_options;
    std::string channel = "left";
    CLI::App* from_wav = app.add_subcommand(
        "from-wav", "Read the files of a cassette recording (WAV, FLAC, ...) into a tape image.");
    from_wav->add_option("RECORDING", o.file, "sound file")->required()->type_name("");
    from_wav->add_option("-o,--output", from_wav_options.out,
                         "tape image to write (default: the recording's name with .mzt); with --split, the folder")
        ->type_name("OUT");
    from_wav->add_flag("--split", from_wav_options.split, "write one tape image per file, named after its header");
    from_wav->add_flag("--keep-damaged", from_wav_options.keep_damaged,
                       "write files that could not be repaired, as well as they could be read");
    from_wav->add_option("--channel", channel, "the channel of a stereo recording that holds the tape (default left)")
        ->check(CLI::IsMember({"left", "right"}))
        ->type_name("left|right");

    CLI::App* check = app.add_subcommand(
        "check", "Print the problems of a listing as FILE:LINE:COLUMN: error|warning: message.\n"
                 "Exit status 1 when there is an error (what build refuses), 0 otherwise.");
    check->add_option("LISTING", o.file, "listing, UTF-8")->required()->type_name("");
    check->add_flag("--json", o.json, "print the problems as a JSON array");
    add_charset(check, o.charset, "character set the listing is written in: Japanese or European (auto: Japanese)");

    unsigned long start = 10;
    unsigned long step = 10;
    CLI::App* renumber = app.add_subcommand(
        "renumber", "Renumber a listing's lines and rewrite the GOTO, GOSUB, THEN, ON and RESTORE targets.");
    renumber->add_option("LISTING", o.file, "listing, UTF-8")->required()->type_name("");
    renumber->add_option("--start", start, "first line number (default 10)")
        ->check(CLI::Range(0UL, 65535UL))
        ->type_name("N");
    renumber->add_option("--step", step, "step between line numbers (default 10)")
        ->check(CLI::Range(1UL, 65535UL))
        ->type_name("N");
    renumber->add_option("-o,--output", o.out, "file to write instead of standard output")->type_name("OUT");

    if (argc > 1 && argv[1][0] != '-') {
        const std::string word = argv[1];
        const auto subs = app.get_subcommands({});
        const bool known = std::any_of(subs.begin(), subs.end(),
                                       [&word](const CLI::App* sub) { return sub->get_name() == word; });
        if (!known) return unknown_command(app, word);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return usage_error(app, e);
    }

    const quenlo::CharSetChoice charset = *quenlo::parse_charset_choice(o.charset);
    if (list->parsed()) return run_list(o.file, charset);
    if (info->parsed()) return run_info(o.file, o.json, charset);
    if (build->parsed()) return run_build(o.file, o.out, o.name, charset, o.header_from);
    if (asm_->parsed()) {
        return run_asm(o.file, o.out, o.name, static_cast<std::uint16_t>(quenlo::hex_value(o.exec)), charset);
    }
    if (sum->parsed()) return run_sum(o.file);
    if (check->parsed()) return run_check(o.file, o.json, charset);
    if (renumber->parsed()) return run_renumber(o.file, o.out, start, step);
    if (to_wav->parsed()) return run_to_wav(o.file, o.out, to_wav_options);
    if (from_wav->parsed()) {
        from_wav_options.right = channel == "right";
        return run_from_wav(o.file, from_wav_options);
    }
    return run_escape(o.file, o.out, charset);
}
