#include "common/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/exits.h"
#include "support/counted_syncs.h"
#include "support/temp_folder.h"

namespace zvk {
namespace {

using testing::TempFolder;

TEST(SplitTextLines, EachLineEndEndsOneLine) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF, LF and CR alone", "one\r\ntwo\nthree\rfour", {"one", "two", "three", "four"}},
      {"LF then CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"CR CR LF, CR LF once more through a text mode, is one", "a\r\r\nb\r\r\n", {"a", "b"}},
      {"CR CR without a LF is two", "a\r\rb\r\r", {"a", "", "b", ""}},
      {"CR CR CR LF: a CR, then CR CR LF", "a\r\r\r\nb", {"a", "", "b"}},
      {"CR CR then LF CR", "a\r\r\n\rb", {"a", "", "b"}},
      {"no phantom last line", "a\r", {"a"}},
      {"a line cut, its rest skipped", "0123456789AB\rnext", {"0123456789", "next"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitTextLines(c.text, 10), c.lines) << c.what;
}

TEST(ReadTextLines, StopsReadingAtTheMaximumOfLines) {
  TempFolder folder;
  folder.Write("F", "1\r\n2\r\n3\r\n" + std::string(1 << 20, '\n'));
  auto lines = ReadTextLines(folder / "F", 10, 2);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"1", "2"}));
}

// Something other than a regular file under a file's name is refused at
// once: nothing waits in open() for a FIFO's other end.
TEST(TextFiles, ANonRegularFileIsRefusedWithoutBlocking) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "FIFO").c_str(), 0644), 0);
  std::filesystem::create_directory(folder / "DIR");
  for (const char* name : {"FIFO", "DIR"}) {
    SCOPED_TRACE(name);
    TextLineReader reader(folder / name, 10);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(reader.IsRefused());
    EXPECT_FALSE(ReadTextLines(folder / name, 10));
    try {
      AppendLinesDurably(folder / name, {"x"});
      ADD_FAILURE() << "appended";
    } catch (const IoError& error) {
      EXPECT_EQ(error.action, "write");
    }
  }
  EXPECT_FALSE(TextLineReader(folder / "MISSING", 10).IsRefused());
  try {
    AppendLinesDurably(folder / "FIFO", {"x"});
  } catch (const IoError& error) {
    EXPECT_EQ(error.Report(), "cannot write FIFO: not a regular file");
  }
}

struct OutsideFile {
  TempFolder outside;
  std::filesystem::path file = outside / "precious";
  OutsideFile() {
    outside.Write("precious", "keep me\r\n");
    ::chmod(file.c_str(), 0444);
  }
  // Its bytes and its mode are as they were.
  void ExpectUntouched() const {
    EXPECT_EQ(outside.Read("precious"), "keep me\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
  }
};

// A link in the folder never leads a write to the file it points to.
TEST(TextFiles, WritesNeverFollowALink) {
  struct Case {
    const char* what;
    const char* link;  // the name in the folder that links outside
    void (*write)(const std::filesystem::path& file);
    std::optional<std::string> file_after;  // nullopt: the write is refused
  } cases[] = {
      {"a replaced file that is a link", "F",
       [](const std::filesystem::path& f) { ReplaceFileDurably(f, {"new"}); }, "new\r\n"},
      {"a stale new file that is a link", "F.zvk-writing",
       [](const std::filesystem::path& f) { ReplaceFileDurably(f, {"new"}); }, "new\r\n"},
      {"a file appended to that is a link", "F",
       [](const std::filesystem::path& f) { AppendLinesDurably(f, {"new"}); }, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OutsideFile outside;
    TempFolder folder;
    std::filesystem::create_symlink(outside.file, folder / c.link);
    bool refused = false;
    try {
      c.write(folder / "F");
    } catch (const IoError& error) {
      refused = true;
      EXPECT_EQ(error.Report(), "cannot write F: a symbolic link, which is not followed");
    }
    outside.ExpectUntouched();
    EXPECT_EQ(refused, !c.file_after);
    if (c.file_after) {
      EXPECT_FALSE(std::filesystem::is_symlink(folder / "F"));
      EXPECT_EQ(folder.Read("F"), *c.file_after);
      EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"F"});
    }
  }
}

// A replacement dropped before its commit (a failure while writing) leaves
// the old file and no new one.
TEST(FileReplacement, DroppedUncommittedKeepsTheOldFile) {
  TempFolder folder;
  folder.Write("F", "old\r\n");
  {
    FileReplacement replacement(folder / "F");
    replacement.writer().WriteLine("half");
    replacement.writer().Flush();
    EXPECT_TRUE(folder.Exists("F.zvk-writing"));
  }
  EXPECT_EQ(folder.Read("F"), "old\r\n");
  EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"F"});
}

// A copy holds the bytes as they are (a log of CR-only lines, a line of
// more than one read), replaces what was under its name, and refuses a
// source that is no regular file without touching the copy's name.
TEST(CopyFileDurably, CopiesTheBytesOverTheOldFile) {
  TempFolder folder;
  const std::string bytes = "a\rb\n" + std::string(200000, 'x') + "\r\n";
  folder.Write("F", bytes);
  folder.Write("G", "old\r\n");
  CopyFileDurably(folder / "F", folder / "G");
  EXPECT_EQ(folder.Read("G"), bytes);
  EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"F", "G"}));

  std::filesystem::create_directory(folder / "D");
  try {
    CopyFileDurably(folder / "D", folder / "G");
    ADD_FAILURE() << "a folder copied";
  } catch (const IoError& e) {
    EXPECT_EQ(e.Report(), "cannot read D: Is a directory");
  }
  EXPECT_EQ(folder.Read("G"), bytes);
}

// Each durable write syncs its file before the file can be seen whole
// under its name, and the folder once a name is new or has moved: a
// replacement's new file under its temporary name and then the folder;
// an append the file, and the folder too when the append created it.
TEST(TextFiles, EveryDurableWriteSyncsItsFileAndThenTheFolder) {
  struct Case {
    const char* what;
    bool file_before;
    void (*write)(const std::filesystem::path& file);
    std::vector<std::string> synced;  // in this order, "." the folder
  } cases[] = {
      {"a replacement", true, [](const std::filesystem::path& f) { ReplaceFileDurably(f, {"new"}); },
       {"F.zvk-writing", "."}},
      {"a replacement committed as a ready copy", true,
       [](const std::filesystem::path& f) {
         FileReplacement replacement(f);
         replacement.writer().WriteLine("new");
         replacement.CommitAs(f.parent_path() / "F.ready");
       },
       {"F.zvk-writing", "."}},
      {"an append that creates the file", false,
       [](const std::filesystem::path& f) { AppendLinesDurably(f, {"new"}); }, {"F", "."}},
      {"an append to a file", true, [](const std::filesystem::path& f) { AppendLinesDurably(f, {"new"}); },
       {"F"}},
      {"an append of one line if the file opens", true,
       [](const std::filesystem::path& f) { EXPECT_TRUE(AppendLineIfOpenable(f, "new")); }, {"F"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    if (c.file_before) folder.Write("F", "old\r\n");
    const auto place = std::filesystem::canonical(folder.path());
    testing::SyncRecorder recorder;
    const long before = testing::SyncsSoFar();
    c.write(folder / "F");
    const auto synced = recorder.Paths();
    EXPECT_EQ(testing::SyncsSoFar() - before, static_cast<long>(synced.size()));
    // The expected syncs in their order; others may come between them.
    auto at = synced.begin();
    for (const auto& name : c.synced) {
      const std::string path = name == std::string(".") ? place.string() : (place / name).string();
      at = std::find(at, synced.end(), path);
      if (at == synced.end()) {
        ADD_FAILURE() << path << " is not synced (in this order) among\n" << ::testing::PrintToString(synced);
        break;
      }
      ++at;
    }
  }
}

}  // namespace
}  // namespace zvk
