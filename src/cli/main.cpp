// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

// lexfold-list: writes the listing of a directory, byte for byte what the window shows for it.
// The values start as the window has them after start-up; --settings FILE replaces them with a
// settings file's, and then every other option changes one value, in the order given, so options
// override the file. Instead of listing it can write the values as a settings file or show them.

#include "cli/SettingsText.h"
#include "listing/Examples.h"
#include "listing/Listing.h"
#include "platform/EntryList.h"
#include "platform/Mask.h"
#include "platform/SafeWrite.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

namespace {

using lexfold::listing::ListingSettings;

// Texts from a settings file reach the window through text fields, which end at a zero byte.
class FieldSink final : public lexfold::settings::SettingsSink {
  public:
    // Wraps a ListingSettingsSink, and every field reaches it through the two overrides below.
    explicit FieldSink(ListingSettings &s) : inner_(s) {}
    void text(lexfold::settings::Field f, const std::string &v) override
    {
        // Each text is cut at its first zero byte, if it has one, before it reaches the settings.
        inner_.text(f, lexfold::settings::untilZeroByte(v));
    }
    // Switches pass through unchanged.
    void flag(lexfold::settings::Field f, bool v) override { inner_.flag(f, v); }

  private:
    lexfold::settings::ListingSettingsSink inner_;
};

// Writes until every byte is out. A short write resumes from where it stopped, EINTR retries, and
// a return of 0 counts as failure so the loop cannot spin. errno is left for the caller's message.
bool writeAll(int fd, std::string_view text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Command-line mistakes give status 2 with a hint to --help, while errors during the run give 1.
int usage(const std::string &message)
{
    std::fprintf(stderr, "lexfold-list: %s\nTry 'lexfold-list --help' for more information.\n",
                 message.c_str());
    return 2;
}

int error(const std::string &message)
{
    std::fprintf(stderr, "lexfold-list: %s\n", message.c_str());
    return 1;
}

// In-place compaction that drops only a CR directly followed by an LF: "\r\r\n" becomes "\r\n",
// and a lone CR or LF stays.
void toUnixLineEnds(std::string &text)
{
    std::size_t out = 0;
    for (std::size_t in = 0; in < text.size(); ++in) {
        if (text[in] == '\r' && in + 1 < text.size() && text[in + 1] == '\n') {
            continue;
        }
        text[out++] = text[in];
    }
    text.resize(out);
}

// Each option that changes a value, with what it does to the values.
using Change = std::function<void(ListingSettings &, const std::string &)>;

} // namespace

int main(int argc, char **argv)
{
    CLI::App app{"Writes the listing of DIRECTORY (default: the current directory) to standard\n"
                 "output, exactly as the Lexfold window shows it. The values start as the window\n"
                 "has them after start-up; --settings replaces them with a file's, and each other\n"
                 "option then changes one value, in the order given. TEXT is taken byte for byte;\n"
                 "a TEXT that begins with a dash is given with =, as in --file-prefix=-x.",
                 "lexfold-list"};
    app.set_version_flag("-V,--version", std::string("lexfold-list ") + LEXFOLD_VERSION,
                         "Show the version and exit");
    app.set_help_flag("-h,--help", "Show this help and exit");
    app.get_formatter()->column_width(24);

    // These members receive the parsed values, and an empty string stands for "not given". An
    // empty FILE to --settings, --output or --save-settings therefore acts as if the option were
    // absent.
    std::string directory = ".";
    std::string settingsFile;
    std::string output;
    std::string saveSettings;
    bool showSettings = false;
    bool unixLineEnds = false;
    app.add_option("DIRECTORY", directory, "The directory to list")->type_name("");
    app.add_option("-s,--settings", settingsFile,
                   "Start from the values saved in the settings file FILE")
        ->type_name("FILE")
        ->group("Settings files");
    std::string exampleNames;
    for (const lexfold::listing::Example &e : lexfold::listing::examples()) {
        exampleNames += exampleNames.empty() ? "" : ",\n";
        exampleNames += e.name;
    }
    std::string example;
    bool listExamples = false;
    app.add_option("--example", example, "Start from ready-made settings:\n" + exampleNames)
        ->type_name("NAME")
        ->group("Settings files")
        ->check([](const std::string &name) {
            return lexfold::listing::findExample(name) != nullptr ? std::string()
                                                                  : "no example is called " + name;
        });
    app.add_flag("--list-examples", listExamples,
                 "Print each example's name and what it makes, do not list")
        ->group("Settings files")
        ->disable_flag_override();
    app.add_option("--save-settings", saveSettings,
                   "Write the values to FILE as a settings file, do not list")
        ->type_name("FILE")
        ->group("Settings files");
    app.add_flag("--show-settings", showSettings, "Print the values, one per line, do not list")
        ->group("Settings files")
        ->disable_flag_override();

    // Keyed by the option's pointer, so each entry of parse_order finds the change it stands for.
    std::map<const CLI::Option *, Change> changes;
    const auto text = [&](const char *name, const char *help, Change change,
                          const char *group = "Listing values", const char *type = "TEXT") {
        // TakeAll keeps every occurrence's text, and allow_extra_args(false) makes each occurrence
        // take exactly one argument, so repetitions can be replayed in order.
        CLI::Option *o = app.add_option(name)
                             ->description(help)
                             ->type_name(type)
                             ->group(group)
                             ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                             ->allow_extra_args(false);
        changes[o] = std::move(change);
    };
    const auto flag = [&](const char *name, const char *help, Change change,
                          const char *group = "Switches") {
        // disable_flag_override makes a value given to a switch, as in "--dirs=false", a parse
        // error.
        CLI::Option *o =
            app.add_flag(name)->description(help)->group(group)->disable_flag_override();
        changes[o] = std::move(change);
    };
    text("--dir-prefix", "Text before each directory name (basic mode)",
         [](ListingSettings &s, const std::string &v) { s.dirPrefix = v; });
    text("--dir-postfix", "Text after each directory name (basic mode)",
         [](ListingSettings &s, const std::string &v) { s.dirPostfix = v; });
    text("--file-prefix", "Text before each file name (basic mode)",
         [](ListingSettings &s, const std::string &v) { s.filePrefix = v; });
    text("--file-postfix", "Text after each file name (basic mode)",
         [](ListingSettings &s, const std::string &v) { s.filePostfix = v; });
    text("--dir-template", "The template of each directory (advanced mode)",
         [](ListingSettings &s, const std::string &v) { s.dirTemplate = v; });
    text("--file-template", "The template of each file (advanced mode)",
         [](ListingSettings &s, const std::string &v) { s.fileTemplate = v; });
    // Setting the filter text also turns the filter on.
    text(
        "--filter", "Filter text MASK (patterns split by ';'); filter on",
        [](ListingSettings &s, const std::string &v) {
            s.filterText = v;
            s.useFilter = true;
        },
        "Filter", "MASK");
    // Only the switch changes, so a later --filter or a saved file keeps the text.
    flag(
        "--no-filter", "Turn the filter off; its text stays",
        [](ListingSettings &s, const std::string &) { s.useFilter = false; }, "Filter");
    flag("--hide-extension", "Basic mode: drop file names from their first dot on",
         [](ListingSettings &s, const std::string &) { s.hideExtension = true; });
    flag("--show-extension", "Basic mode: write whole file names",
         [](ListingSettings &s, const std::string &) { s.hideExtension = false; });
    flag("--dirs", "Basic mode: list directories too",
         [](ListingSettings &s, const std::string &) { s.dontListDirs = false; });
    flag("--no-dirs", "Basic mode: leave directories out",
         [](ListingSettings &s, const std::string &) { s.dontListDirs = true; });
    flag("--advanced", "Use the templates",
         [](ListingSettings &s, const std::string &) { s.advanced = true; });
    flag("--basic", "Use the prefixes and postfixes",
         [](ListingSettings &s, const std::string &) { s.advanced = false; });
    app.add_flag("--lf", unixLineEnds, "Write every CR LF of the listing as LF")
        ->group("Output")
        ->disable_flag_override();
    app.add_option("-o,--output", output, "Write the listing to FILE once it is complete")
        ->type_name("FILE")
        ->group("Output");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &e) {
        // app.exit prints the help or the version and returns CLI11's status for it.
        return app.exit(e);
    } catch (const CLI::CallForVersion &e) {
        return app.exit(e);
    } catch (const CLI::ParseError &e) {
        // Any other parse error gives status 2 through usage.
        return usage(e.what());
    }
    // The two would both replace the start-up values, so giving both is refused.
    if (!example.empty() && !settingsFile.empty()) {
        return usage("--settings and --example cannot be given together");
    }

    if (listExamples) {
        for (const lexfold::listing::Example &e : lexfold::listing::examples()) {
            std::printf("%.*s\t%.*s\n", static_cast<int>(e.name.size()), e.name.data(),
                        static_cast<int>(e.title.size()), e.title.data());
        }
        return 0;
    }

    ListingSettings settings = ListingSettings::startup();
    if (!example.empty()) {
        // findExample is not null here, because the --example check rejected unknown names during
        // parsing.
        settings = lexfold::listing::findExample(example)->settings;
    }
    try {
        // The file's fields override the example's or the start-up values; the options below then
        // override the file.
        if (!settingsFile.empty()) {
            lexfold::settings::MemoryStream stream =
                lexfold::settings::readSettingsFile(settingsFile);
            FieldSink sink(settings);
            lexfold::settings::readRecord(stream, sink);
        }
        // Counts the appearances of each option, so its nth appearance in parse_order takes its
        // nth result text.
        std::map<const CLI::Option *, std::size_t> seen;
        for (const CLI::Option *o : app.parse_order()) {
            const auto change = changes.find(o);
            if (change == changes.end()) {
                continue;
            }
            const std::size_t occurrence = seen[o]++;
            const std::vector<std::string> &values = o->results();
            // When an option has fewer results than appearances, as a flag can, the change gets
            // the empty text.
            change->second(settings, occurrence < values.size() ? values[occurrence] : "");
        }

        // Saving and showing come before listing, so with either of them no directory is read.
        if (!saveSettings.empty()) {
            lexfold::platform::writeFileSafely(saveSettings,
                                               lexfold::settings::writeRecord(settings).bytes());
            return 0;
        }
        if (showSettings) {
            if (!writeAll(STDOUT_FILENO, lexfold::cli::settingsText(settings))) {
                return error(std::string("cannot write: ") + std::strerror(errno));
            }
            return 0;
        }

        // Only entries that the settings' mask matches are read.
        const auto entries =
            lexfold::platform::EntryList::read(directory, lexfold::platform::Mask(settings.mask()));
        // Details are read only when the settings use them; otherwise the listing gets an empty
        // vector.
        const std::vector<lexfold::listing::EntryDetails> details =
            lexfold::listing::usesDetails(settings) ? entries.details(directory)
                                                    : std::vector<lexfold::listing::EntryDetails>{};
        // For a file, the whole listing is built first, its line ends are converted in one pass,
        // and it is written only once complete.
        if (!output.empty()) {
            std::string listing = lexfold::listing::buildListing(entries, settings, details);
            if (unixLineEnds) {
                toUnixLineEnds(listing);
            }
            lexfold::platform::writeFileSafely(output, listing);
            return 0;
        }
        // Standard output takes the listing piece by piece as it is made. A CR that ends a piece
        // waits for the next one, which may begin with its LF.
        bool failed = false;
        bool heldCr = false;
        std::string piece;
        // After the first failed write every later piece is dropped. With --lf a trailing CR is
        // held back and put in front of the next piece, so a CR LF split across pieces still
        // becomes LF.
        const auto write = [&](std::string_view made) {
            if (failed) {
                return;
            }
            if (!unixLineEnds) {
                failed = !writeAll(STDOUT_FILENO, made);
                return;
            }
            piece.assign(heldCr ? "\r" : "");
            piece.append(made);
            heldCr = !piece.empty() && piece.back() == '\r';
            if (heldCr) {
                piece.pop_back();
            }
            toUnixLineEnds(piece);
            failed = !writeAll(STDOUT_FILENO, piece);
        };
        lexfold::listing::writeListing(entries, settings, details, write);
        // A CR still held at the end had no LF after it and is written as it is.
        if (!failed && heldCr) {
            failed = !writeAll(STDOUT_FILENO, "\r");
        }
        if (failed) {
            // errno comes from the write that failed in writeAll.
            return error(std::string("cannot write the listing: ") + std::strerror(errno));
        }
    } catch (const std::exception &e) {
        // Exceptions from reading the settings file, the directory or the output file become a
        // message and status 1.
        return error(e.what());
    }
    return 0;
}
