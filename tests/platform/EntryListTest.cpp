// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/EntryList.h"
#include "platform/CaseFold.h"
#include "platform/Mask.h"
#include "platform/SafeWrite.h"
#include "settings/SettingsFile.h"

#include "../TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using lexfold::platform::EntryList;
using lexfold::platform::Mask;
using lexfold::platform::PlatformError;
using lexfold::test::TempDir;

namespace {

std::vector<std::string> entries(const std::string &dir, const char *mask)
{
    const EntryList list = EntryList::read(dir, Mask(mask));
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.count(); ++i) {
        out.emplace_back(list.entry(i));
    }
    return out;
}

using Names = std::vector<std::string>;

class EntryListFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        dir.file("b.txt");
        dir.file("B.doc");
        dir.file("a.TXT");
        dir.file("README");
        dir.file(".profile");
        dir.file("[x]");
        dir.file("notes.");
        dir.dir("Docs");
        dir.dir("zeta.d");
        std::filesystem::create_symlink("Docs", dir.path() / "linkdir");
        std::filesystem::create_symlink("nowhere", dir.path() / "broken");
    }
    TempDir dir;
};

TEST_F(EntryListFixture, AllEntriesSortedCaseInsensitivelyDirectoriesBracketed)
{
    EXPECT_EQ(entries(dir.str(), "*.*"),
              (Names{".profile", "[..]", "[.]", "[Docs]", "[linkdir]", "[x]", "[zeta.d]", "a.TXT",
                     "B.doc", "b.txt", "broken", "notes.", "README"}));
}

TEST_F(EntryListFixture, EveryMatchOfEveryPatternIsAdded)
{
    EXPECT_EQ(entries(dir.str(), "*.txt;*.doc"), (Names{"a.TXT", "B.doc", "b.txt"}));
    EXPECT_EQ(entries(dir.str(), "*.txt;*.TXT"), (Names{"a.TXT", "a.TXT", "b.txt", "b.txt"}));
    EXPECT_EQ(entries(dir.str(), "*.d"), (Names{"[zeta.d]"}));
    EXPECT_EQ(entries(dir.str(), "readme.*"), (Names{"README"}));
    EXPECT_TRUE(entries(dir.str(), "").empty());
    EXPECT_TRUE(entries(dir.str(), ";").empty());
    EXPECT_EQ(entries(dir.str(), "."), (Names{"[.]"}));
}

TEST(EntryList, EqualFoldsKeepAFixedByteOrder)
{
    TempDir dir;
    for (const char *n : {"abc", "ABC", "Abc", "aBc"}) {
        dir.file(n);
    }
    EXPECT_EQ(entries(dir.str(), "a*"), (Names{"ABC", "Abc", "aBc", "abc"}));
}

TEST(EntryList, NamesAreBytesNeverReencoded)
{
    TempDir dir;
    const std::string latin1 = "caf\xe9.txt";
    const std::string utf8 = "\xc3\x89t\xc3\xa9.txt";
    const std::string odd = "a<b>\"c&d\ne";
    dir.file(latin1);
    dir.file(utf8);
    dir.file(odd);
    dir.file(std::string(255, 'n'));
    EXPECT_EQ(entries(dir.str(), "*.txt;a*;n*"), (Names{odd, latin1, std::string(255, 'n'), utf8}));
}

TEST(EntryList, UnreadableDirectoryNamesPathAndReason)
{
    TempDir dir;
    dir.file("plain");
    const std::string missing = dir / "missing";
    try {
        EntryList::read(missing, Mask("*.*"));
        FAIL() << "no error";
    } catch (const PlatformError &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot read directory " + missing + ": No such file or directory");
    }
    EXPECT_THROW(EntryList::read(dir / "plain", Mask("*.*")), PlatformError);
    if (::geteuid() != 0) {
        dir.dir("closed");
        ::chmod((dir / "closed").c_str(), 0);
        EXPECT_THROW(EntryList::read(dir / "closed", Mask("*.*")), PlatformError);
    }
}

TEST_F(EntryListFixture, SubdirectoriesAreRealDirectoriesOnly)
{
    EXPECT_EQ(EntryList::subdirectories(dir.str()), (Names{"Docs", "linkdir", "zeta.d"}));
}

} // namespace

namespace {

// The order folds as the masks do: ςb after σa, as σb would be; a name with a dotted capital I
// sorts by that letter, after every Latin one.
TEST(EntryListOrder, SimpleCaseFolding)
{
    const EntryList list = EntryList::of({{"\xCF\x82"
                                           "b",
                                           false},
                                          {"\xCF\x83"
                                           "a",
                                           false},
                                          {"\xC4\xB0x", false},
                                          {"iy", false},
                                          {"Iz", false}},
                                         Mask("*.*"));
    std::vector<std::string> order;
    for (std::size_t i = 0; i < list.count(); ++i) {
        order.emplace_back(list.entry(i));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"iy", "Iz", "\xC4\xB0x",
                                               "\xCF\x83"
                                               "a",
                                               "\xCF\x82"
                                               "b"}));
}

// Every ASCII capital folds, in masks and in the order, whether the name is ASCII or not.
TEST(EntryListOrder, EveryAsciiLetterFolds)
{
    for (char upper = 'A'; upper <= 'Z'; ++upper) {
        const std::string up(1, upper);
        const std::string low(1, static_cast<char>(upper + 32));
        SCOPED_TRACE(up);
        EXPECT_TRUE(Mask("*." + low).matches(0, "PHOTOS." + up));
        EXPECT_TRUE(Mask("*." + up).matches(0, "photos." + low));
        std::string key;
        lexfold::platform::appendFoldedKey(key, up + "\xC3\x89");
        EXPECT_EQ(key, low + "\xC3\xA9");
        key.clear();
        lexfold::platform::appendFoldedKey(key, up);
        EXPECT_EQ(key, low);
        const EntryList list = EntryList::of({{up + "b", false},
                                              {low + "a", false},
                                              {up + "b\xC3\xA9", false},
                                              {low + "a\xC3\xA9", false}},
                                             Mask("*.*"));
        Names got;
        for (std::size_t i = 0; i < list.count(); ++i) {
            got.emplace_back(list.entry(i));
        }
        EXPECT_EQ(got, (Names{low + "a", low + "a\xC3\xA9", up + "b", up + "b\xC3\xA9"}));
    }
}

// A list large enough to be sorted on two cores, of names that share beginnings of every length
// around the eight bytes a comparison takes at a time, that fold alike but differ in bytes, that
// need folding beyond ASCII, and that the reading hands over twice: the list is the model's,
// every match of every pattern sorted by folded key, then bytes.
TEST(EntryListOrder, LargeListMatchesModel)
{
    const char *const beginnings[] = {"",
                                      "photo_0",
                                      "photo_00",
                                      "Photo_000",
                                      "PHOTO_0000000",
                                      "photo_00000000",
                                      "photo_000000000",
                                      "\xC3\x84rger "};
    const char *const letters[] = {"a", "A", "b",        "B",        "0",        "1",
                                   "_", ".", "\xC3\xA4", "\xC3\x84", "\xC5\xBF", "s"};
    std::mt19937 random(12);
    std::vector<std::pair<std::string, bool>> reading;
    for (int i = 0; i < 120000; ++i) {
        std::string name = beginnings[random() % std::size(beginnings)];
        for (auto n = random() % 12; n > 0; --n) {
            name += letters[random() % std::size(letters)];
        }
        if (name.empty()) {
            name = "x";
        }
        reading.emplace_back(std::move(name), random() % 50 == 0);
    }
    reading.push_back(reading[7]); // a name read twice
    // The narrow mask leaves out most names, and the list keeps a packed copy of the rest.
    for (const char *mask : {"*.*", "*.*;*a*", "photo_00*"}) {
        SCOPED_TRACE(mask);
        const Mask m(mask);
        const std::set<std::pair<std::string, bool>> distinct(reading.begin(), reading.end());
        std::vector<std::pair<std::string, std::string>> model; // folded key, held
        for (std::size_t p = 0; p < m.patternCount(); ++p) {
            for (const auto &[name, dir] : distinct) {
                if (m.matches(p, name)) {
                    std::string held = dir ? "[" + name + "]" : name;
                    std::string key;
                    lexfold::platform::appendFoldedKey(key, held);
                    model.emplace_back(std::move(key), std::move(held));
                }
            }
        }
        std::sort(model.begin(), model.end());
        const EntryList list = EntryList::of(reading, m);
        ASSERT_EQ(list.count(), model.size());
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < model.size(); ++i) {
            wrong += list.entry(i) != model[i].second ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(list.entry(0), model.front().second);
        EXPECT_EQ(list.entry(model.size() - 1), model.back().second);
    }
}

// Sizes and times of files, links, a broken link and a directory, in the list's order; a name
// two patterns match has its details twice.
TEST(EntryListDetails, FilesLinksAndDirectories)
{
    TempDir dir;
    dir.file("five.txt", "12345");
    dir.file("[x]", "ab");
    dir.dir("sub");
    const std::string five = dir / "five.txt";
    struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, five.c_str(), times, 0), 0);
    ASSERT_EQ(::symlink("five.txt", (dir / "link").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (dir / "broken").c_str()), 0);

    const EntryList list = EntryList::read(dir.str(), Mask("*.*;f*"));
    const std::vector<lexfold::listing::EntryDetails> details = list.details(dir.str());
    ASSERT_EQ(details.size(), list.count());
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < list.count(); ++i) {
        std::string line(list.entry(i));
        line += list.isDirectory(i) ? " dir " : " file ";
        line += std::string(list.name(i)) + " ";
        if (!details[i].known) {
            line += "-";
        } else if (!list.isDirectory(i)) {
            line += std::to_string(details[i].size);
            line += details[i].modified == 1700000000 ? " t" : " now";
        }
        seen.push_back(line);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"[..] dir .. ", "[.] dir . ", "[sub] dir sub ",
                                              "[x] file [x] 2 now", "broken file broken -",
                                              "five.txt file five.txt 5 t",
                                              "five.txt file five.txt 5 t", "link file link 5 t"}));
}

} // namespace

namespace {

// Another process makes and removes ten thousand files throughout the readings: nothing
// crashes, no reading holds a name twice, and once the directory is still the next reading
// holds exactly what is there.
TEST(EntryListChanging, ReadingsWhileAnotherProcessChurns)
{
    TempDir dir;
    dir.file("stays.txt");
    const pid_t churn = ::fork();
    ASSERT_GE(churn, 0);
    if (churn == 0) {
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 10000; ++i) {
                const std::string name = dir / ("f" + std::to_string(i));
                const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY, 0600);
                if (fd >= 0) {
                    ::close(fd);
                }
                if (i % 3 == 0) {
                    ::unlink((dir / ("f" + std::to_string(i / 2))).c_str());
                }
            }
            for (int i = 0; i < 10000; ++i) {
                ::unlink((dir / ("f" + std::to_string(i))).c_str());
            }
        }
        ::_exit(0);
    }
    int readings = 0;
    int status = 0;
    while (::waitpid(churn, &status, WNOHANG) == 0) {
        const EntryList list = EntryList::read(dir.str(), Mask("*.*"));
        std::set<std::string_view> names;
        for (std::size_t i = 0; i < list.count(); ++i) {
            ASSERT_TRUE(names.insert(list.entry(i)).second) << list.entry(i);
        }
        ASSERT_EQ(list.subdirectories().size(), 0u);
        ++readings;
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GT(readings, 0);
    EXPECT_EQ(entries(dir.str(), "*.*"), (Names{"[..]", "[.]", "stays.txt"}));
}

// A reading that hands one name over twice lists it once; two patterns still list it twice.
TEST(EntryListChanging, NameReadTwiceIsListedOnce)
{
    const std::vector<std::pair<std::string, bool>> reading = {
        {"b.txt", false}, {"a.txt", false}, {"d", true}, {"b.txt", false}, {"d", true}};
    auto names = [](const EntryList &list) {
        Names out;
        for (std::size_t i = 0; i < list.count(); ++i) {
            out.emplace_back(list.entry(i));
        }
        return out;
    };
    const EntryList once = EntryList::of(reading, Mask("*.*"));
    EXPECT_EQ(names(once), (Names{"[d]", "a.txt", "b.txt"}));
    EXPECT_EQ(once.subdirectories(), (Names{"d"}));
    EXPECT_EQ(names(EntryList::of(reading, Mask("b*;*.txt"))), (Names{"a.txt", "b.txt", "b.txt"}));
    // A file held as "[x]" and the directory "x" are held alike but are two entries, also when
    // one of them was read twice.
    const std::vector<std::pair<std::string, bool>> alike = {
        {"[x]", false}, {"x", true}, {"[x]", false}};
    EXPECT_EQ(names(EntryList::of(alike, Mask("*.*"))), (Names{"[x]", "[x]"}));
}

// A list of two cores' size is parted around the middle of a sample of the items, taken at even
// steps through the reading. Here the later copy of a name read twice is that middle: the copies
// must still fall in one part, where the repeat pass finds them.
TEST(EntryListChanging, NameReadTwiceAsTheSampledMiddleIsListedOnce)
{
    constexpr std::size_t kNames = 60000;
    constexpr std::size_t kSample = 1023; // as many items as the sort samples
    constexpr std::size_t kRead = kNames + 1;
    constexpr std::size_t kMiddle = kSample / 2 * kRead / kSample;
    std::vector<std::pair<std::string, bool>> reading;
    char name[16];
    for (std::size_t i = 0; i < kNames; ++i) {
        if (reading.size() == kMiddle) {
            reading.push_back(reading.back());
        }
        std::snprintf(name, sizeof name, "n%05zu.txt", i);
        reading.emplace_back(name, false);
    }
    ASSERT_EQ(reading.size(), kRead);
    const EntryList list = EntryList::of(reading, Mask("*.*"));
    ASSERT_EQ(list.count(), kNames);
    for (std::size_t i = 0; i < kNames; ++i) {
        ASSERT_EQ(list.entry(i), reading[i < kMiddle ? i : i + 1].first);
    }
}

// With the process's file limit used up, readings and settings files fail with clear messages.
TEST(EntryListChanging, FileLimitGivesClearErrors)
{
    TempDir dir;
    dir.file("a.txt");
    dir.file("s.ini", "\x00\x00\x00\x00");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        // Every descriptor is taken while a call runs; two are given back before its error is
        // looked at, since the sanitizers' checks need a pipe of their own.
        std::vector<int> taken;
        auto takeAll = [&taken] {
            for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) {
                taken.push_back(fd);
            }
        };
        auto giveBack = [&taken] {
            for (int i = 0; i < 2 && !taken.empty(); ++i) {
                ::close(taken.back());
                taken.pop_back();
            }
        };
        int failures = 0;
        takeAll();
        try {
            EntryList::read(dir.str(), Mask("*.*"));
        } catch (const PlatformError &e) {
            giveBack();
            failures += std::string(e.what()) ==
                        "Cannot read directory " + dir.str() + ": Too many open files";
        }
        takeAll();
        try {
            lexfold::settings::readSettingsFile(dir / "s.ini");
        } catch (const std::exception &e) {
            giveBack();
            failures += std::string(e.what()) == "Cannot open file " + dir / "s.ini";
        }
        takeAll();
        try {
            lexfold::platform::writeFileSafely(dir / "t.ini", "x");
        } catch (const std::exception &e) {
            giveBack();
            failures += std::string(e.what()) == "Cannot create file " + dir / "t.ini";
        }
        ::_exit(failures == 3 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a failure did not give its message";
    EXPECT_FALSE(std::filesystem::exists(dir / "t.ini"));
}

} // namespace
