/*
 * Converts a log without the screen. RunCommandLine sorts out help, version and misuse, then fills
 * a Request and runs Convert, which makes its checks before it writes the ADIF text through
 * WriteAdif. A refusal or I/O failure leaves Convert as an exception, and RunToItsEnd turns it
 * into the exit code and the reason printed on err.
 */
#include "cabadif/command_line.h"

#include <cerrno>
#include <system_error>

#include "cabadif/cabrillo_line.h"
#include "cabadif/convert.h"
#include "cabadif/file_choice.h"
#include "common/command_line.h"
#include "common/exits.h"
#include "common/program_version.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/linux/program_end.h"

namespace zvk::cabadif {
namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kHelp =
    "Usage: cabadif [--force] LOG [OUT.adi]\n"
    "       cabadif             (the converter's screen)\n"
    "Converts a Cabrillo log into ADIF, as the converter's screen does.\n"
    "\n"
    "  LOG       the Cabrillo log, such as Q1OWN.LOG\n"
    "  OUT.adi   the ADIF file to write; \"-\" for standard output; without it\n"
    "            the log's base name and .adi, beside the log\n"
    "  --force   replace an ADIF file that exists\n"
    "  --help    show this help\n"
    "  --version show the version\n"
    "\n"
    "Messages go to standard error. The exit status is 0 when the ADIF file\n"
    "was written, else non-zero with the reason.\n";

// A log of no QSO line converts to an ADIF header alone: told before anything is written.
bool HasQsoLine(const std::filesystem::path& log) {
  // Reads through its own reader, so that the one Convert has opened still stands at the first
  // line. The test matches the one WriteAdif applies to a line, so a log that passes gives at
  // least one record.
  TextLineReader in(log, kMaxLogLine);
  std::string line;
  while (in.Next(line))
    if (line.starts_with("QSO:") && line.size() >= kShortestQsoLine) return true;
  return false;
}

// Stops the run with the reason; nothing has been written.
[[noreturn]] void Refuse(std::string reason) {
  throw IoError{"convert", "", EINVAL, std::move(reason)};
}

struct Request {
  std::filesystem::path log;
  std::filesystem::path adif;  // empty for standard output
  bool force = false;
};

// Converts and reports what was written on err.
void Convert(const Request& request, const CommandOutput& io) {
  TextLineReader log(request.log, kMaxLogLine);
  // Comes before the search for QSO lines, so that a log that cannot be opened is reported as that
  // and not as a log without QSOs.
  if (!log.IsOpen()) log.ThrowOpenFailure();
  const std::string log_name = DisplayName(request.log);
  if (!HasQsoLine(request.log)) Refuse(log_name + " holds no QSO line: it is no Cabrillo log");
  Conversion conversion;
  std::string written_to = "standard output";
  if (request.adif.empty()) {
    TextFileWriter out = TextFileWriter::OnDescriptor(io.adif_fd, "standard output");
    WriteAdif(conversion, log_name, log, out);
    // WriteAdif flushes only after full batches of lines or records; the rest goes out here,
    // before success is reported.
    out.Flush();
  } else {
    std::error_code ignored;
    // Looks at the name itself without following a link: a link whose target is gone still counts
    // as existing and needs --force.
    const auto there = std::filesystem::symlink_status(request.adif, ignored);
    // Follows links and compares the files, so another path to the log is recognised too. It
    // stands before the --force test because --force must not replace the log.
    if (std::filesystem::exists(there) && std::filesystem::equivalent(request.adif, request.log, ignored))
      Refuse(DisplayName(request.adif) + " is the log itself");
    if (std::filesystem::exists(there) && !request.force)
      Refuse(DisplayName(request.adif) + " exists; --force replaces it");
    if (std::filesystem::is_directory(there)) ThrowIoError("create", DisplayName(request.adif), EISDIR);
    // A file there before stays whole until the new one is; a link there
    // is replaced as a name, its target never written.
    FileReplacement adif(request.adif);
    WriteAdif(conversion, log_name, log, adif.writer());
    adif.Commit();
    written_to = DisplayName(request.adif);
  }
  // Goes to err because standard output may be carrying the ADIF text. The count leaves out lines
  // past capacity.
  io.err << "cabadif: " << conversion.records.size() << " QSOs of " << log_name << " written to "
         << written_to << "\n";
  if (conversion.lines_past_capacity > 0)
    io.err << "cabadif: the log has over " << Conversion::kMaxRecords << " QSOs, only "
           << Conversion::kMaxRecords << " converted\n";
}

}  // namespace

std::filesystem::path AdifFileFor(const std::filesystem::path& log) {
  const std::string name = log.filename().string();
  const std::string base = Cut(name.substr(0, name.find('.')), kMaxBaseName);
  // A bare file name has no parent path, so "." is searched, but the result is joined to the empty
  // parent and stays a bare name.
  const auto folder = log.parent_path().empty() ? std::filesystem::path(".") : log.parent_path();
  // With "q1own.ADI" already there, "q1own.log" gives that name and not a second file "q1own.adi".
  const auto existing = FilesNamed(folder, base + ".adi");
  return log.parent_path() / (existing.empty() ? base + ".adi" : existing.front());
}

int RunCommandLine(const std::vector<std::string>& args, const CommandOutput& io) {
  const Arguments parsed = ParseArguments(args, {"--force", "--help", "--version"}, {});
  if (parsed.Has("--help")) {
    io.out << kHelp;
    return 0;
  }
  if (parsed.Has("--version")) {
    io.out << "cabadif " << kProgramVersion << "\n";
    return 0;
  }
  std::string misuse = parsed.error;
  if (misuse.empty() && parsed.names.empty()) misuse = "no log given";
  if (misuse.empty() && parsed.names.size() > 2) misuse = "more than a log and an ADIF file given";
  if (!misuse.empty()) {
    io.err << "cabadif: " << misuse << " (cabadif --help tells more)\n";
    return kUsageError;
  }
  Request request;
  request.log = parsed.names[0];
  request.force = parsed.Has("--force");
  if (parsed.names.size() == 1) request.adif = AdifFileFor(request.log);
  else if (parsed.names[1] != "-") request.adif = parsed.names[1];
  const auto end = platform::posix::RunToItsEnd([&] { Convert(request, io); });
  if (!end.report.empty()) io.err << "cabadif: " << end.report << "\n";
  return end.code;
}

}  // namespace zvk::cabadif
