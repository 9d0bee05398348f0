// lexfold-list: writes the listing of a directory to standard output, byte for byte what the
// window shows for it, with the start-up settings or those of a settings file.

#include "listing/Listing.h"
#include "platform/EntryList.h"
#include "platform/Mask.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr const char *kUsage = "usage: lexfold-list [--settings FILE] [DIRECTORY]\n";

void printHelp()
{
    std::fputs(kUsage, stdout);
    std::fputs("\n"
               "Writes the listing of DIRECTORY (default: the current directory) to standard\n"
               "output, exactly as the Lexfold window shows it.\n"
               "\n"
               "  -s, --settings FILE  use the settings saved in FILE instead of the start-up\n"
               "                       settings; its filter applies when Use Filter is on\n"
               "  -h, --help           show this help and exit\n"
               "  -V, --version        show the version and exit\n",
               stdout);
}

// Texts from a settings file reach the window through text fields, which end at a zero byte.
class FieldSink final : public lexfold::settings::SettingsSink {
  public:
    explicit FieldSink(lexfold::listing::ListingSettings &s) : inner_(s) {}
    void text(lexfold::settings::Field f, const std::string &v) override
    {
        inner_.text(f, lexfold::settings::untilZeroByte(v));
    }
    void flag(lexfold::settings::Field f, bool v) override { inner_.flag(f, v); }

  private:
    lexfold::settings::ListingSettingsSink inner_;
};

bool writeAll(const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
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

int error(const std::string &message)
{
    std::fprintf(stderr, "lexfold-list: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    std::string settingsFile;
    std::string directory = ".";
    bool haveDirectory = false;
    bool optionsDone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsDone && (arg == "-h" || arg == "--help")) {
            printHelp();
            return 0;
        }
        if (!optionsDone && (arg == "-V" || arg == "--version")) {
            std::printf("lexfold-list %s\n", LEXFOLD_VERSION);
            return 0;
        }
        if (!optionsDone && (arg == "-s" || arg == "--settings")) {
            if (i + 1 >= argc) {
                std::fputs("lexfold-list: --settings needs a FILE\n", stderr);
                std::fputs(kUsage, stderr);
                return 2;
            }
            settingsFile = argv[++i];
            continue;
        }
        if (!optionsDone && arg.starts_with("--settings=")) {
            settingsFile = std::string(arg.substr(std::strlen("--settings=")));
            continue;
        }
        if (!optionsDone && arg == "--") {
            optionsDone = true;
            continue;
        }
        if (!optionsDone && arg.size() > 1 && arg.front() == '-') {
            std::fprintf(stderr, "lexfold-list: unknown option %s\n", argv[i]);
            std::fputs(kUsage, stderr);
            return 2;
        }
        if (haveDirectory) {
            std::fputs("lexfold-list: only one DIRECTORY may be given\n", stderr);
            std::fputs(kUsage, stderr);
            return 2;
        }
        directory = argv[i];
        haveDirectory = true;
    }

    lexfold::listing::ListingSettings settings = lexfold::listing::ListingSettings::startup();
    try {
        if (!settingsFile.empty()) {
            lexfold::settings::MemoryStream stream =
                lexfold::settings::readSettingsFile(settingsFile);
            FieldSink sink(settings);
            lexfold::settings::readRecord(stream, sink);
        }
        const lexfold::platform::Mask mask(settings.useFilter ? settings.filterText
                                                              : lexfold::listing::kAllFilesMask);
        const auto entries = lexfold::platform::EntryList::read(directory, mask);
        if (!writeAll(lexfold::listing::buildListing(entries, settings))) {
            return error(std::string("cannot write the listing: ") + std::strerror(errno));
        }
    } catch (const std::exception &e) {
        return error(e.what());
    }
    return 0;
}
