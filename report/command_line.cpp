/*
 * Takes a run of the command from its arguments to a finished page. RunReportCommand settles help,
 * version and misuse first; only then does it read the log, render the page in memory and replace
 * the page file. ReadSources lists in the sources the path of each file it took, and WritePage
 * checks its target against that list, so reading has to come before writing. What ends the work
 * early comes back from RunToItsEnd as a report for err and an exit code.
 */
#include "report/command_line.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/command_line.h"
#include "common/exits.h"
#include "common/folder_names.h"
#include "common/program_version.h"
#include "common/text_file.h"
#include "platform/linux/program_end.h"

namespace zvk::report {
namespace {

constexpr int kUsageError = 2;
// Notes and history lines are short; a longer one is cut.
constexpr std::size_t kCompanionLineMax = 255;

constexpr std::string_view kHelp =
    "Usage: zvkreport [-o PAGE.html] LOG\n"
    "Writes the log of a station as one HTML page of charts: QSOs per hour by\n"
    "band, the rate per 10 minutes with the best 60 minutes, QSOs and points by\n"
    "band and mode, multipliers over time, points groups, dupes, the notes and,\n"
    "where the trainer keeps a history, its runs. The page needs no server and\n"
    "no network.\n"
    "\n"
    "  LOG          the station's log, such as Q1OWN.LOG; its notes (Q1OWN.NOT)\n"
    "               and training history (Q1OWN.TRN) are read from beside it\n"
    "  -o PAGE.html the page to write; without it the log's base name and\n"
    "               .html, beside the log\n"
    "  --help       show this help\n"
    "  --version    show the version\n";

// A bare name such as "Q1OWN.LOG" has an empty parent path; "." stands in for it, so that the
// folder can be searched and joined like any other.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// The lines of the station's companion file, if there is one; a notice when it cannot be read.
std::optional<std::vector<std::string>> CompanionLines(const std::filesystem::path& log, const std::string& extension,
                                                       std::vector<std::string>& notices,
                                                       std::vector<std::filesystem::path>& files) {
  // stem() drops the last extension only, so "Q1OWN.LOG" looks for "Q1OWN.NOT". When several names
  // differ only in case, the first one returned is used.
  const auto names = NamesInAnyCase(FolderOf(log), log.stem().string() + extension);
  if (names.empty()) return std::nullopt;
  // Listed before it is opened: a companion that turns out unreadable still counts as a source,
  // and WritePage refuses to write over it.
  files.push_back(FolderOf(log) / names.front());
  TextLineReader reader(files.back(), kCompanionLineMax);
  if (!reader.IsOpen()) {
    notices.push_back(UnreadFileNotice(names.front(), reader.WhyNotOpen()));
    return std::nullopt;
  }
  return ReadLines(reader);
}

}  // namespace

ReportSources ReadSources(const std::filesystem::path& log) {
  ReportSources sources;
  sources.log_name = log.filename().string();
  sources.log = ReadStationLog(log);
  sources.files.push_back(log);
  // Without lines the optional stays unset and the page has no such section, which differs from a
  // file that was read and held no note.
  if (auto lines = CompanionLines(log, ".NOT", sources.notices, sources.files)) sources.notes = ParseNotes(*lines);
  if (auto lines = CompanionLines(log, ".TRN", sources.notices, sources.files))
    sources.training = ParseTrainingRuns(*lines);
  return sources;
}

void WritePage(const std::filesystem::path& page, const std::string& html,
               const std::vector<std::filesystem::path>& sources) {
  struct stat there {};
  // lstat looks at the link itself where stat would follow it. When nothing is there yet the call
  // fails, and the page counts as new.
  if (::lstat(page.c_str(), &there) == 0 && S_ISLNK(there.st_mode))
    throw IoError{"write", DisplayName(page), ELOOP, "a symbolic link, which is not written through"};
  for (const auto& source : sources) {
    // equivalent compares the files, not the spelling of their paths, so "./Q1OWN.LOG" or a hard
    // link to the log is caught too. The error code overload returns false for a page that does
    // not exist yet instead of throwing.
    std::error_code ignored;
    if (std::filesystem::equivalent(page, source, ignored))
      throw IoError{"write", DisplayName(page), EEXIST, "it is a file the page is made from"};
  }
  FileReplacement file(page);
  file.writer().Write(html);
  file.Commit();
}

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Arguments parsed = ParseArguments(args, {"--help", "--version"}, {"-o", "--output"});
  // Help and version are answered before misuse is looked at, so both work without a log.
  if (parsed.Has("--help")) {
    out << kHelp;
    return 0;
  }
  if (parsed.Has("--version")) {
    out << "zvkreport " << kProgramVersion << "\n";
    return 0;
  }
  std::string misuse = parsed.error;
  // An error from the parser is kept as the message; the names are counted only when there is
  // none.
  if (misuse.empty() && parsed.names.size() != 1) misuse = parsed.names.empty() ? "no log given" : "more than one log given";
  if (!misuse.empty()) {
    err << "zvkreport: " << misuse << " (zvkreport --help tells more)\n";
    return kUsageError;
  }
  const std::filesystem::path log = parsed.names[0];
  std::filesystem::path page = FolderOf(log) / (log.stem().string() + ".html");
  // Both spellings are looked up in this order, so when both are given --output wins, whatever
  // their order on the command line.
  for (const char* option : {"-o", "--output"})
    if (auto it = parsed.values.find(option); it != parsed.values.end()) page = it->second;
  const auto end = platform::posix::RunToItsEnd([&] {
    const ReportSources sources = ReadSources(log);
    // The page is rendered in full before WritePage starts, so a failure while rendering leaves an
    // existing page untouched.
    WritePage(page, RenderReportPage(sources), sources.files);
    err << "zvkreport: " << sources.log.qsos.size() << " QSOs of " << sources.log_name << " on " << DisplayName(page)
        << "\n";
  });
  if (!end.report.empty()) err << "zvkreport: " << end.report << "\n";
  return end.code;
}

}  // namespace zvk::report
