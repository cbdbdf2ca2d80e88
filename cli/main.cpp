// mz80tape: the conversions of Quenlo for scripts and builds.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_io.h"
#include "cli/commands.h"
#include "cli/sound_helper.h"
#include "cli/wav_commands.h"
#include "mz80/hex_text.h"

namespace {

using namespace quenlo::cli;

// An execution address: one to four hex digits.
struct HexAddress : CLI::Validator {
    // CLI11 takes an empty string from func_ as acceptance and any other string as the error
    // message; name_ is the word shown for the check in help.
    HexAddress() {
        name_ = "ADDR";
        func_ = [](const std::string& text) -> std::string {
            // Empty text and five or more digits fail, so "0" to "FFFF" pass, in either letter
            // case.
            const bool hex = !text.empty() && text.size() <= 4 &&
                             text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
            return hex ? std::string() : "must be one to four hex digits, not \"" + text + "\"";
        };
    }
};

// One set of fields receives the options of whichever command is defined; the defaults here are
// what a command sees for an option not given, such as out "-" for standard output and start and
// step 10.
struct Options {
    std::string file;
    std::string out = "-";
    std::optional<std::string> name;
    std::string exec = "0";
    bool json = false;
    std::string charset = "auto";
    std::optional<std::string> header_from;
    ToWavOptions to_wav;
    FromWavOptions from_wav;
    std::string channel = "left";
    unsigned long start = 10;
    unsigned long step = 10;
    char** argv = nullptr;  // as the program was called
};

// --charset on the commands that read or write MZ80 text.
void add_charset(CLI::App* command, std::string& charset, const char* what) {
    // IsMember admits only auto, ja and eu, so the word that reaches parse_charset_choice in main
    // is one of those or the default auto.
    command->add_option("--charset", charset, what)
        ->check(CLI::IsMember({"auto", "ja", "eu"}))
        ->type_name("ja|eu|auto");
}

// "mz80tape foo": the word is not one of the commands.
int unknown_command(const CLI::App& app, const std::string& word) {
    std::string text = "mz80tape: unknown command " + word + "\nCommands:\n";
    // get_subcommands with an empty filter returns every defined command, and all are defined here
    // because no word matched.
    for (const CLI::App* sub : app.get_subcommands({})) {
        std::string name = sub->get_name();
        // resize pads each name to ten columns so that the descriptions line up: "list" becomes
        // "list" followed by six spaces.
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
    // get_subcommands without a filter returns only the commands that were parsed; the last of
    // them, if any, supplies the help, prefixed with the program's name.
    for (const CLI::App* sub : app.get_subcommands()) shown = sub;
    const std::string help = shown == &app ? app.help() : shown->help(app.get_name());
    const std::string text = "mz80tape: " + std::string(e.what()) + "\n\n" + help;
    std::fputs(text.c_str(), stderr);
    return kExitUsage;
}

// Each command is defined on the program only when it is called, or when the
// program must list them all: setting up every command's options costs more
// than many a conversion.
CLI::App* define_list(CLI::App& app, Options& o) {
    CLI::App* list = app.add_subcommand("list", "Print the listing of a tape image (UTF-8, LF line ends).");
    // An empty type name keeps the help from showing a type after the FILE argument.
    list->add_option("FILE", o.file, "tape image")->required()->type_name("");
    add_charset(list, o.charset, "character set of the text: Japanese, European, or read from the text (default auto)");
    return list;
}

CLI::App* define_info(CLI::App& app, Options& o) {
    CLI::App* info = app.add_subcommand("info", "Print every record's header.");
    info->add_option("FILE", o.file, "tape image")->required()->type_name("");
    info->add_flag("--json", o.json, "print JSON");
    add_charset(info, o.charset, "character set of the names: Japanese, European, or read from the text (default auto)");
    return info;
}

CLI::App* define_build(CLI::App& app, Options& o) {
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
    return build;
}

CLI::App* define_asm(CLI::App& app, Options& o) {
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
    return asm_;
}

CLI::App* define_sum(CLI::App& app, Options& o) {
    CLI::App* sum = app.add_subcommand("sum", "Print the checksum listing of a tape image's machine-code body.");
    sum->add_option("FILE", o.file, "tape image")->required()->type_name("");
    return sum;
}

CLI::App* define_escape(CLI::App& app, Options& o) {
    CLI::App* escape = app.add_subcommand("escape", "Print a listing with the MZ80 special characters as {XX} escapes.");
    escape->add_option("LISTING", o.file, "listing, UTF-8")->required()->type_name("");
    escape->add_option("-o,--output", o.out, "file to write instead of standard output")->type_name("OUT");
    add_charset(escape, o.charset, "character set of the listing: Japanese or European (auto: Japanese)");
    return escape;
}

CLI::App* define_to_wav(CLI::App& app, Options& o) {
    CLI::App* to_wav = app.add_subcommand("to-wav", "Write a tape image as a cassette recording (WAV) that the machine loads.");
    to_wav->add_option("TAPE", o.file, "tape image")->required()->type_name("");
    to_wav->add_option("-o,--output", o.out, "WAV file to write")->required()->type_name("OUT");
    // Only the two listed rates are accepted; any other number is a usage error.
    to_wav->add_option("--rate", o.to_wav.rate, "samples per second (default 44100)")
        ->check(CLI::IsMember({44100, 48000}))
        ->type_name("44100|48000");
    to_wav->add_flag("--invert", o.to_wav.invert, "invert the polarity, for a playback chain that inverts it");
    to_wav->add_option("--gap", o.to_wav.gap, "seconds of silence before the first file (default 1)")
        ->check(CLI::Range(0.0, 3600.0))
        ->type_name("SECONDS");
    return to_wav;
}

CLI::App* define_from_wav(CLI::App& app, Options& o) {
    CLI::App* from_wav = app.add_subcommand(
        "from-wav", "Read the files of a cassette recording (WAV, FLAC, ...) into a tape image.");
    from_wav->add_option("RECORDING", o.file, "sound file")->required()->type_name("");
    from_wav->add_option("-o,--output", o.from_wav.out,
                         "tape image to write (default: the recording's name with .mzt); with --split, the folder")
        ->type_name("OUT");
    from_wav->add_flag("--split", o.from_wav.split, "write one tape image per file, named after its header");
    from_wav->add_flag("--keep-damaged", o.from_wav.keep_damaged,
                       "write files that could not be repaired, as well as they could be read");
    from_wav->add_option("--channel", o.channel, "the channel of a stereo recording that holds the tape (default left)")
        ->check(CLI::IsMember({"left", "right"}))
        ->type_name("left|right");
    return from_wav;
}

CLI::App* define_check(CLI::App& app, Options& o) {
    CLI::App* check = app.add_subcommand(
        "check", "Print the problems of a listing as FILE:LINE:COLUMN: error|warning: message.\n"
                 "Exit status 1 when there is an error (what build refuses), 0 otherwise.");
    check->add_option("LISTING", o.file, "listing, UTF-8")->required()->type_name("");
    check->add_flag("--json", o.json, "print the problems as a JSON array");
    add_charset(check, o.charset, "character set the listing is written in: Japanese or European (auto: Japanese)");
    return check;
}

CLI::App* define_renumber(CLI::App& app, Options& o) {
    CLI::App* renumber = app.add_subcommand(
        "renumber", "Renumber a listing's lines and rewrite the GOTO, GOSUB, THEN, ON and RESTORE targets.");
    renumber->add_option("LISTING", o.file, "listing, UTF-8")->required()->type_name("");
    // A start of 0 is allowed, but a step must be at least 1; both are capped at 65535.
    renumber->add_option("--start", o.start, "first line number (default 10)")
        ->check(CLI::Range(0UL, 65535UL))
        ->type_name("N");
    renumber->add_option("--step", o.step, "step between line numbers (default 10)")
        ->check(CLI::Range(1UL, 65535UL))
        ->type_name("N");
    renumber->add_option("-o,--output", o.out, "file to write instead of standard output")->type_name("OUT");
    return renumber;
}

// Binds a command word to the function that defines its options on the app and to the one that
// runs it from the filled Options. Every run gets the parsed character set, whether or not it has
// a --charset option. With QUENLO_SOUND_BY_HELPER, the two sound commands pass the program's own
// argv on to run_sound_helper instead.
struct Command {
    std::string_view name;
    CLI::App* (*define)(CLI::App&, Options&);
    int (*run)(Options&, quenlo::CharSetChoice);
};

// In the order of the program's help.
constexpr Command kCommands[] = {
    {"list", define_list, [](Options& o, quenlo::CharSetChoice c) { return run_list(o.file, c); }},
    {"info", define_info, [](Options& o, quenlo::CharSetChoice c) { return run_info(o.file, o.json, c); }},
    {"build", define_build,
     [](Options& o, quenlo::CharSetChoice c) { return run_build(o.file, o.out, o.name, c, o.header_from); }},
    {"asm", define_asm,
     [](Options& o, quenlo::CharSetChoice c) {
         // The --exec text passed the HexAddress check (one to four hex digits) or is the default
         // "0", so the cast keeps every digit.
         return run_asm(o.file, o.out, o.name, static_cast<std::uint16_t>(quenlo::hex_value(o.exec)), c);
     }},
    {"sum", define_sum, [](Options& o, quenlo::CharSetChoice) { return run_sum(o.file); }},
    {"escape", define_escape, [](Options& o, quenlo::CharSetChoice c) { return run_escape(o.file, o.out, c); }},
#ifdef QUENLO_SOUND_BY_HELPER
    {"to-wav", define_to_wav, [](Options& o, quenlo::CharSetChoice) { return run_sound_helper(o.argv); }},
    {"from-wav", define_from_wav, [](Options& o, quenlo::CharSetChoice) { return run_sound_helper(o.argv); }},
#else
    {"to-wav", define_to_wav, [](Options& o, quenlo::CharSetChoice) { return run_to_wav(o.file, o.out, o.to_wav); }},
    {"from-wav", define_from_wav,
     [](Options& o, quenlo::CharSetChoice) {
         // --channel admits only left and right, so any value but right reads the left channel.
         o.from_wav.right = o.channel == "right";
         return run_from_wav(o.file, o.from_wav);
     }},
#endif
    {"check", define_check, [](Options& o, quenlo::CharSetChoice c) { return run_check(o.file, o.json, c); }},
    {"renumber", define_renumber,
     [](Options& o, quenlo::CharSetChoice) { return run_renumber(o.file, o.out, o.start, o.step); }},
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Converts MZ80 tape images and listings.", "mz80tape"};
    // Exactly one command must be given; none, or two, is a parse error.
    app.require_subcommand(1);
    app.set_version_flag("--version", "mz80tape " QUENLO_VERSION);
    app.footer("Use - as FILE for standard input and as OUT for standard output.\n"
               "Exit status: 0 success, 1 bad input, 2 wrong call.\n");
    Options o;
    o.argv = argv;

    // A word first names the one command to define; an option first (--help,
    // --version) or no word at all wants them all.
    const Command* called = nullptr;
    // The first argument is a command word unless it starts with a dash, so "-" alone also counts
    // as an option here.
    const bool word = argc > 1 && argv[1][0] != '-';
    if (word) {
        for (const Command& c : kCommands) {
            // Matching is exact, so an abbreviation such as "li" is an unknown word.
            if (c.name == argv[1]) called = &c;
        }
    }
    std::vector<std::pair<const Command*, CLI::App*>> defined;
    for (const Command& c : kCommands) {
        // With no command named, every definer runs, so the help lists them all in the order of
        // kCommands; with one named, only its options are set up.
        if (called == nullptr || called == &c) defined.emplace_back(&c, c.define(app, o));
    }
    // An unknown word returns before parsing; because nothing matched, every command was defined,
    // so the message can list them all.
    if (word && called == nullptr) return unknown_command(app, argv[1]);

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

    // The dereference relies on the value being one that parse_charset_choice accepts, which the
    // --charset check or the default auto provides.
    const quenlo::CharSetChoice charset = *quenlo::parse_charset_choice(o.charset);
    for (const auto& [command, sub] : defined) {
        // Only the command that CLI11 marked as parsed runs, and its exit code becomes the
        // program's.
        if (sub->parsed()) return command->run(o, charset);
    }
    // Returned when no defined command was parsed.
    return kExitUsage;
}
