// The English translation is complete: every text the windows show, as the
// sources stand now, has a finished translation that keeps the source's
// placeholders and line breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using quenlo::testing::slurp;

// One message of a Qt .ts file. type holds the translation element's type attribute, and is empty
// when the attribute is absent. It is set to "unfinished" when the message has no translation
// element.
struct Message {
    std::string context;
    std::string source;
    std::string translation;  // the element's text
    std::string type;         // "", "unfinished", "vanished", "obsolete"
};

// Scans the .ts text with regular expressions, not an XML parser. It takes each context lazily,
// then that context's first name, then each message's source and its first translation element.
// Entities such as &amp; stay unescaped.
std::vector<Message> messages_of(const std::string& ts) {
    std::vector<Message> out;
    static const std::regex context_re(R"(<context>([\s\S]*?)</context>)");
    static const std::regex name_re(R"(<name>([\s\S]*?)</name>)");
    static const std::regex message_re(R"(<message[^>]*>([\s\S]*?)</message>)");
    static const std::regex source_re(R"(<source>([\s\S]*?)</source>)");
    // Accepts both <translation .../> and <translation ...>text</translation>. A self-closing
    // element leaves group 2 unmatched, which reads as an empty translation. Only a lowercase type
    // attribute placed directly after the tag name is recognised.
    static const std::regex translation_re(R"re(<translation(?: type="([a-z]+)")?\s*(?:/>|>([\s\S]*?)</translation>))re");
    for (std::sregex_iterator c(ts.begin(), ts.end(), context_re), end; c != end; ++c) {
        const std::string body = (*c)[1];
        std::smatch name;
        std::regex_search(body, name, name_re);
        for (std::sregex_iterator m(body.begin(), body.end(), message_re); m != end; ++m) {
            const std::string text = (*m)[1];
            std::smatch source, translation;
            Message msg;
            msg.context = name[1];
            if (std::regex_search(text, source, source_re)) msg.source = source[1];
            if (std::regex_search(text, translation, translation_re)) {
                msg.type = translation[1];
                msg.translation = translation[2];
            } else {
                msg.type = "unfinished";
            }
            out.push_back(msg);
        }
    }
    return out;
}

// The placeholders (%1 … %99) and CR bytes a text holds, sorted.
std::multiset<std::string> markers(const std::string& text) {
    // A carriage return is stored in a .ts file as a <byte value="xd"/> element, so that element
    // is counted as a line-break marker.
    static const std::regex marker_re(R"(%[0-9]+|<byte value="xd"/>)");
    std::multiset<std::string> out;
    for (std::sregex_iterator m(text.begin(), text.end(), marker_re), end; m != end; ++m) out.insert(m->str());
    return out;
}

// The translation file refreshed from the sources, as the quenlo_lupdate
// target would leave it, in a folder of the test's own.
std::string refreshed_translation() {
    // The checked-in file is copied into a fresh folder so that lupdate rewrites the copy and
    // leaves the source tree alone.
    const fs::path dir = quenlo::testing::fresh_test_folder("quenlo_ts_");
    const fs::path ts = dir / "quenlo_en.ts";
    fs::copy_file(fs::path(QUENLO_SOURCE_DIR) / "translations" / "quenlo_en.ts", ts);
    const std::string src = QUENLO_SOURCE_DIR;
    // -no-obsolete drops texts no longer in the sources, and -locations none keeps the file free
    // of source line references. lupdate's output goes to a log, which is printed only if the
    // command fails.
    const std::string command = std::string("\"") + QUENLO_LUPDATE +
                                "\" -silent -locations none -no-obsolete -source-language ja -target-language en"
                                " -I \"" + src + "\" \"" + src + "/app\" \"" + src + "/mz80\" \"" + src +
                                "/settings\" -ts \"" + ts.string() + "\" > \"" + (dir / "lupdate.log").string() +
                                "\" 2>&1";
    // EXPECT_EQ is used rather than ASSERT_EQ because ASSERT macros can only be used in functions
    // that return void, and this one returns a string.
    EXPECT_EQ(std::system(command.c_str()), 0) << slurp(dir / "lupdate.log");
    return slurp(ts);
}

TEST(Translations, EveryTextOfTheWindowsHasAFinishedEnglishTranslation) {
    const std::vector<Message> messages = messages_of(refreshed_translation());
    // A broken regex or an empty file would otherwise pass with nothing listed as missing.
    ASSERT_GT(messages.size(), 0u);
    std::vector<std::string> missing;
    for (const Message& m : messages) {
        if (m.type == "vanished" || m.type == "obsolete") continue;  // no longer shown
        // Any remaining type, such as "unfinished", or an empty translation text counts as
        // missing.
        if (!m.type.empty() || m.translation.empty()) missing.push_back(m.context + ": " + m.source);
    }
    EXPECT_TRUE(missing.empty()) << "texts without a finished English translation (translate them in "
                                    "translations/quenlo_en.ts after building quenlo_lupdate):\n"
                                 << [&] {
                                        std::string list;
                                        for (const std::string& s : missing) list += "  " + s + "\n";
                                        return list;
                                    }();
}

// Reads the checked-in file as it is, without refreshing it. The marker multisets must be equal,
// so order may change but counts may not. For example, "%1 of %2" may become "%2 / %1", while
// dropping one line break fails.
TEST(Translations, KeepTheSourcesPlaceholdersAndLineBreaks) {
    const std::string ts = slurp(fs::path(QUENLO_SOURCE_DIR) / "translations" / "quenlo_en.ts");
    for (const Message& m : messages_of(ts)) {
        if (m.translation.empty()) continue;
        EXPECT_EQ(markers(m.translation), markers(m.source)) << m.context << ": " << m.source;
    }
}

// A self-test of the parser on a small inline file. It covers a finished, an unfinished, an empty
// and a vanished translation. It also checks that markers() counts each placeholder and the CR
// element in sorted order, whatever their order in the text.
TEST(Translations, TheCheckSeesWhatIsMissing) {
    // A file with one finished, one unfinished and one empty translation.
    const std::string ts =
        "<TS><context><name>W</name>"
        "<message><source>A</source><translation>a</translation></message>"
        "<message><source>B</source><translation type=\"unfinished\"></translation></message>"
        "<message><source>C %1</source><translation></translation></message>"
        "<message><source>D</source><translation type=\"vanished\">d</translation></message>"
        "</context></TS>";
    const std::vector<Message> m = messages_of(ts);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].translation, "a");
    EXPECT_EQ(m[0].type, "");
    EXPECT_EQ(m[1].type, "unfinished");
    EXPECT_EQ(m[2].translation, "");
    EXPECT_EQ(m[2].source, "C %1");
    EXPECT_EQ(m[3].type, "vanished");
    EXPECT_EQ(markers("x %2 y<byte value=\"xd\"/>%1"), (std::multiset<std::string>{"%1", "%2", "<byte value=\"xd\"/>"}));
}

}  // namespace
